#pragma once
// Every print path of the windows, each opened and printed as the user does
// it, on the program's real Qt printer: the main window on two cards (the
// first selected), the windows its commands open as the program installs
// them, the masks and the envelope's log in the program folder, and a home
// and a working folder of the test's own, so that anything written there is
// seen. The tests without a printer and those through a CUPS server share
// it; each derives its fixture from DruckwegTest.
#include "addressbook/fensterkanal.h"
#include "druckfenster_fixture.h"
#include "printing/listendruck.h"
#include "printing/ueberweisung.h"
#include "printing/umschlag.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace druckwege {

// The names in a folder, hidden ones included.
inline QStringList inhalt(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class DruckwegTest;

// A print path as the user takes it: the command of the main window that
// opens its window, what prints there, and the window's own printer setup
// (none where the window prints as it opens: the main window's is used).
struct Weg {
    const char* name;
    void (*oeffnen)(DruckwegTest&);
    void (*drucken)(DruckwegTest&, QDialog&);
    void (*einrichten)(QDialog&);
    // What the program folder gains at a print that goes to a printer or a
    // chosen PDF besides: the transfer form's account log, written before
    // the form is printed (and only when there is a printer to print it).
    const char* eigeneDatei;
    // The list asks before each page whether to print it (answered OK).
    bool seitenfrage;
    // Texts of the selected card that the printed page shows ("|" between
    // them): the path printed that card.
    const char* gedruckt;
};

inline void PrintTo(const Weg& weg, std::ostream* aus)
{
    *aus << weg.name;
}

// The page questions of the list and the other boxes shown.
inline std::pair<int, std::vector<testing_rz::Gezeigt>> aufteilen(const std::vector<testing_rz::Gezeigt>& gezeigt)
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

class DruckwegTest : public DruckFensterTest, public ::testing::WithParamInterface<Weg> {
protected:
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // What the machine must offer first (a test may skip here); the
        // program's printer is made after it, as at a start.
        vorDemDrucker();
        if (IsSkipped() || HasFatalFailure())
            return;
        qt = std::make_unique<plat::QtDrucker>();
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
    virtual void vorDemDrucker() {}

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
    // A printer as the program has it at its start: none chosen.
    void neuerDrucker()
    {
        plat::setDrucker(&druck);
        qt = std::make_unique<plat::QtDrucker>();
        plat::setDrucker(qt.get());
    }
    QString umschlagLog() const { return prog(QStringLiteral("Umschlag.log")); }
    static constexpr const char* kLogAnfang = "Logbuch\r\n";

    // Where anything could be written: the working folder, the home folder
    // and the program folder.
    std::vector<QStringList> ueberall() const
    {
        return {inhalt(arbeit.path()), inhalt(heim.path()), inhalt(ProgrammOrdner)};
    }

    std::unique_ptr<plat::QtDrucker> qt;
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
inline void ueberweisungDrucken(QDialog& f, int formular)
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

inline void listeEinrichten(QDialog& f)
{
    if (auto* l = als<Listendruck>(f))
        QTest::mouseClick(l->BefDruckereinrichtung, Qt::LeftButton);
}

inline void ueberweisungEinrichten(QDialog& f)
{
    if (auto* w = als<Überweisung>(f))
        w->mnuDruckerEinrichten->trigger();
}

inline const Weg kWege[] = {
    {"Liste", [](DruckwegTest& t) { t.taste(Qt::Key_P); },
     [](DruckwegTest&, QDialog& f) {
         if (auto* l = als<Listendruck>(f))
             QTest::mouseClick(l->BefOk, Qt::LeftButton);
     },
     listeEinrichten, nullptr, false, "Müller|Hauptstraße 1|Berlin"},
    {"ListeMitSeitenfrage", [](DruckwegTest& t) { t.taste(Qt::Key_P); },
     [](DruckwegTest&, QDialog& f) {
         auto* l = als<Listendruck>(f);
         if (!l)
             return;
         l->ODruckenWaitForPage->setChecked(true);
         QTest::mouseClick(l->BefOk, Qt::LeftButton);
     },
     listeEinrichten, nullptr, true, "Müller|Hauptstraße 1|Berlin"},
    {"Personenbogen", [](DruckwegTest& t) { t.haupt().Befehl(QStringLiteral("mnuPrnPersBogen"))->trigger(); },
     [](DruckwegTest& t, QDialog& f) {
         // The window prints by its timer: a message, or hidden once printed.
         const size_t vorher = t.dialoge().gezeigt().size();
         EXPECT_TRUE(QTest::qWaitFor([&] { return t.dialoge().gezeigt().size() > vorher || !f.isVisible(); }, 5000));
     },
     nullptr, nullptr, false, "Müller|Hauptstraße 1|Berlin"},
    {"Laserformular", [](DruckwegTest& t) { t.taste(Qt::Key_M); },
     [](DruckwegTest&, QDialog& f) { ueberweisungDrucken(f, 1); }, ueberweisungEinrichten, "Konto_4711.Log", false,
     "Müller|123456|37050198|12,50|Anna Alt|4711"},
    {"Klassisch", [](DruckwegTest& t) { t.taste(Qt::Key_M); },
     [](DruckwegTest&, QDialog& f) { ueberweisungDrucken(f, 0); }, ueberweisungEinrichten, "Konto_4711.Log", false,
     "Müller|123456|37050198|12,50|Anna Alt|4711"},
    {"Umschlag", [](DruckwegTest& t) { t.taste(Qt::Key_U); },
     [](DruckwegTest&, QDialog& f) { QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier); },
     [](QDialog& f) {
         if (auto* w = als<Umschlag>(f))
             w->PulDruckerEinrichten->trigger();
     },
     nullptr, false, "Müller|Hauptstraße 1|12345 Berlin"},
};

} // namespace druckwege
