#include "common/ton.h"

#include "common/dateien.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/help.h"
#include "platform/sound.h"

#include <QAction>
#include <QWidget>

void TonAusgeben(const QString& name)
{
    struct Piepton {
        const char* name;
        int art;
    };
    static constexpr Piepton kPieptoene[] = {
        {"#RingOut", plat::mbAusruf},           {"#RingIn", plat::mbFrage},
        {"#SystemExclamation", plat::mbAusruf}, {"#SystemQuestion", plat::mbFrage},
        {"#SystemHand", plat::mbStopp},         {"#SystemAsterisk", plat::mbInfo},
    };

    // A failing step is reported; Abort leaves this routine only (a beep is
    // no reason to end the program and lose unsaved cards), a missing path
    // ends it silently.
    Z::FehlerMelder melder(QStringLiteral("Fehler bei Tonausgabe"));
    melder.stillVerlassenBei(76);
    // The report sounds as well: a sound output that keeps failing must not
    // report its failure from inside its own report, endlessly.
    static int tiefe = 0;
    struct Tiefe {
        Tiefe() { ++tiefe; }
        ~Tiefe() { --tiefe; }
    } tiefeZaehlen;
    if (tiefe > 1)
        melder.stillVerlassen();

    QString datei = name;
    if (datei.startsWith(QLatin1Char('#'))) {
        for (const Piepton& p : kPieptoene) {
            if (datei == QLatin1String(p.name)) {
                if (!melder.schritt([&] { plat::toene().piepen(p.art); }))
                    return;
                datei.clear();
            }
        }
        if (datei.isEmpty()) {
            melder.schritt([&] { plat::toene().anhalten(); });
            return;
        }
        if (!melder.schritt([&] {
                datei = IniLesen(QStringLiteral("Win.Ini"), QStringLiteral("Sounds"), datei.mid(1));
            }))
            return;
        const qsizetype komma = datei.indexOf(QLatin1Char(','));
        if (komma >= 0)
            datei = datei.left(komma);
    }

    bool vorhanden = false;
    if (!melder.schritt([&] { vorhanden = DateiVorhanden(datei); }))
        return;
    if (vorhanden)
        melder.schritt([&] { plat::toene().abspielen(datei); });
    else
        melder.schritt([&] { plat::toene().anhalten(); });
}

QString HilfeDateiSuchen(const QString& datei)
{
    const int zeiger = plat::mauszeiger();
    plat::setMauszeiger(plat::vbHourglass);
    const QString kandidaten[] = {
        plat::aktuellerOrdner() + QLatin1Char('/') + datei,
        AppPfad() + QLatin1Char('/') + datei,
        WindowsVerzeichnis() + QLatin1Char('/') + datei,
        SystemVerzeichnis() + QLatin1Char('/') + datei,
        WindowsVerzeichnis() + QStringLiteral("/tools/") + datei,
    };
    QString gefunden;
    for (const QString& k : kandidaten) {
        if (DateiVorhanden(k)) {
            // As it lies on disk: a lower-cased path would not open here.
            gefunden = plat::findeDatei(k);
            break;
        }
    }
    plat::setMauszeiger(zeiger);
    return gefunden;
}

void HilfeZeigen(const QString& datei, long duvazaz)
{
    const QString pfad = HilfeDateiSuchen(datei);
    if (!pfad.isEmpty()) {
        plat::hilfeAnzeigen(pfad, plat::HELP_CONTEXT, duvazaz);
        return;
    }
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    plat::MsgBox(QStringLiteral("Kann die Hilfe »") + datei.toLower() + QStringLiteral("« nicht finden."),
                 plat::vbExclamation);
}

void WerbungZeigen()
{
    const QString pfad = HilfeDateiSuchen(QStringLiteral("werbung.hlp"));
    if (!pfad.isEmpty()) {
        plat::hilfeAnzeigen(pfad, plat::HELP_CONTENTS, 0);
        return;
    }
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    plat::MsgBox(QStringLiteral("Kann leider keine Werbung finden!"), plat::vbExclamation);
}

void HilfeTasteEinrichten(QWidget* fenster, long thema)
{
    auto* hilfe = new QAction(fenster);
    hilfe->setObjectName(QStringLiteral("HilfeTaste"));
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(hilfe, &QAction::triggered, fenster, [thema] { HilfeZeigen(QStringLiteral("Ruradizo.hlp"), thema); });
    fenster->addAction(hilfe);
}
