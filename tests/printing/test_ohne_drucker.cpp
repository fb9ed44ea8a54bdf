// Printing through the real Qt printer on a machine without a printer queue
// (the tests' main points CUPS at no server): Qt falls back to PDF output
// without a name, which is no printer. Every print path of the windows, each
// opened and printed as the user does it, gives the printer message; every
// answer of the box leaves the job closed, the next job starts afresh, and
// nothing is written anywhere. A PDF file chosen in the printer setup is
// written at its name and nowhere else; one that cannot be written is told
// as the file's failure and written by Wiederholen once it can be.
#include "addressbook/fensterkanal.h"
#include "druckfenster_fixture.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "printing/listendruck.h"
#include "printing/ueberweisung.h"
#include "printing/umschlag.h"
#include "support/pdftext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kKeinDrucker = QStringLiteral("Es ist kein Drucker eingerichtet (482).");
const QString kTipp = QStringLiteral("Tip: Wählen Sie unter »Druckereinrichtung« einen Drucker oder eine PDF-Datei.");

// The names in a folder, hidden ones included.
QStringList inhalt(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class OhneDrucker;

// A print path as the user takes it: the command of the main window that
// opens its window, what prints there, and the window's own printer setup
// (none where the window prints as it opens: the main window's is used).
struct Weg {
    const char* name;
    void (*oeffnen)(OhneDrucker&);
    void (*drucken)(OhneDrucker&, QDialog&);
    void (*einrichten)(QDialog&);
    // What the program folder gains at a print that goes to a chosen PDF
    // besides: the transfer form's account log, written before the form is
    // printed (and only when there is a printer to print it).
    const char* eigeneDatei;
    // The list asks before each page whether to print it (answered OK).
    bool seitenfrage = false;
};

void PrintTo(const Weg& weg, std::ostream* aus)
{
    *aus << weg.name;
}

class OhneDrucker : public DruckFensterTest, public ::testing::WithParamInterface<Weg> {
protected:
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty())
            << "the tests' main points CUPS at no server: this machine must show no queue";
        ASSERT_FALSE(qt->eingerichtet());
        // A home and a working folder of the test's own, so that anything
        // written there is seen.
        ASSERT_TRUE(heim.isValid() && arbeit.isValid() && ausgabe.isValid());
        qputenv("HOME", QFile::encodeName(heim.path()));
        ASSERT_TRUE(QDir::setCurrent(arbeit.path()));

        const QString daten = testing_rz::programmOrdner();
        for (const char* name : {"Liste_Standard.msk", "Personenbogen.msk", "Umschlag.msk"})
            ASSERT_TRUE(QFile::copy(daten + QLatin1Char('/') + QLatin1String(name), prog(QLatin1String(name)))) << name;
        // The envelope's log is set up: a record stands for an envelope
        // printed.
        schreiben(umschlagLog(), kLogAnfang);
        einstellen(QStringLiteral("UmschlagLogbuch"), umschlagLog());
        // The windows the commands open, as the program installs them; the
        // main window sees those installed when it is made.
        ProgrammFenster& f = programmFenster();
        f.Listendruck = ListendruckZeigen;
        f.Personenbogen = PersonenbogenZeigen;
        f.Umschlag = UmschlagZeigen;
        f.mnuPrnÜberweisung = mnuPrnÜberweisung_Click;
        m = std::make_unique<Main>();
        laden({karte({{1, "Müller"}, {2, "Anna"}, {3, "Hauptstraße 1"}, {4, "12345"}, {5, "Berlin"}, {10, "Miete"},
                      {17, "123456"}, {18, "37050198"}, {19, "Sparkasse"}}),
               karte({{1, "Huber"}, {2, "Max"}})});
        m->show();
        ASSERT_TRUE(aktivieren(m.get()));

        plat::setDrucker(qt.get());
    }
    void TearDown() override
    {
        plat::setDrucker(&druck);
        programmFenster() = {};
        QDir::setCurrent(m_arbeitVorher);
        qputenv("HOME", m_heimVorher);
        DruckFensterTest::TearDown();
    }

public:
    // A command key of the main window, where the user presses it.
    void taste(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m.get(), k, Qt::ControlModifier);
    }
    // The window takes the keys, as it does once the user clicked it.
    static bool aktivieren(QWidget* w)
    {
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000);
    }
    Main& haupt() { return *m; }
    testing_rz::Skript& dialoge() { return skript; }

protected:
    // Opens the path's window and runs schritt in it while it is open (it
    // is modal); closes it when it is still there.
    void imFenster(const std::function<void(QDialog&)>& schritt)
    {
        ASSERT_TRUE(aktivieren(m.get()));
        bool offen = false;
        QTimer warten;
        warten.setInterval(5);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!f)
                return;
            warten.stop();
            offen = true;
            if (!aktivieren(f))
                ADD_FAILURE() << "the window never became active";
            schritt(*f);
            if (f->isVisible())
                f->reject();
        });
        warten.start();
        GetParam().oeffnen(*this);
        warten.stop();
        EXPECT_TRUE(offen) << "no window opened";
    }
    // One job of the path: open, print, close.
    void drucken()
    {
        imFenster([&](QDialog& f) { GetParam().drucken(*this, f); });
    }
    // A printer as the program has it at its start: none set up.
    void neuerDrucker()
    {
        plat::setDrucker(&druck);
        qt = std::make_unique<plat::QtDrucker>();
        plat::setDrucker(qt.get());
    }
    // Where anything could be written: the working folder, the home folder
    // and the program folder.
    QString umschlagLog() const { return prog(QStringLiteral("Umschlag.log")); }
    static constexpr const char* kLogAnfang = "Logbuch\r\n";

    std::vector<QStringList> ueberall() const
    {
        return {inhalt(arbeit.path()), inhalt(heim.path()), inhalt(ProgrammOrdner)};
    }

    std::unique_ptr<plat::QtDrucker> qt = std::make_unique<plat::QtDrucker>();
    QTemporaryDir heim, arbeit, ausgabe;

private:
    QByteArray m_heimVorher = qgetenv("HOME");
    QString m_arbeitVorher = QDir::currentPath();
};

// The path's window as what it is.
template <class Fenster>
Fenster* als(QDialog& f)
{
    auto* w = dynamic_cast<Fenster*>(&f);
    if (!w)
        ADD_FAILURE() << "another window: " << f.objectName().toStdString();
    return w;
}

// The transfer form with a complete transfer from account 4711, the form
// kind chosen, printed by Ctrl+P.
void ueberweisungDrucken(OhneDrucker&, QDialog& f, int formular)
{
    auto* u = als<Überweisung>(f);
    if (!u)
        return;
    u->optFormular[formular]->click();
    u->TxtBetrag->setText(QStringLiteral("12,50"));
    u->TxtAuftraggeberName->setEditText(QStringLiteral("Anna Alt"));
    u->TxtAuftraggeberKontoNr->setEditText(QStringLiteral("4711"));
    QTest::keyClick(u, Qt::Key_P, Qt::ControlModifier);
}

void listeEinrichten(QDialog& f)
{
    if (auto* l = als<Listendruck>(f))
        QTest::mouseClick(l->BefDruckereinrichtung, Qt::LeftButton);
}

const Weg kWege[] = {
    {"Liste", [](OhneDrucker& t) { t.taste(Qt::Key_P); },
     [](OhneDrucker&, QDialog& f) {
         if (auto* l = als<Listendruck>(f))
             QTest::mouseClick(l->BefOk, Qt::LeftButton);
     },
     listeEinrichten, nullptr},
    {"ListeMitSeitenfrage", [](OhneDrucker& t) { t.taste(Qt::Key_P); },
     [](OhneDrucker&, QDialog& f) {
         auto* l = als<Listendruck>(f);
         if (!l)
             return;
         l->ODruckenWaitForPage->setChecked(true);
         QTest::mouseClick(l->BefOk, Qt::LeftButton);
     },
     listeEinrichten, nullptr, true},
    {"Personenbogen", [](OhneDrucker& t) { t.haupt().Befehl(QStringLiteral("mnuPrnPersBogen"))->trigger(); },
     [](OhneDrucker& t, QDialog& f) {
         // The window prints by its timer: a message, or hidden once printed.
         const size_t vorher = t.dialoge().gezeigt().size();
         EXPECT_TRUE(QTest::qWaitFor([&] { return t.dialoge().gezeigt().size() > vorher || !f.isVisible(); }, 5000));
     },
     nullptr, nullptr},
    {"Laserformular", [](OhneDrucker& t) { t.taste(Qt::Key_M); },
     [](OhneDrucker& t, QDialog& f) { ueberweisungDrucken(t, f, 1); },
     [](QDialog& f) {
         if (auto* w = als<Überweisung>(f))
             w->mnuDruckerEinrichten->trigger();
     }, "Konto_4711.Log"},
    {"Klassisch", [](OhneDrucker& t) { t.taste(Qt::Key_M); },
     [](OhneDrucker& t, QDialog& f) { ueberweisungDrucken(t, f, 0); },
     [](QDialog& f) {
         if (auto* w = als<Überweisung>(f))
             w->mnuDruckerEinrichten->trigger();
     }, "Konto_4711.Log"},
    {"Umschlag", [](OhneDrucker& t) { t.taste(Qt::Key_U); },
     [](OhneDrucker&, QDialog& f) { QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier); },
     [](QDialog& f) {
         if (auto* w = als<Umschlag>(f))
             w->PulDruckerEinrichten->trigger();
     }, nullptr},
};

} // namespace

namespace {
// The page questions of the list and the other boxes shown.
std::pair<int, std::vector<testing_rz::Gezeigt>> aufteilen(const std::vector<testing_rz::Gezeigt>& gezeigt)
{
    std::pair<int, std::vector<testing_rz::Gezeigt>> r;
    for (const auto& g : gezeigt) {
        if (g.text.startsWith(QStringLiteral("Drucke jetzt Seite 1 ")))
            ++r.first;
        else
            r.second.push_back(g);
    }
    return r;
}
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
