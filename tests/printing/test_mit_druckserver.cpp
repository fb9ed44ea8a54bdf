// Printing through a CUPS server of the test's own, with its queue "PDF"
// (the default) that writes what it gets into a file: every print path of
// the windows, opened and printed as the user does it. A job reaches the
// queue with the selected card on it and its record is written; a queue
// that refuses jobs, a queue deleted and a server ended give the printer
// error naming the printer or the server, whatever the answer the job is
// closed and no record is written, and once the queue takes jobs again the
// next try prints and records; a server that takes the connection and never
// answers gives the error within the time limit while the windows keep
// painting; the printer setup keeps a chosen PDF file when it is reopened
// and confirmed, and the queue chosen after it clears it.
#include "druckwege.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/druckserver.h"
#include "support/druckserver_test.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <optional>

namespace {

using namespace druckwege;
using testing_rz::TestDruckserver;

class MitDruckserver : public DruckwegTest {
protected:
    void vorDemDrucker() override
    {
        server.emplace();
        if (!server->fehlt().empty())
            GTEST_SKIP() << server->fehlt();
        ASSERT_EQ(server->fehler(), "");
    }
    void TearDown() override
    {
        if (server)
            server->fortsetzen();
        DruckwegTest::TearDown();
        server.reset();
    }

    // One job of the path with these answers to its boxes (after the page
    // question, answered OK where the list asks one); the boxes shown other
    // than the page question.
    std::vector<testing_rz::Gezeigt> drucken(const std::vector<int>& antworten)
    {
        skript.leeren();
        if (GetParam().seitenfrage)
            skript.meldung(plat::vbOK);
        for (int a : antworten)
            skript.meldung(a);
        DruckwegTest::drucken();
        EXPECT_TRUE(skript.alleVerbraucht());
        const auto [fragen, boxen] = aufteilen(skript.gezeigt());
        EXPECT_EQ(fragen, GetParam().seitenfrage ? 1 : 0);
        return boxen;
    }

    // The text of what the queue wrote for the last job.
    QString empfangen()
    {
        QString warum;
        const QString text = server->empfangen(qt->letzterAuftrag(), &warum);
        EXPECT_EQ(warum, QString());
        return text;
    }
    // Every text of the card that the path prints is on the page.
    void karteGedruckt(const QString& text)
    {
        for (const QString& feld : QString::fromUtf8(GetParam().gedruckt).split(QLatin1Char('|')))
            EXPECT_TRUE(text.contains(feld)) << feld.toStdString() << " missing in:\n" << text.toStdString();
    }

    // The records: the transfer form's account log, the envelope's log.
    QString kontoLog() const { return prog(QStringLiteral("Konto_4711.Log")); }
    bool kontoLogErwartet() const { return GetParam().eigeneDatei != nullptr; }
    bool istUmschlag() const { return QString::fromUtf8(GetParam().name) == QLatin1String("Umschlag"); }
    // No record anywhere: nothing claims a print that was never made.
    void keinEintrag()
    {
        EXPECT_FALSE(QFileInfo::exists(kontoLog()));
        EXPECT_EQ(lesen(umschlagLog()), QByteArray(kLogAnfang));
    }
    // One record of this path's print, in the log it writes.
    void einEintrag()
    {
        if (kontoLogErwartet())
            EXPECT_EQ(lesen(kontoLog()).count("Von:  Anna Alt, Konto: 4711"), 1) << lesen(kontoLog()).toStdString();
        else
            EXPECT_FALSE(QFileInfo::exists(kontoLog()));
        if (istUmschlag())
            EXPECT_EQ(lesen(umschlagLog()).count("M\xfcller"), 1) << lesen(umschlagLog()).toStdString(); // Windows-1252
        else
            EXPECT_EQ(lesen(umschlagLog()), QByteArray(kLogAnfang));
    }

    // The window's printer label, read while it is open; "" where the path
    // has none (it prints as it opens).
    QString bezeichnung()
    {
        if (!GetParam().einrichten)
            return QString();
        QString text;
        imFenster([&](QDialog& f) {
            auto* bez = f.findChild<QLabel*>(QStringLiteral("bezDrucker"));
            ASSERT_TRUE(bez);
            text = bez->text();
        });
        return text;
    }

    std::optional<TestDruckserver> server;
};

// A job per path reaches the queue holding the selected card, the label
// names the queue, and the record is written once; nothing lands in a file
// of the program's.
TEST_P(MitDruckserver, AJobReachesTheQueueWithTheCardAndItsRecord)
{
    const Weg& weg = GetParam();
    ASSERT_EQ(qt->deviceName(), TestDruckserver::warteschlange()) << "the server's default queue is the printer";
    if (weg.einrichten)
        EXPECT_EQ(bezeichnung(), QStringLiteral("Drucker: PDF"));
    const auto vorher = ueberall();

    const auto boxen = drucken({});
    EXPECT_TRUE(boxen.empty()) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(qt->docOffen());
    EXPECT_FALSE(qt->uebergabeOffen());
    ASSERT_GT(qt->letzterAuftrag(), 0);
    karteGedruckt(empfangen());
    einEintrag();
    auto nachher = ueberall();
    if (weg.eigeneDatei)
        EXPECT_TRUE(nachher[2].removeOne(QString::fromUtf8(weg.eigeneDatei)));
    EXPECT_EQ(nachher, vorher) << "a job for the queue wrote a file";
    EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
}

// What went wrong on the server, how it shows, and how it is put right.
struct Stoerung {
    const char* was;
    bool (*machen)(TestDruckserver&);
    // The error's text (the server's socket for %1).
    const char* text;
    // The window's label meanwhile.
    const char* bezeichnung;
    // Put right by accepting again; otherwise by a server set up anew.
    bool annehmen;
};

const Stoerung kStoerungen[] = {
    {"rejecting", [](TestDruckserver& s) { return s.ablehnen(QStringLiteral("Wartung bis Montag")); },
     "Der Drucker »PDF« nimmt keine Aufträge an: Wartung bis Montag (482).", "Drucker: PDF", true},
    {"deleted", [](TestDruckserver& s) { return s.loeschen(); },
     "Der Drucker »PDF« ist auf dem Druckserver nicht eingerichtet (482).", "Drucker: keiner eingerichtet", false},
    {"server ended", [](TestDruckserver& s) { return s.beenden(); }, "Der Druckserver »%1« ist nicht erreichbar",
     "Drucker: keiner eingerichtet", false},
};

// For each of them: each answer of the box (Retry, which fails again, then
// Abort; Ignore; Abort) shows the printer error naming the printer or the
// server, leaves the job closed, sends nothing and writes no record; the
// program goes on. Then Retry once the queue takes jobs again (put right
// while the box is open) prints the job and writes its record once.
TEST_P(MitDruckserver, ARefusingGoneOrEndedQueueIsThePrinterErrorAndNoRecordIsWritten)
{
    const Weg& weg = GetParam();
    for (const Stoerung& s : kStoerungen) {
        SCOPED_TRACE(s.was);
        server.emplace();
        ASSERT_EQ(server->fehler(), "");
        ASSERT_TRUE(s.machen(*server));
        const QString text = QString::fromUtf8(s.text).replace(QStringLiteral("%1"), server->socket());
        if (weg.einrichten)
            EXPECT_EQ(bezeichnung(), QString::fromUtf8(s.bezeichnung));

        for (const std::vector<int>& antworten :
             std::vector<std::vector<int>>{{plat::vbRetry, plat::vbAbort}, {plat::vbIgnore}, {plat::vbAbort}}) {
            SCOPED_TRACE(testing::PrintToString(antworten));
            const auto boxen = drucken(antworten);
            EXPECT_EQ(boxen.size(), antworten.size()) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
            for (const auto& g : boxen) {
                EXPECT_TRUE(g.text.contains(text)) << g.text.toStdString();
                EXPECT_EQ(g.stil & 7, plat::vbAbortRetryIgnore);
            }
            EXPECT_FALSE(qt->docOffen());
            EXPECT_FALSE(qt->uebergabeOffen());
            EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
            keinEintrag();
            EXPECT_TRUE(haupt().isVisible());
        }
        if (s.annehmen)
            EXPECT_FALSE(server->etwasEmpfangen());

        // Put right while the box is open (after the page question, where
        // the list asks one); Retry goes on with the job.
        testing_rz::BeiOffenerBox box(skript);
        int gezeigt = 0;
        box.vorher = [&] {
            if (++gezeigt != (weg.seitenfrage ? 2 : 1))
                return;
            if (s.annehmen)
                EXPECT_TRUE(server->annehmen());
            else
                server.emplace();
            EXPECT_EQ(server->fehler(), "");
        };
        plat::setDialoge(&box);
        const auto boxen = drucken({plat::vbRetry});
        plat::setDialoge(&skript);
        ASSERT_EQ(boxen.size(), 1u) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
        ASSERT_GT(qt->letzterAuftrag(), 0);
        karteGedruckt(empfangen());
        einEintrag();
        EXPECT_FALSE(qt->docOffen());
        EXPECT_FALSE(qt->uebergabeOffen());
        if (weg.einrichten)
            EXPECT_EQ(bezeichnung(), QStringLiteral("Drucker: PDF"));
        // The next record is for the next print.
        QFile::remove(kontoLog());
        schreiben(umschlagLog(), kLogAnfang);
    }
}

// A server that takes the connection and never answers: the error comes
// within the limit (for the label's look at the queue where the window
// shows one, and for the job), meanwhile the timers run and the windows
// paint; nothing is recorded. Once the server goes on, the next job prints.
TEST_P(MitDruckserver, AStoppedServerGivesTheErrorWithinTheLimitWhileTheWindowsPaint)
{
    const Weg& weg = GetParam();
    constexpr int kFrist = 1000;
    // Generous for a loaded machine; without a limit of its own the job
    // waits until the rescue below continues the server.
    constexpr int kSpielraum = 4000;
    constexpr int kRettung = 20000;
    plat::setDruckserverFrist(kFrist);
    ASSERT_TRUE(server->einfrieren());
    const int gespraeche = weg.einrichten ? 2 : 1;

    struct Maler : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++n;
            return false;
        }
    } maler;
    haupt().installEventFilter(&maler);
    int ticks = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        ++ticks;
        haupt().update();
    });
    std::optional<testing_rz::Rettung> rettung(std::in_place, *server, kRettung);

    testing_rz::BeiOffenerBox box(skript);
    QElapsedTimer uhr;
    qint64 bisZurBox = -1;
    int malerBisZurBox = 0;
    int ticksBisZurBox = 0;
    box.vorher = [&] {
        if (bisZurBox >= 0 || (weg.seitenfrage && skript.gezeigt().empty()))
            return;
        bisZurBox = uhr.elapsed();
        malerBisZurBox = maler.n;
        ticksBisZurBox = ticks;
    };
    plat::setDialoge(&box);
    uhr.start();
    takt.start(20);
    const auto boxen = drucken({plat::vbAbort});
    takt.stop();
    const bool gerettet = rettung->gerettet();
    rettung.reset();
    plat::setDialoge(&skript);
    haupt().removeEventFilter(&maler);

    EXPECT_FALSE(gerettet) << "the job waited until the server went on";
    ASSERT_EQ(boxen.size(), 1u) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("Der Druckserver »") + server->socket()
                                       + QStringLiteral("« antwortet nicht")))
        << boxen[0].text.toStdString();
    EXPECT_GE(bisZurBox, kFrist - 50);
    EXPECT_LT(bisZurBox, gespraeche * kFrist + kSpielraum);
    EXPECT_GT(ticksBisZurBox, 5) << "the timers stood still during the wait";
    EXPECT_GT(malerBisZurBox, 0) << "the window did not paint during the wait";
    EXPECT_FALSE(qt->docOffen());
    keinEintrag();

    server->fortsetzen();
    EXPECT_TRUE(drucken({}).empty()) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    karteGedruckt(empfangen());
    einEintrag();
}

// Qt's print dialog as the user meets it: the real dialog, driven as
// clicks and typing do it.
class EchteEinrichtung {
public:
    // Runs tun in the printer setup once it is open, then presses the
    // button.
    explicit EchteEinrichtung(std::function<void(QPrintDialog&, QComboBox&, QLineEdit&)> tun,
                              QDialogButtonBox::StandardButton knopf)
    {
        m_warten.setInterval(5);
        QObject::connect(&m_warten, &QTimer::timeout, [this, tun, knopf] {
            auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            m_warten.stop();
            m_offen = true;
            auto* liste = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* feld = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* knoepfe = dlg->findChild<QDialogButtonBox*>();
            if (!liste || !feld || !knoepfe) {
                ADD_FAILURE() << "the printer setup lacks its printer list, file name or buttons";
                dlg->reject();
                return;
            }
            tun(*dlg, *liste, *feld);
            QTest::mouseClick(knoepfe->button(knopf), Qt::LeftButton);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the button left the printer setup open";
                dlg->reject();
            }
        });
        m_warten.start();
    }
    bool offen() const { return m_offen; }

private:
    QTimer m_warten;
    bool m_offen = false;
};

// The printer setup opens on the queue; a PDF file chosen there is kept
// when the setup is opened again and confirmed without a change, and the
// next job writes that file, not the queue; the queue chosen after it
// clears the PDF, and the next job goes to the queue again.
TEST_P(MitDruckserver, TheSetupReopenedOnAChosenPdfKeepsItUntilTheQueueIsChosen)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    const Weg& weg = GetParam();
    const QString pdf = ausgabe.filePath(QStringLiteral("karte.pdf"));

    // The setup of the path's window, or the main window's where the path
    // prints as it opens; the label it leaves, where the window has one.
    const auto einrichten = [&](std::function<void(QPrintDialog&, QComboBox&, QLineEdit&)> tun,
                                QDialogButtonBox::StandardButton knopf = QDialogButtonBox::Ok) {
        plat::setDialoge(&plat::qtDialogs());
        EchteEinrichtung echt(std::move(tun), knopf);
        QString bez;
        if (!weg.einrichten) {
            haupt().Befehl(QStringLiteral("PulDruckEinrichten"))->trigger();
        } else {
            imFenster([&](QDialog& f) {
                weg.einrichten(f);
                if (auto* l = f.findChild<QLabel*>(QStringLiteral("bezDrucker")))
                    bez = l->text();
            });
        }
        plat::setDialoge(&skript);
        EXPECT_TRUE(echt.offen()) << "the printer setup did not open";
        return bez;
    };
    const auto bezeichnungIst = [&](const QString& bez, const QString& geraet) {
        if (weg.einrichten)
            EXPECT_EQ(bez, QStringLiteral("Drucker: ") + geraet);
    };

    // First open: the queue. The PDF entry chosen and the setup cancelled:
    // the queue stays.
    bezeichnungIst(einrichten(
                       [&](QPrintDialog&, QComboBox& liste, QLineEdit&) {
                           EXPECT_EQ(liste.currentText(), TestDruckserver::warteschlange());
                           liste.setCurrentIndex(liste.count() - 1);
                       },
                       QDialogButtonBox::Cancel),
                   TestDruckserver::warteschlange());
    EXPECT_EQ(qt->deviceName(), TestDruckserver::warteschlange());
    EXPECT_EQ(qt->qprinter().outputFormat(), QPrinter::NativeFormat);

    // The PDF entry chosen and a name typed.
    bezeichnungIst(einrichten([&](QPrintDialog&, QComboBox& liste, QLineEdit& feld) {
                       EXPECT_EQ(liste.currentText(), TestDruckserver::warteschlange());
                       liste.setCurrentIndex(liste.count() - 1);
                       EXPECT_TRUE(feld.isEnabled());
                       feld.clear();
                       QTest::keyClicks(&feld, pdf);
                   }),
                   pdf);
    EXPECT_EQ(qt->pdfDatei(), pdf);
    EXPECT_EQ(qt->qprinter().outputFormat(), QPrinter::PdfFormat);

    // Opened again on the PDF and confirmed as it stands.
    bezeichnungIst(einrichten([&](QPrintDialog&, QComboBox& liste, QLineEdit& feld) {
                       EXPECT_EQ(liste.currentIndex(), liste.count() - 1);
                       EXPECT_EQ(feld.text(), pdf);
                   }),
                   pdf);
    EXPECT_EQ(qt->pdfDatei(), pdf);
    EXPECT_EQ(qt->deviceName(), pdf);
    EXPECT_EQ(qt->qprinter().outputFormat(), QPrinter::PdfFormat);

    // The queue chosen and the setup cancelled: the PDF stays.
    bezeichnungIst(einrichten(
                       [&](QPrintDialog&, QComboBox& liste, QLineEdit&) {
                           liste.setCurrentIndex(liste.findText(TestDruckserver::warteschlange()));
                       },
                       QDialogButtonBox::Cancel),
                   pdf);
    EXPECT_EQ(qt->deviceName(), pdf);
    EXPECT_EQ(qt->qprinter().outputFormat(), QPrinter::PdfFormat);

    const int auftrag = qt->letzterAuftrag();
    EXPECT_TRUE(drucken({}).empty()) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(qt->letzteDatei(), pdf);
    EXPECT_EQ(inhalt(ausgabe.path()), QStringList{QStringLiteral("karte.pdf")});
    karteGedruckt(testing_rz::pdfTexte(testing_rz::pdfWoerter(pdf)).join(QLatin1Char(' ')));
    EXPECT_EQ(qt->letzterAuftrag(), auftrag);
    EXPECT_FALSE(server->etwasEmpfangen()) << "the job went to the queue";

    // The queue chosen again: no PDF any more, the next job goes there.
    QFile::remove(kontoLog());
    schreiben(umschlagLog(), kLogAnfang);
    bezeichnungIst(einrichten([&](QPrintDialog&, QComboBox& liste, QLineEdit&) {
                       const int i = liste.findText(TestDruckserver::warteschlange());
                       ASSERT_GE(i, 0);
                       liste.setCurrentIndex(i);
                   }),
                   TestDruckserver::warteschlange());
    EXPECT_EQ(qt->pdfDatei(), QString());
    EXPECT_EQ(qt->deviceName(), TestDruckserver::warteschlange());
    EXPECT_TRUE(drucken({}).empty()) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    ASSERT_GT(qt->letzterAuftrag(), 0);
    karteGedruckt(empfangen());
    einEintrag();
    EXPECT_EQ(inhalt(ausgabe.path()), QStringList{QStringLiteral("karte.pdf")});
}

INSTANTIATE_TEST_SUITE_P(JederDruckweg, MitDruckserver, ::testing::ValuesIn(kWege),
                         [](const ::testing::TestParamInfo<Weg>& i) { return std::string(i.param.name); });

// What the setup passes with a job (the paper, the sides) is taken by the
// server, for each paper and orientation the windows print on: the page
// arrives whole, with its text, on the paper chosen.
using SeitenFuerDenServer = testing_rz::MitTestDruckserver;

TEST_F(SeitenFuerDenServer, EveryPaperAndSideArrives)
{
    struct Fall {
        const char* was;
        QPageSize::PageSizeId papier;
        int ausrichtung;
        QPrinter::DuplexMode seiten;
    };
    const Fall faelle[] = {
        {"A4", QPageSize::A4, plat::vbPRORPortrait, QPrinter::DuplexNone},
        {"A4 landscape", QPageSize::A4, plat::vbPRORLandscape, QPrinter::DuplexNone},
        {"A5 long edge", QPageSize::A5, plat::vbPRORPortrait, QPrinter::DuplexLongSide},
        {"Letter short edge", QPageSize::Letter, plat::vbPRORPortrait, QPrinter::DuplexShortSide},
        {"A4 landscape both sides", QPageSize::A4, plat::vbPRORLandscape, QPrinter::DuplexAuto},
        {"envelope DL", QPageSize::DLE, plat::vbPRORLandscape, QPrinter::DuplexNone},
        {"envelope C5", QPageSize::C5E, plat::vbPRORPortrait, QPrinter::DuplexNone},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        plat::QtDrucker qt;
        ASSERT_EQ(qt.deviceName(), TestDruckserver::warteschlange());
        qt.qprinter().setPageSize(QPageSize(f.papier));
        qt.qprinter().setDuplex(f.seiten);
        qt.setOrientation(f.ausrichtung);
        qt.setScaleMode(plat::vbCentimeters);
        // One text at the top left, one at the far end of the page's long
        // side: a landscape page cut to portrait loses the second.
        const QString anfang = QStringLiteral("Anfang ") + QString::fromUtf8(f.was);
        qt.setCurrentX(1);
        qt.setCurrentY(1);
        qt.print(anfang);
        const QString ende = QStringLiteral("Ende");
        qt.setCurrentX(f.ausrichtung == plat::vbPRORLandscape ? qt.scaleWidth() - 2 : 1);
        qt.setCurrentY(f.ausrichtung == plat::vbPRORLandscape ? 1 : qt.scaleHeight() - 2);
        qt.print(ende);
        EXPECT_NO_THROW(qt.endDoc());
        ASSERT_GT(qt.letzterAuftrag(), 0);
        QString warum;
        const QString text = server->empfangen(qt.letzterAuftrag(), &warum);
        EXPECT_EQ(warum, QString());
        EXPECT_TRUE(text.contains(anfang)) << text.toStdString();
        EXPECT_TRUE(text.contains(ende)) << text.toStdString();
        // The queue's paper is the one chosen (a landscape page is turned
        // onto it, as a printer feeds it).
        const std::vector<QSizeF> seiten = testing_rz::pdfSeiten(server->ausgabeDatei());
        ASSERT_EQ(seiten.size(), 1u);
        const QSizeF soll = QPageSize(f.papier).size(QPageSize::Point);
        EXPECT_NEAR(std::min(seiten[0].width(), seiten[0].height()), soll.width(), 2);
        EXPECT_NEAR(std::max(seiten[0].width(), seiten[0].height()), soll.height(), 2);
    }
}

// A job refused at its hand-over (the queue began to refuse after the
// check): the document waits, and Retry, once the queue takes jobs again,
// sends it.
TEST_F(SeitenFuerDenServer, RetryAtTheHandOverSendsTheFinishedDocument)
{
    plat::QtDrucker qt;
    qt.setScaleMode(plat::vbCentimeters);
    qt.print(QStringLiteral("Erster Versuch"));
    ASSERT_TRUE(server->ablehnen(QStringLiteral("Papier fehlt")));
    EXPECT_THROW(qt.endDoc(), plat::RtError);
    EXPECT_FALSE(qt.docOffen());
    EXPECT_TRUE(qt.uebergabeOffen());
    EXPECT_FALSE(server->etwasEmpfangen());
    ASSERT_TRUE(server->annehmen());
    EXPECT_NO_THROW(qt.endDoc());
    EXPECT_FALSE(qt.uebergabeOffen());
    QString warum;
    EXPECT_TRUE(server->empfangen(qt.letzterAuftrag(), &warum).contains(QStringLiteral("Erster Versuch"))) << warum.toStdString();
}

} // namespace
