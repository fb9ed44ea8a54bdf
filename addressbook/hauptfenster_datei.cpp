// The main window's address file: loading, saving, the list position per
// user and the commands of the "&Datei" menu.
#include "addressbook/adressdatei.h"
#include "addressbook/adressliste.h"
#include "addressbook/adressbuch.h"
#include "addressbook/adresswerte.h"
#include "addressbook/dateikanal.h"
#include "addressbook/hauptfenster.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/ton.h"
#include "common/waechter.h"
#include "platform/ansi.h"
#include "platform/anwendung.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "platform/runtime.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

namespace {

const QString TITEL_SPEICHER = QStringLiteral("Ruradizo meldet Speicherproblem");

QString positionsSchluessel(const QString& pfad)
{
    return QStringLiteral("User_") + BenutzerName() + QLatin1Char('_') + DateiTeil(pfad, 1)
           + QStringLiteral("_Pos");
}

// The chosen file's name in the program folder (files are opened there
// only), spelled as the file on disk is when it exists.
QString imProgrammOrdner(const QString& gewaehlt)
{
    return plat::findeDatei(AppPfad() + QLatin1Char('/') + DateiTeil(gewaehlt, 3));
}

void kapazitaetMelden(const QString& text)
{
    TonAusgeben(QStringLiteral("#SystemHand"));
    plat::MsgBox(text, plat::vbOKOnly + plat::vbExclamation, TITEL_SPEICHER);
}

} // namespace

void Main::titelSetzen()
{
    setWindowTitle(NurLesen != 0 ? m_buch->DateiBeschreibung() + QStringLiteral(" - nur Leserechte") : m_buch->DateiBeschreibung());
}

void Main::DateiLaden()
{
    plat::setMauszeiger(plat::vbHourglass);
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    Adressbuch::Gelesen gelesen = m_buch->dateiLesen(melder);
    // One that is there but could not be read at all: nothing of this run
    // may be written over it.
    if (gelesen.unlesbar) {
        nurLesenWegenDatei();
        titelSetzen();
    }
    if (melder.verlassen())
        return;
    // A save makes its backup and the new file in the folder: where that is
    // closed to this user, every save would fail after the user's edits.
    if (gelesen.ganz && NurLesen == 0) {
        const QString ordner = plat::gesperrterOrdner(m_buch->AdressDateiPfad());
        if (!ordner.isEmpty()) {
            TonAusgeben(QStringLiteral("#SystemExclamation"));
            plat::MsgBox(QStringLiteral("Im Ordner »") + ordner
                             + QStringLiteral("« dürfen Sie keine Dateien anlegen. Zum Speichern der Adressdatei »")
                             + m_buch->AdressDateiPfad()
                             + QStringLiteral("« braucht Ruradizo dort die Sicherungskopie und die neue Fassung."
                                              "\r\rDas Programm läuft deshalb nur mit Leserechten."),
                         plat::vbOKOnly + plat::vbExclamation, plat::programmTitel() + QStringLiteral(", nur Leserechte"));
            nurLesenWegenDatei();
        }
    }

    Adressdatei::Beobachter beobachter;
    beobachter.beschreibung = [this](const QString& beschreibung) {
        PanelSetzen(StatusPanel::Status, QStringLiteral("Öffne gerade ") + beschreibung + QStringLiteral("..."));
    };
    beobachter.anzahl = [this](int anzahl) {
        PanelSetzen(StatusPanel::Position, QStringLiteral("Anz. ") + rt::Format(anzahl, QStringLiteral("#,##0")));
        StatusBar->repaint();
    };
    // Bytes that may be UTF-8 without the byte order mark are converted only
    // when the user says so: a file of our own can look like that.
    const bool utf8 = !niemandZuFragen() && Adressdatei::utf8Fragen(m_buch->AdressDateiPfad(), gelesen.daten);
    const Adressbuch::Eingelesen inhalt = m_buch->einlesen(std::move(gelesen), beobachter, utf8);
    if (inhalt.voll)
        kapazitaetMelden(QStringLiteral("Eine Adressdatei ist auf maximal ") + QString::number(Adressdatei::Kapazitaet)
                         + QStringLiteral(" Ruradizo beschränkt.\r\rDie letzten Ruradizo sind nicht eingelesen worden!"
                                          "\r\rDiese ")
                         + QString::number(inhalt.uebrigAnzahl)
                         + QStringLiteral(" Ruradizo bleiben beim Speichern unverändert am Ende der Datei erhalten. "
                                          "Sie erscheinen nicht in der Liste: Suchen, Sortieren und Indizes "
                                          "erfassen sie nicht. Wenn Sie Ruradizo aus der Liste löschen und "
                                          "speichern, werden beim nächsten Öffnen entsprechend viele von ihnen "
                                          "eingelesen."));
    PositionLaden();

    // The tab order of this file: 0 takes a field editor out of it.
    const QString noTabs = AppPfad() + QStringLiteral("/NoTabs.Ini");
    const QString abschnitt = DateiTeil(m_buch->AdressDateiPfad(), 3);
    // The section is read once: looking the file up for each of the 24 keys
    // cost more than the rest of the load's settings.
    const QList<std::pair<QString, QString>> werte = IniAbschnittLesen(noTabs, abschnitt);
    for (int i = 0; i < AnzahlFelder; ++i) {
        const QString schluessel = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        QString wert = QStringLiteral("1");
        for (const auto& [k, w] : werte)
            if (k.compare(schluessel, Qt::CaseInsensitive) == 0) {
                wert = w;
                break;
            }
        Feld[i]->setFocusPolicy(rt::ValOderNull(wert) == 0 ? Qt::ClickFocus : Qt::StrongFocus);
    }

    titelSetzen();
    PanelSetzen(StatusPanel::Status, QStringLiteral("Bereit"));
    plat::setMauszeiger(plat::vbDefault);
    umwandlungMelden(m_buch->AdressDateiPfad(), inhalt.umwandlung, true);
}

void Main::umwandlungMelden(const QString& pfad, const Adressdatei::Umwandlung& umwandlung, bool geoeffnet)
{
    if (!umwandlung.utf8)
        return;
    // Only the open file is written again, and never in read-only mode.
    fremdeZeichenMelden(umwandlung.zeichen,
                        QStringLiteral("Die Adressdatei »") + pfad
                            + QStringLiteral("« ist im Zeichensatz UTF-8 geschrieben. Ruradizo hat sie beim Einlesen "
                                             "in den Zeichensatz seiner Adressdateien (Windows-1252) umgewandelt")
                            + (geoeffnet && NurLesen == 0 ? QStringLiteral("; beim nächsten Speichern wird sie so "
                                                                           "geschrieben.")
                                                          : QStringLiteral(".")));
}

void Main::DateiSpeichern()
{
    if (NurLesen != 0)
        return;
    // An end request from outside that comes while this save waits in a box
    // is carried out once the save is through.
    ++m_speichertGerade;
    const auto danach = qScopeGuard([this] {
        if (--m_speichertGerade > 0 || !m_endeNachSpeichern)
            return;
        m_endeNachSpeichern = false;
        if (!m_endeLaeuft)
            QTimer::singleShot(0, this, [this] { endeVonAussen(); });
    });
    plat::setMauszeiger(plat::vbHourglass);
    PanelSetzen(StatusPanel::Status, QStringLiteral("Speichere gerade Ruradizo..."));
    StatusBar->repaint();
    if (m_buch->Ungesichert()) {
        const QString pfad = m_buch->AdressDateiPfad();
        const QString text = QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.");
        Z::FehlerMelder melder(text);
        bool gespeichert = false;
        // Another run may have saved the file since this one read it: its
        // cards are not written over without a word. (A save of another run
        // that was killed is taken back by the file code at this first
        // look, before the file is compared with what this run loaded.)
        const SpeicherZiel ziel = m_buch->fremdGeaendert() ? zielBeiFremderAenderung() : SpeicherZiel::Datei;
        AdresseAnzeigen();
        if (ziel == SpeicherZiel::Datei)
            gespeichert = m_buch->speichern(pfad, melder);
        else if (ziel == SpeicherZiel::Daneben)
            gespeichert = danebenSpeichern(melder);
        // Nobody there to answer the report (a signal): the file stays as it
        // is, and the cards of this run go into a new file beside it.
        if (!gespeichert && plat::niemandDa()) {
            const auto bericht = [](const Z::FehlerMelder& m) -> std::optional<UngesehenerBericht> {
                if (!m.letzterBericht())
                    return std::nullopt;
                return UngesehenerBericht{*m.letzterBericht(), m.letzterBerichtText()};
            };
            // The file's own failure is what the user is told, if it
            // comes to that.
            m_ungesehen = bericht(melder);
            melder = Z::FehlerMelder(text);
            if (danebenSpeichern(melder, true))
                m_ungesehen.reset();
            else if (!m_ungesehen)
                m_ungesehen = bericht(melder);
        }
        if (melder.verlassen())
            return;
    }
    PositionSichern();
    PanelSetzen(StatusPanel::Status,
                m_buch->alteDateiImBackup()
                    ? QStringLiteral("Nicht alle Ruradizo geladen: die vollständige alte Datei bleibt in »")
                          + SicherungsName(m_buch->AdressDateiPfad()) + QStringLiteral("«")
                    : QStringLiteral("Bereit"));
    plat::setMauszeiger(plat::vbDefault);
}

bool Main::danebenSpeichern(Z::FehlerMelder& melder, bool schreibfehler)
{
    const QString alt = m_buch->AdressDateiPfad();
    const QString ziel = m_buch->speichernDaneben(melder);
    if (ziel.isEmpty())
        return false;
    danebenGespeichert(alt, ziel, schreibfehler);
    return true;
}

void Main::abgebrochenesSpeichernMelden(const QString& hinweis)
{
    if (hinweis.isEmpty())
        return;
    if (niemandZuFragen()) {
        qWarning("%s", qPrintable(QStringLiteral("Ruradizo: ") + hinweis));
        return;
    }
    // The application's own box, with this window's sound and an arrow
    // for the mouse while it is open.
    const int zeiger = plat::mauszeiger();
    plat::setMauszeiger(plat::vbDefault);
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    plat::zuruecknahmeMelden(hinweis);
    plat::setMauszeiger(zeiger);
}

Main::SpeicherZiel Main::zielBeiFremderAenderung()
{
    if (niemandZuFragen())
        return SpeicherZiel::Daneben;
    // The name proposed now; the file takes the first name that is free
    // when it is written.
    const QString daneben = Adressdatei::freierNameDaneben(m_buch->AdressDateiPfad());
    plat::setMauszeiger(plat::vbDefault);
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    const int antwort = plat::MsgBox(
        QStringLiteral("Die Adressdatei »") + m_buch->AdressDateiPfad()
            + QStringLiteral("« ist verändert worden, seit Sie sie geöffnet haben, wohl von einem anderen "
                             "Programmlauf (auf einem anderen Bildschirm oder Rechner).\r\n\r\nWählen Sie, ob Sie"
                             "\r\n\r\n* Ja, Ihre Ruradizo unter dem neuen Namen »")
            + DateiTeil(daneben, 3)
            + QStringLiteral("« speichern (beide Dateien bleiben erhalten)"
                             "\r\n\r\n* Nein, die Datei überschreiben (die Änderungen des anderen gehen verloren)"
                             "\r\n\r\n* Abbrechen, jetzt nicht speichern"
                             "\r\n\r\nwollen. Wenn Sie unschlüssig sind, drücken Sie nur Enter."),
        plat::vbYesNoCancel + plat::vbExclamation, QStringLiteral("Ruradizo meldet geänderte Datei"));
    plat::setMauszeiger(plat::vbHourglass);
    // Closed by an end request from outside: nobody chose.
    if (antwort == plat::vbYes || plat::niemandDa())
        return SpeicherZiel::Daneben;
    if (antwort == plat::vbNo)
        return SpeicherZiel::Datei;
    return SpeicherZiel::Nicht;
}

void Main::danebenGespeichert(const QString& alt, const QString& ziel, bool schreibfehler)
{
    if (niemandZuFragen()) {
        // The run is ending: the user learns it at the next start.
        qWarning("%s", qPrintable(QStringLiteral("Ruradizo: »") + alt
                                  + (schreibfehler ? QStringLiteral("« konnte nicht geschrieben werden")
                                                   : QStringLiteral("« wurde seit dem Laden verändert"))
                                  + QStringLiteral("; die Ruradizo dieses Laufs sind in »") + ziel
                                  + QStringLiteral("« gespeichert.")));
        Z::Ueberspringen([&] {
            const QString schluessel = QStringLiteral("User_") + BenutzerName() + QStringLiteral("_Daneben");
            IniSchreiben(QString(), QString(), schluessel + QStringLiteral("Statt"), DateiTeil(alt, 3));
            IniSchreiben(QString(), QString(), schluessel + QStringLiteral("Weil"),
                         schreibfehler ? QStringLiteral("Schreibfehler") : QString());
            IniSchreiben(QString(), QString(), schluessel, DateiTeil(ziel, 3));
        });
        return;
    }
    plat::setMauszeiger(plat::vbDefault);
    plat::MsgBox(QStringLiteral("Ihre Ruradizo sind in »") + ziel + QStringLiteral("« gespeichert.\r\n\r\n»") + alt
                     + QStringLiteral("« bleibt, wie der andere Programmlauf sie gespeichert hat. Sie arbeiten jetzt "
                                      "mit »")
                     + DateiTeil(ziel, 3) + QStringLiteral("« weiter."),
                 plat::vbOKOnly + plat::vbInformation, QStringLiteral("Ruradizo meldet geänderte Datei"));
    plat::setMauszeiger(plat::vbHourglass);
}

void Main::danebenGespeichertMelden()
{
    const QString schluessel = QStringLiteral("User_") + BenutzerName() + QStringLiteral("_Daneben");
    QString daneben, statt, weil;
    Z::Ueberspringen([&] {
        daneben = IniLesen(QString(), QString(), schluessel);
        statt = IniLesen(QString(), QString(), schluessel + QStringLiteral("Statt"));
        weil = IniLesen(QString(), QString(), schluessel + QStringLiteral("Weil"));
    });
    if (daneben.isEmpty())
        return;
    TonAusgeben(QStringLiteral("#SystemExclamation"));
    const bool schreibfehler = weil == QStringLiteral("Schreibfehler");
    plat::MsgBox(QStringLiteral("Beim letzten Ende von Ruradizo ")
                     + (schreibfehler ? QStringLiteral("konnte die Adressdatei »") + statt
                                            + QStringLiteral("« nicht geschrieben werden. Sie ist geblieben, wie sie "
                                                             "war")
                                      : QStringLiteral("war die Adressdatei »") + statt
                                            + QStringLiteral("« seit dem Laden von einem anderen Programmlauf "
                                                             "verändert worden. Damit nichts verloren geht, wurde "
                                                             "sie nicht überschrieben"))
                     + QStringLiteral(": Ihre Ruradizo von damals liegen in »") + daneben
                     + QStringLiteral("« im Programmordner."),
                 plat::vbOKOnly + plat::vbExclamation,
                 schreibfehler ? TITEL_SPEICHER : QStringLiteral("Ruradizo meldet geänderte Datei"));
    Z::Ueberspringen([&] {
        IniSchreiben(QString(), QString(), schluessel, QString());
        IniSchreiben(QString(), QString(), schluessel + QStringLiteral("Statt"), QString());
        IniSchreiben(QString(), QString(), schluessel + QStringLiteral("Weil"), QString());
    });
}

void Main::PositionLaden()
{
    const double gelesen = rt::ValOderNull(IniLesen(QString(), QString(), positionsSchluessel(m_buch->AdressDateiPfad()), QStringLiteral("0")));
    const int anzahl = ListCount();
    // A value edited by hand may be anything; beyond the list it is clamped.
    long long p = std::isfinite(gelesen) ? (long long)std::clamp(gelesen, -1e9, 1e9) : 0;
    if (anzahl > 0 && p < 0)
        p = 0;
    if (p > anzahl - 1)
        p = anzahl - 1;
    ListIndexSetzen(int(p));
}

void Main::PositionSichern()
{
    if (NurLesen != 0)
        return;
    const int i = ListIndex();
    IniSchreiben(QString(), QString(), positionsSchluessel(m_buch->AdressDateiPfad()),
                 i >= 0 ? QLatin1Char(' ') + QString::number(i) : QString::number(i));
}

void Main::PulAnlegen_Click()
{
    const QString gewaehlt = DateiWaehlen(true, QString(), QStringLiteral("Dat"), m_buch->AdressDateiPfad());
    if (gewaehlt.isEmpty())
        return;
    DateiSpeichern();
    // Switching files after a failed save would drop the unsaved cards.
    if (m_buch->Ungesichert())
        return;
    const QString pfad = imProgrammOrdner(gewaehlt);
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    melder.schritt([&] {
        // The file with one empty card more, written as every address file
        // is: the old content stays whole until the new one is complete. A
        // file that is there but cannot be read is not touched.
        QByteArray inhalt = plat::existiert(pfad) ? plat::dateiLesen(pfad) : QByteArray();
        // A last line without its line end would take the new card in.
        if (!inhalt.isEmpty() && !inhalt.endsWith('\n') && !inhalt.endsWith('\r'))
            inhalt += "\r\n";
        inhalt += plat::toAnsi(Adressdatei::LeereZeile + plat::CRLF);
        plat::dateiSchreiben(pfad, inhalt);
    });
    // Left: the open file stays the open file.
    if (melder.verlassen())
        return;
    m_buch->AdressDateiPfadSetzen(pfad);
    DateiLaden();
}

void Main::PulÖffnen_Click()
{
    // A document that may not be written has nothing to save: a file
    // converted while it was read counts as changed, but "Ja" could not
    // keep it.
    if (m_buch->Ungesichert() && !m_buch->schreibgeschuetzt()) {
        TonAusgeben(QStringLiteral("#SystemQuestion"));
        if (plat::MsgBox(QStringLiteral("Wollen Sie die Änderungen in »") + m_buch->AdressDateiPfad().toLower()
                             + QStringLiteral("« speichern?"),
                         plat::vbYesNo + plat::vbQuestion, QStringLiteral("Ruradizo"))
            == plat::vbYes) {
            DateiSpeichern();
            // A save that failed keeps the file open with its changes.
            if (m_buch->Ungesichert())
                return;
        }
    }
    PositionSichern();
    const QString gewaehlt = DateiWaehlen(false, DateiTeil(m_buch->AdressDateiPfad(), 3), QStringLiteral("Dat"), m_buch->AdressDateiPfad());
    QCoreApplication::processEvents();
    if (gewaehlt.isEmpty())
        return;
    m_buch->AdressDateiPfadSetzen(imProgrammOrdner(gewaehlt));
    DateiLaden();
}

void Main::mnuDateiHinzufügen_Click()
{
    const QString gewaehlt = DateiWaehlen(false, DateiTeil(m_buch->AdressDateiPfad(), 3), QStringLiteral("Dat"), m_buch->AdressDateiPfad());
    if (gewaehlt.isEmpty())
        return;
    const int vorher = ListCount();
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    const QString pfad = imProgrammOrdner(gewaehlt);
    Adressbuch::Hinzugefuegt ergebnis;
    if (!m_buch->hinzufuegen(pfad, melder, ergebnis,
                             [&](const QByteArray& daten) { return !niemandZuFragen() && Adressdatei::utf8Fragen(pfad, daten); }))
        return;
    if (ergebnis.voll)
        kapazitaetMelden(QStringLiteral("Kein Platz mehr in der aktuellen Ruradizoliste.\r\r"
                                        "Die letzten Ruradizo sind nicht hinzugefügt worden!"));
    if (ListCount() > vorher)
        ListIndexSetzen(vorher);
    umwandlungMelden(pfad, ergebnis.umwandlung, false);
}

void Main::PulSichern_Click()
{
    DateiSpeichern();
}

void Main::mnuDateiBeschreiben_Click()
{
    const QString antwort = plat::InputBox(QStringLiteral("Geben Sie bitte eine Beschreibung für »") + m_buch->AdressDateiPfad()
                                               + QStringLiteral("« ein."),
                                           QStringLiteral("Beschreibung"), m_buch->DateiBeschreibung());
    if (antwort.isEmpty())
        return;
    const plat::AnsiText ansi = plat::alsAnsi(antwort);
    m_buch->DateiBeschreiben(ansi.text);
    titelSetzen();
    fremdeZeichenMelden(ansi);
}
