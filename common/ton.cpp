#include "common/ton.h"

#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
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

namespace {

// The folders a help file is looked for in, in this order, each once.
QStringList hilfeOrdner()
{
    QStringList ordner;
    for (const QString& o : {plat::aktuellerOrdner(), AppPfad(), WindowsVerzeichnis(), SystemVerzeichnis(),
                             WindowsVerzeichnis() + QStringLiteral("/tools")})
        if (!ordner.contains(o))
            ordner << o;
    return ordner;
}

// Shows the help file by the command, or tells what is missing and where
// it was looked for.
void hilfeOderMeldung(const QString& datei, int befehl, long daten)
{
    const QString pfad = HilfeDateiSuchen(datei);
    if (!pfad.isEmpty()) {
        plat::hilfeAnzeigen(pfad, befehl, daten);
        return;
    }
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    plat::MsgBox(QStringLiteral("Kann die Hilfe »") + datei.toLower() + QStringLiteral("« nicht finden.\r\n\r\nGesucht in:\r\n")
                     + hilfeOrdner().join(QStringLiteral("\r\n"))
                     + QStringLiteral("\r\n\r\nDie Hilfedatei wird mit dem Programm nicht mitgeliefert; wer sie hat, "
                                      "legt sie in einen dieser Ordner."),
                 plat::vbExclamation);
}

} // namespace

QString HilfeDateiSuchen(const QString& datei)
{
    const int zeiger = plat::mauszeiger();
    plat::setMauszeiger(plat::vbHourglass);
    QString gefunden;
    for (const QString& ordner : hilfeOrdner()) {
        const QString k = ordner + QLatin1Char('/') + datei;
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
    hilfeOderMeldung(datei, plat::HELP_CONTEXT, duvazaz);
}

void HilfeInhaltZeigen(const QString& datei)
{
    hilfeOderMeldung(datei, plat::HELP_CONTENTS, 0);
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

namespace {

// The property that holds a control's or a window's help topic.
constexpr const char* kHilfeKontext = "HelpContextID";

// The topic F1 opens for that control: the first other than 0 from the
// control out to its window; 0 when none has one.
long HilfeKontext(const QWidget* steuerelement)
{
    for (const QWidget* w = steuerelement; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const long thema = w->property(kHilfeKontext).value<long>())
            return thema;
    return 0;
}

} // namespace

void HilfeKontextSetzen(QWidget* steuerelement, long thema)
{
    steuerelement->setProperty(kHilfeKontext, QVariant::fromValue(thema));
}

void HilfeTasteEinrichten(QWidget* fenster, long thema)
{
    HilfeKontextSetzen(fenster, thema);
    auto* hilfe = new QAction(fenster);
    hilfe->setObjectName(QStringLiteral("HilfeTaste"));
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(hilfe, &QAction::triggered, fenster, [fenster] {
        const QWidget* fokus = fenster->focusWidget();
        const long kontext = HilfeKontext(fokus ? fokus : fenster);
        if (kontext)
            HilfeZeigen(QStringLiteral("Ruradizo.hlp"), kontext);
        else
            HilfeInhaltZeigen(QStringLiteral("Ruradizo.hlp"));
    });
    fenster->addAction(hilfe);
}
