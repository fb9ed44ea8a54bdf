#include "shell/fenster.h"

#include "addressbook/fensterkanal.h"
#include "addressbook/kartenfenster.h"
#include "shell/setup.h"
#include "shell/tips.h"

void ShellFensterAnmelden()
{
    programmFenster().Setup = [](KartenFenster& main) { SetupZeigen(main); };
    programmFenster().Tips = [](KartenFenster& main) { TipsZeigen(main.Fenster()); };
}
