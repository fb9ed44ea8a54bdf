// The main window's life cycle: the start-up, the work of the first paint,
// every way of leaving the program, and the 30-second clock with the idle
// time-out.
#include "addressbook/adressbuch.h"
#include "addressbook/adresswerte.h"
#include "addressbook/fensterkanal.h"
#include "addressbook/hauptfenster.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/statistik.h"
#include "common/ton.h"
#include "common/waechter.h"
#include "common/worte.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/dateien/dateien.h"
#include "platform/help.h"
#include "platform/runtime.h"
#include "platform/terminate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

QString dateiWort()
{
    return SchalterWert(WorteZerlegen(Z::Befehlszeile()), QStringLiteral("Datei="));
}

} // namespace

StartDateiWahl StartDatei()
{
    // "Datei=" names the address file's base name in the program folder.
    StartDateiWahl wahl;
    const QString ordner = AppPfad();
    QString name = dateiWort();
    if (!name.isEmpty()) {
        name = DateiTeil(name, 1) + QStringLiteral(".Dat");
        // A file that is there but cannot be read is no missing file: the
        // load reports why it cannot be read.
        if (!plat::existiert(ordner + QLatin1Char('/') + name)) {
            wahl.fehlt = name;
            name.clear();
        }
    }
    if (name.isEmpty())
        name = QStringLiteral("ruradizo.dat");
    // Spelled as the file on disk is, when it exists.
    wahl.pfad = plat::findeDatei(ordner + QLatin1Char('/') + name);
    return wahl;
}

void Main::lebenslaufAufbauen()
{
    // The fonts of list printing ride on two labels that are never shown.
    const auto schriftTraeger = [this](const char* name, double punkte) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromUtf8(name));
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(punkte);
        f.setBold(true);
        l->setFont(f);
        l->hide();
        return l;
    };
    BezListeStd = schriftTraeger("BezListeStd", 12);
    BezListeKom = schriftTraeger("BezListeKom", 8.25);

    geburtstagBreiteSetzen();

    // The progress bar takes the right half of the window's bottom edge.
    if (QLayout* l = centralWidget()->layout())
        l->setAlignment(ProgressBar, Qt::AlignRight);

    ZeitTimeOut = new QTimer(this);
    ZeitTimeOut->setObjectName(QStringLiteral("ZeitTimeOut"));
    ZeitTimeOut->setInterval(30000);
    connect(ZeitTimeOut, &QTimer::timeout, this, &Main::ZeitTimeOut_Timer);
}

QAction* Main::ToolbarKnopf(const QString& schluessel) const
{
    const auto it = m_knoepfe.find(schluessel);
    return it == m_knoepfe.end() ? nullptr : it->second;
}

QIcon Main::KnopfBild(const QString& schluessel) const
{
    const QAction* knopf = ToolbarKnopf(schluessel);
    return knopf ? knopf->icon() : QIcon();
}

void Main::LeerlaufUhrAnhalten()
{
    ZeitTimeOut->stop();
}

void Main::LeerlaufUhrStarten()
{
    ZeitTimeOut->start();
}

// --- Start-up ---

void Main::Form_Load()
{
    InstanzWache();
    NurLesenPruefen();
    NetzWache(1);
    StatistikStart();
    // The clock's panels at once; this tick never ends the program.
    ZeitTimeOut_Timer();
    ZeitTimeOut->start();
    ProgrammOrdner = AppPfad();
    PanelSetzen(StatusPanel::Status, QStringLiteral("Ok"));

    VorlagenIni = ProgrammOrdner + QStringLiteral("/vorlagen.ini");
    m_lage.briefVorlagen = DateiVorhanden(VorlagenIni);
    if (!m_lage.briefVorlagen)
        VorlagenIni.clear();
    befehleAbgleichen();

    if (NurLesen != 0)
        nurLesenSperren();

    for (int i = 0; i < AnzahlFelder; ++i)
        FeldTextSetzen(i, QString());
    TxtSuche->clear();
    NeueZeile = QStringLiteral("\r\n");
    FeldTrenner = QStringLiteral("\t");
    ListeTabsSetzen();

    const StartDateiWahl wahl = StartDatei();
    if (!wahl.fehlt.isEmpty()) {
        TonAusgeben(QStringLiteral("#SystemExclamation"));
        plat::MsgBox(QStringLiteral("Angegebene Datei ") + wahl.fehlt.toUpper() + QStringLiteral(" nicht gefunden.\r")
                         + QStringLiteral("Benutze Standarddatei."),
                     plat::vbOKOnly + plat::vbExclamation, QStringLiteral("Datei öffnen"));
    }
    m_buch->AdressDateiPfadSetzen(wahl.pfad);

    DateiLaden();
    danebenGespeichertMelden();
    OptionenAnwenden();
    m_gestartet = true;
}

void Main::nurLesenSperren()
{
    m_buch->schreibschutzSetzen();
    befehleAbgleichen();
    for (int i = 0; i < AnzahlFelder; ++i) {
        Feld[i]->setCursor(Qt::ArrowCursor);
        if (i == 11)
            FeldBemerkung()->setReadOnly(true);
        else
            FeldZeile(i)->setReadOnly(true);
    }
}

void Main::nurLesenWegenDatei()
{
    if (NurLesen != 0)
        return;
    // A read-only run is not counted among the users of the guard.
    Z::StetsUeberspringen([] { NetzWache(0); });
    NurLesen = 1;
    nurLesenSperren();
}

void Main::showEvent(QShowEvent* ereignis)
{
    QMainWindow::showEvent(ereignis);
    // Shown means started, also after a start-up that failed and was
    // passed over.
    m_gestartet = true;
    QMetaObject::invokeMethod(this, [this] { Form_Resize(); }, Qt::QueuedConnection);
    // No dialog opens inside a paint: the first paint's work runs right
    // after the window has come up.
    if (m_erstesZeichnen <= 0)
        QMetaObject::invokeMethod(this, [this] { Form_Paint(); }, Qt::QueuedConnection);
}

void Main::Form_Paint()
{
    if (m_erstesZeichnen > 0)
        return;
    m_erstesZeichnen = 1;
    if (dateiWort().isEmpty()
        && rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("AuswahlÖffnen"), QStringLiteral("0"))) != 0)
        PulÖffnen_Click();
    if (rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"))) != 0) {
        // The tip of the day, as its own command shows it.
        fensterZeigen(&ProgrammFenster::Tips, *this);
    }
}

// --- Leaving ---

void Main::closeEvent(QCloseEvent* ereignis)
{
    // The window is never closed in the ordinary way: the request ends the
    // process, or (a save that failed) leaves the window as it is.
    ereignis->ignore();
    Form_QueryUnload();
}

void Main::Form_QueryUnload()
{
    if (NurLesen == 1)
        PulAbbruch_Click();
    else
        pulEnde_Click();
}

void Main::endeVonAussen()
{
    // A save waits in one of its boxes: they have closed with the answer for
    // nobody (plat::niemandDaSetzen), the save goes on with it, and the run
    // ends once it is through (save-and-end ends by itself).
    if (m_speichertGerade > 0 || m_endeLaeuft || m_ungesehenOffen) {
        m_endeNachSpeichern = true;
        return;
    }
    const QScopedValueRollback niemandFragen(m_niemandFragen, true);
    Form_QueryUnload();
}

bool Main::niemandZuFragen() const
{
    return m_niemandFragen || plat::niemandDa();
}

void Main::pulEnde_Click()
{
    // The clock may tick while a message of this run is open; it must not
    // start a second one.
    if (m_endeLaeuft)
        return;
    {
        const QScopedValueRollback sperre(m_endeLaeuft, true);
        m_ungesehen.reset();
        std::optional<plat::RtError> fehler;
        try {
            DateiSpeichern();
        } catch (const std::exception&) {
            fehler = Z::alsRtError(std::current_exception());
        }
        const bool durch = !fehler;
        // A failure outside the save's own reports is told as well.
        if (fehler && !m_ungesehen)
            m_ungesehen = UngesehenerBericht{*fehler, QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.")};
        // Cards that could not be written stay in the list: the user can try
        // again instead of losing them.
        if (NurLesen == 0 && (!durch || m_buch->Ungesichert())) {
            m_buch->alsUngesichertMarkieren();
            LeerlaufMinuten = 0;
            // Ended from outside, and the cards could be written nowhere:
            // the run stays with them, and asks again from now on.
            if (plat::niemandDa()) {
                plat::niemandDaAufheben();
                qWarning("%s", qPrintable(QStringLiteral("Ruradizo: die Adressdatei »") + m_buch->AdressDateiPfad()
                                          + QStringLiteral("« konnte nicht gespeichert werden, auch nicht daneben; "
                                                           "Ruradizo läuft mit den Ruradizo dieses Laufs weiter.")));
                // Told on the screen as well, from the event loop: the
                // request from outside is through by then, and a further
                // one closes the report as it closes any box.
                if (m_ungesehen)
                    QTimer::singleShot(0, this, [this] { endeOhneSpeichernMelden(); });
            }
            return;
        }
        Z::StetsUeberspringen([this] { OptionenSichern(); });
        Z::StetsUeberspringen([this] { AdresseAusgeben(); });
    }
    PulAbbruch_Click();
}

void Main::endeOhneSpeichernMelden()
{
    const std::optional<UngesehenerBericht> bericht = std::exchange(m_ungesehen, std::nullopt);
    // Saved meanwhile, or the run ends already.
    if (!bericht || m_endeLaeuft || !m_buch->Ungesichert())
        return;
    const QString pfad = m_buch->AdressDateiPfad();
    int antwort = plat::vbIgnore;
    {
        const QScopedValueRollback offen(m_ungesehenOffen, true);
        antwort = FehlerMelden(
            bericht->fehler,
            bericht->text + QStringLiteral("~Ruradizo sollte beendet werden; die Adressdatei »") + pfad
                + QStringLiteral("« konnte aber nicht gespeichert werden, auch nicht daneben. Ruradizo läuft mit den "
                                 "Ruradizo dieses Laufs weiter.~~Wiederholen: noch einmal speichern und beenden.~"
                                 "Abbrechen oder Ignorieren: weiterarbeiten und später speichern."));
    }
    // An end request from outside closed the report: nobody answered it,
    // and the request is carried out now.
    if (m_endeNachSpeichern) {
        m_endeNachSpeichern = false;
        endeVonAussen();
        return;
    }
    if (antwort == plat::vbRetry)
        pulEnde_Click();
}

void Main::PulAbbruch_Click()
{
    Z::StetsUeberspringen(
        [] { plat::hilfeAnzeigen(AppPfad() + QStringLiteral("/Ruradizo.Hlp"), plat::HELP_QUIT, 0); });
    Z::StetsUeberspringen([] { NetzWache(0); });
    Z::StetsUeberspringen([] { StatistikEnde(); });
    plat::sofortBeenden(0);
}

// --- Clock and idle time-out ---

void Main::ZeitTimeOut_Timer()
{
    Z::Ueberspringen([this] {
        PanelSetzen(StatusPanel::Datum, QLatin1Char(' ') + plat::jetzt().toString(QStringLiteral("dd.MM.yyyy"))
                                                 + QLatin1Char(' '));
    });
    Z::Ueberspringen([this] {
        PanelSetzen(StatusPanel::Zeit, QLatin1Char(' ') + plat::jetzt().toString(QStringLiteral("hh:mm"))
                                                + QLatin1Char(' '));
    });
    Z::Ueberspringen([this] {
        if (m_zeitLimit == 0)
            // More minutes than a single holds never come.
            m_zeitLimit = float(std::clamp(
                rt::ValOderNull(IniLesen(QString(), QString(), QStringLiteral("TimeOut"), QStringLiteral("0"))),
                -double(std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max())));
    });
    Z::Ueberspringen([this] { LeerlaufMinuten += float(ZeitTimeOut->interval()) / 60000.0f; });
    // A run left open all day still counts as working with the file.
    Z::Ueberspringen([] { NetzWacheAuffrischen(); });
    // Not during the start-up: the file is not loaded and the window not
    // placed yet, and both would be stored.
    if (m_gestartet && m_zeitLimit > 0 && LeerlaufMinuten >= m_zeitLimit && NurLesen == 0) {
        // The user is away: nobody answers a question.
        const QScopedValueRollback niemandFragen(m_niemandFragen, true);
        pulEnde_Click();
    }
}
