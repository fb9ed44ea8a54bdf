#include "shell/fenster.h"

#include "addressbook/fensterkanal.h"
#include "addressbook/hauptfenster.h"
#include "shell/setup.h"
#include "shell/tips.h"

void ShellFensterAnmelden()
{
    fensterAnmelden(QStringLiteral("Setup"), [](Main& main) { SetupZeigen(main); });
    fensterAnmelden(QStringLiteral("Tips"), [](Main& main) { TipsZeigen(&main); });
}
