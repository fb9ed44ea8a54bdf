#include "shell/fenster.h"

#include "addressbook/fensterkanal.h"
#include "addressbook/hauptfenster.h"
#include "shell/setup.h"
#include "shell/tips.h"
#include "common/ton.h"

#include <QAction>

void ShellFensterAnmelden()
{
    fensterAnmelden(QStringLiteral("Setup"), [](Main& main) { SetupZeigen(main); });
    fensterAnmelden(QStringLiteral("Tips"), [](Main& main) { TipsZeigen(&main); });
}

void HilfeTasteEinrichten(QWidget* fenster, long thema)
{
    auto* hilfe = new QAction(fenster);
    hilfe->setObjectName(QStringLiteral("HilfeTaste"));
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(hilfe, &QAction::triggered, fenster, [thema] { HilfeZeigen(QStringLiteral("Ruradizo.hlp"), thema); });
    fenster->addAction(hilfe);
}
