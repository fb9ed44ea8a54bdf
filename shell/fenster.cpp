#include "shell/fenster.h"

#include "addressbook/fensterkanal.h"
#include "addressbook/kartenfenster.h"
#include "shell/setup.h"
#include "shell/tips.h"

void ShellFensterAnmelden()
{
    fensterAnmelden(QStringLiteral("Setup"), [](KartenFenster& main) { SetupZeigen(main); });
    fensterAnmelden(QStringLiteral("Tips"), [](KartenFenster& main) { TipsZeigen(main.Fenster()); });
}
