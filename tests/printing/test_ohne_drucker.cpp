// Printing through the real Qt printer on a machine without a printer queue
// (the tests' main points CUPS at no server): Qt falls back to PDF output
// without a name, which is no printer. Every print path of the windows, each
// opened and printed as the user does it, gives the printer message; every
// answer of the box leaves the job closed, the next job starts afresh, and
// nothing is written anywhere. A PDF file chosen in the printer setup is
// written at its name and nowhere else; one that cannot be written is told
// as the file's failure and written by Wiederholen once it can be.
#include "druckwege.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "support/pdftext.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrinterInfo>

namespace {

using namespace druckwege;

const QString kKeinDrucker = QStringLiteral("Es ist kein Drucker eingerichtet (482).");
const QString kTipp = QStringLiteral("Tip: Wählen Sie unter »Druckereinrichtung« einen Drucker oder eine PDF-Datei.");

class OhneDrucker : public DruckwegTest {
protected:
    void vorDemDrucker() override
    {
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty())
            << "the tests' main points CUPS at no server: this machine must show no queue";
    }
    void SetUp() override
    {
        DruckwegTest::SetUp();
        if (!HasFatalFailure())
            ASSERT_FALSE(qt->eingerichtet());
    }
};

} // namespace

// Each answer of the box, Retry (which fails again) then Abort, Ignore and
// Abort, then the next job: the printer's message each time, with Abort as
// the default; the job closed; nothing written in the working folder, the
// home folder or the program folder.
TEST_P(OhneDrucker, EachAnswerLeavesTheJobClosedAndTheNextJobGetsTheMessageAgain)
{
    const Weg& weg = GetParam();
    const auto vorher = ueberall();
    const std::vector<std::vector<int>> antworten = {
        {plat::vbRetry, plat::vbAbort}, {plat::vbIgnore}, {plat::vbAbort}};
    for (const auto& folge : antworten) {
        SCOPED_TRACE(testing::PrintToString(folge));
        // Each answer at the first job of a run, as a user meets it.
        neuerDrucker();
        for (int job = 1; job <= 2; ++job) {
            SCOPED_TRACE(job);
            skript.leeren();
            if (weg.seitenfrage)
                skript.meldung(plat::vbOK);
            for (int a : folge)
                skript.meldung(a);
            drucken();
            EXPECT_TRUE(skript.alleVerbraucht());
            const auto [fragen, boxen] = aufteilen(skript.gezeigt());
            EXPECT_EQ(fragen, weg.seitenfrage ? 1 : 0);
            EXPECT_EQ(boxen.size(), folge.size()) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
            for (const auto& g : boxen) {
                EXPECT_TRUE(g.text.contains(kKeinDrucker)) << g.text.toStdString();
                EXPECT_TRUE(g.text.contains(kTipp)) << g.text.toStdString();
                EXPECT_FALSE(g.text.contains(QStringLiteral("Dateiname"))) << g.text.toStdString();
                EXPECT_EQ(g.stil & 7, plat::vbAbortRetryIgnore);
                // Enter means Abort: going on has nothing to print on.
                EXPECT_EQ((g.stil >> 8) & 3, 0) << g.stil;
            }
            EXPECT_FALSE(qt->docOffen());
            EXPECT_FALSE(qt->uebergabeOffen());
            EXPECT_EQ(plat::mauszeiger(), plat::vbDefault);
        }
    }
    // Nothing anywhere, not even the transfer form's account log or a record
    // in the envelope's log: no entry claims a print that was never made.
    EXPECT_EQ(ueberall(), vorher);
    EXPECT_EQ(lesen(umschlagLog()), QByteArray(kLogAnfang));
    EXPECT_FALSE(qt->eingerichtet());
}

// After a job that failed (left with Ignorieren), the window's label says
// that no printer is set up; a PDF file chosen in the printer setup (the
// window's own, or the main window's) is written at its name and nowhere
// else, holding this job's one page alone, and the label names it.
TEST_P(OhneDrucker, APdfChosenInThePrinterSetupIsWrittenAtItsNameAlone)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    const Weg& weg = GetParam();
    const QString pdf = ausgabe.filePath(QStringLiteral("karte.pdf"));
    const auto vorher = ueberall();
    if (weg.seitenfrage)
        skript.meldung(plat::vbOK);
    skript.meldung(plat::vbIgnore);
    drucken();
    ASSERT_TRUE(skript.alleVerbraucht());
    skript.leeren();

    skript.druckerWahl(pdf);
    if (weg.seitenfrage)
        skript.meldung(plat::vbOK);
    if (!weg.einrichten) {
        haupt().Befehl(QStringLiteral("PulDruckEinrichten"))->trigger();
        drucken();
    } else {
        imFenster([&](QDialog& f) {
            auto* bez = f.findChild<QLabel*>(QStringLiteral("bezDrucker"));
            ASSERT_TRUE(bez);
            EXPECT_EQ(bez->text(), QStringLiteral("Drucker: keiner eingerichtet"));
            weg.einrichten(f);
            EXPECT_EQ(bez->text(), QStringLiteral("Drucker: ") + pdf);
            weg.drucken(*this, f);
        });
    }
    EXPECT_TRUE(skript.alleVerbraucht());
    const auto [fragen, boxen] = aufteilen(skript.gezeigt());
    EXPECT_EQ(fragen, weg.seitenfrage ? 1 : 0);
    ASSERT_EQ(boxen.size(), 1u) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(boxen[0].art, QStringLiteral("Drucker"));
    EXPECT_FALSE(qt->docOffen());
    EXPECT_FALSE(qt->uebergabeOffen());
    EXPECT_EQ(qt->letzteDatei(), pdf);

    EXPECT_EQ(inhalt(ausgabe.path()), QStringList{QStringLiteral("karte.pdf")});
    auto nachher = ueberall();
    if (weg.eigeneDatei)
        EXPECT_TRUE(nachher[2].removeOne(QString::fromUtf8(weg.eigeneDatei)));
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(testing_rz::pdfSeiten(pdf).size(), 1u);
    // With a PDF chosen, the envelope's record is written as before.
    if (QString::fromUtf8(weg.name) == QLatin1String("Umschlag"))
        EXPECT_TRUE(lesen(umschlagLog()).contains("M\xfcller")) << lesen(umschlagLog()).toStdString(); // Windows-1252
    else
        EXPECT_EQ(lesen(umschlagLog()), QByteArray(kLogAnfang));
    // The card printed is the selected one.
    const QStringList woerter = testing_rz::pdfTexte(testing_rz::pdfWoerter(pdf));
    EXPECT_TRUE(woerter.join(QLatin1Char(' ')).contains(QStringLiteral("Müller")))
        << woerter.join(QLatin1Char(' ')).toStdString();
}


// A chosen PDF whose folder is not there: the hand-over fails with the
// file's message (the user chose that name). Abbrechen and Ignorieren leave
// the job closed, the next job starts afresh, and neither the file nor its
// folder is made, nor anything elsewhere; Wiederholen once the folder is
// there writes the job's one page at the chosen name.
TEST_P(OhneDrucker, APdfThatCannotBeWrittenIsToldAndWiederholenWritesItOnceItsFolderIsThere)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    const Weg& weg = GetParam();
    const QString ordner = ausgabe.filePath(QStringLiteral("spaeter"));
    const QString pdf = ordner + QStringLiteral("/karte.pdf");
    qt->setDeviceName(pdf);
    const auto vorher = ueberall();
    const auto drucken = [&](int antwort) {
        skript.leeren();
        if (weg.seitenfrage)
            skript.meldung(plat::vbOK);
        skript.meldung(antwort);
        this->drucken();
        EXPECT_TRUE(skript.alleVerbraucht());
        const auto [fragen, boxen] = aufteilen(skript.gezeigt());
        EXPECT_EQ(fragen, weg.seitenfrage ? 1 : 0);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("Tip: Ist der Dateiname in Ordnung?"))) << boxen[0].text.toStdString();
        EXPECT_FALSE(boxen[0].text.contains(kKeinDrucker));
        EXPECT_FALSE(qt->docOffen());
    };
    for (int antwort : {plat::vbAbort, plat::vbIgnore}) {
        SCOPED_TRACE(antwort);
        drucken(antwort);
        EXPECT_FALSE(QFileInfo::exists(ordner));
    }

    // The folder is made while the failure's box is open (after the page
    // question, where the list asks one).
    testing_rz::BeiOffenerBox box(skript);
    int boxen = 0;
    box.vorher = [&] {
        if (++boxen == (weg.seitenfrage ? 2 : 1))
            QDir().mkpath(ordner);
    };
    plat::setDialoge(&box);
    drucken(plat::vbRetry);
    plat::setDialoge(&skript);
    EXPECT_FALSE(qt->uebergabeOffen());
    EXPECT_EQ(inhalt(ordner), QStringList{QStringLiteral("karte.pdf")});
    EXPECT_EQ(testing_rz::pdfSeiten(pdf).size(), 1u);
    auto nachher = ueberall();
    if (weg.eigeneDatei)
        EXPECT_TRUE(nachher[2].removeOne(QString::fromUtf8(weg.eigeneDatei)));
    EXPECT_EQ(nachher, vorher);
}

INSTANTIATE_TEST_SUITE_P(JederDruckweg, OhneDrucker, ::testing::ValuesIn(kWege),
                         [](const ::testing::TestParamInfo<Weg>& i) { return std::string(i.param.name); });
