// The transfer form's print command: the two form layouts on the recording
// printer, the account log and the payer history.
#include "printing/ueberweisung_fixture.h"
#include "common/fehler.h"
#include "common/listen.h"
#include "common/programm.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "platform/printer.h"
#include "printing/ueberweisung.h"
#include "support/oeffner.h"
#include "support/grenzen.h"
#include "support/pdftext.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

struct Stelle {
    QString text;
    double x, y;
};

class UeberweisungDruck : public UeberweisungTest {
protected:
    // A complete transfer; margins in millimetres.
    std::unique_ptr<Überweisung> formular(int form, int links, int oben, bool datum = true)
    {
        return formular(QString::number(form), links, oben, datum);
    }
    std::unique_ptr<Überweisung> formular(const QString& form, int links, int oben, bool datum = true)
    {
        setzen("_BankForm", form);
        setzen("_KontoRandLinks", QString::number(links));
        setzen("_KontoRandOben", QString::number(oben));
        setzen("_DruckeDatum", datum ? QStringLiteral("1") : QStringLiteral("0"));
        auto f = std::make_unique<Überweisung>(m.get());
        f->TxtEmpfängerName->setText(QStringLiteral("Hans Meier"));
        f->TxtEmpfängerKontoNr->setText(QStringLiteral("123456"));
        f->TxtEmpfängerBLZ->setText(QStringLiteral("37050198"));
        f->TxtEmpfängerBank->setText(QStringLiteral("Sparkasse"));
        f->TxtWährung->setEditText(QStringLiteral("EUR"));
        f->TxtBetrag->setText(QStringLiteral("12,50"));
        f->TxtVerwendung1->setText(QStringLiteral("Miete Mai"));
        f->TxtVerwendung2->setText(QStringLiteral("Wohnung 3"));
        f->TxtAuftraggeberName->setEditText(QStringLiteral("Anna Alt"));
        f->TxtAuftraggeberKontoNr->setEditText(QStringLiteral("4711"));
        f->TxtAuftraggeberBLZ->setEditText(QStringLiteral("10010010"));
        f->TxtAuftraggeberBank->setEditText(QStringLiteral("Postbank"));
        return f;
    }
    // The visible texts with their places, in printing order.
    std::vector<Stelle> gedruckt() const
    {
        std::vector<Stelle> s;
        for (const auto& t : druck.sichtbar())
            s.push_back({t.text, t.x, t.y});
        return s;
    }
    static void vergleichen(const std::vector<Stelle>& ist, const std::vector<Stelle>& soll)
    {
        ASSERT_EQ(ist.size(), soll.size());
        for (size_t i = 0; i < soll.size(); ++i) {
            EXPECT_EQ(ist[i].text, soll[i].text) << i;
            EXPECT_NEAR(ist[i].x, soll[i].x, 1e-9) << soll[i].text.toStdString();
            EXPECT_NEAR(ist[i].y, soll[i].y, 1e-9) << soll[i].text.toStdString();
        }
    }
    QString log(const QString& name) const { return plat::fromAnsi(lesen(prog(name))); }
};

} // namespace

TEST_F(UeberweisungDruck, ClassicFormValuesAtTheirPlaces)
{
    auto f = formular(0, 12, 20);
    f->mnuDrucken_Click();
    // Every place lies the margins (1.2 cm, 2.0 cm) inside the printable area.
    vergleichen(gedruckt(), {
                                {"12.12.26", 6.3 + 1.2, -1.5 + 2.0},
                                {"Hans Meier", 1.2, 2.0},
                                {"123456", 1.2, 0.9 + 2.0},
                                {"37050198", 9.5 + 1.2, 0.9 + 2.0},
                                {"Sparkasse", 1.2, 1.8 + 2.0},
                                {"EUR", 5.6 + 1.2, 2.5 + 2.0},
                                {"12,50", 7.6 + 1.2, 2.5 + 2.0},
                                {"Miete Mai", 1.2, 3.4 + 2.0},
                                {"Wohnung 3", 1.2, 4.2 + 2.0},
                                {"Anna Alt", 1.2, 5.1 + 2.0},
                                {"4711", 1.2, 5.99 + 2.0},
                            });
    for (const auto& t : druck.sichtbar()) {
        EXPECT_EQ(t.schrift.family(), f->ComboSchrift->currentText());
        EXPECT_EQ(t.schrift.pointSizeF(), 13);
        EXPECT_TRUE(t.schrift.bold());
        EXPECT_FALSE(t.schrift.italic());
    }
    EXPECT_EQ(druck.seiten, 1);
    EXPECT_EQ(druck.beendeteJobs, 1);
    EXPECT_TRUE(druck.linien.empty());
}

// The whole road on the Qt printer: with the stored default font the form
// comes out in the fixed-width stand-in of Courier New, and "Nr." as typed.
TEST_F(UeberweisungDruck, FormInAPdfIsFixedWidthAndAsTyped)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    const QString pdf = prog(QStringLiteral("ueberweisung.pdf"));
    {
        testing_rz::PdfDruck pdfDruck(pdf, druck);
        auto f = formular(0, 0, 0, false);
        EXPECT_EQ(f->ComboSchrift->currentText(), QStringLiteral("Courier New"));
        f->TxtVerwendung1->setText(QStringLiteral("Rechnung Nr. 4711"));
        f->mnuDrucken_Click();
    }

    const auto woerter = testing_rz::pdfWoerter(pdf);
    const auto breite = [&](const QString& w) {
        const auto it = std::find_if(woerter.begin(), woerter.end(), [&](const auto& x) { return x.text == w; });
        return it == woerter.end() ? -1.0 : it->xMax - it->xMin;
    };
    EXPECT_GT(breite(QStringLiteral("Nr.")), 0) << "\"Nr.\" not printed as typed";
    // Fixed width: eight letters take twice the room of four digits.
    ASSERT_GT(breite(QStringLiteral("4711")), 0);
    EXPECT_NEAR(breite(QStringLiteral("Rechnung")), 2 * breite(QStringLiteral("4711")), 0.5);
    const QStringList schriften = testing_rz::pdfSchriften(pdf);
    EXPECT_TRUE(schriften.contains(QStringLiteral("LiberationMono-Bold")))
        << schriften.join(QLatin1Char(' ')).toStdString() << " (fonts-liberation2 missing? run scripts/setup)";
}

TEST_F(UeberweisungDruck, ClassicFormLeavesOutWhatIsNotThere)
{
    auto f = formular(0, 0, 0, false);
    f->TxtWährung->setEditText(QString());
    f->TxtBetrag->setText(QStringLiteral("0,00"));
    f->TxtEmpfängerBank->setText(QString());
    f->mnuDrucken_Click();
    // No date, currency, amount or bank; the others keep their places, and
    // with margins of 0 the payee's name is at the corner.
    vergleichen(gedruckt(), {
                                {"Hans Meier", 0, 0},
                                {"123456", 0, 0.9},
                                {"37050198", 9.5, 0.9},
                                {"Miete Mai", 0, 3.4},
                                {"Wohnung 3", 0, 4.2},
                                {"Anna Alt", 0, 5.1},
                                {"4711", 0, 5.99},
                            });
    EXPECT_EQ(f->TxtBetrag->text(), QStringLiteral("0,00"));
}

TEST_F(UeberweisungDruck, LaserSheetTwoFormsAndTheReceipt)
{
    auto f = formular(1, 20, 10);
    f->mnuDrucken_Click();
    // The margins count twice: in the scale (2.0, 1.0) and in each form's
    // origin (x0 = 2.0 - 1.5, y0 = 1.0 + 8.5 - 1.9 and 1.0 + 19.1 - 1.9).
    const double x = 2.0 + 0.5;
    std::vector<Stelle> soll;
    for (const double y : {1.0 + 7.6, 1.0 + 18.2}) {
        if (y > 10)
            soll.push_back({"12.12.2026", x + 8.4, y + 0.9});
        const std::vector<Stelle> form = {
            {"Postbank", x + 0.7, y + 0.9},    {"10010010", x + 5.7, y + 0.9},  {"Hans Meier", x + 0.9, y + 2.2},
            {"123456", x + 1, y + 3.1},        {"37050198", x + 10.5, y + 3.1}, {"Sparkasse", x + 0.9, y + 3.9},
            {"EUR", x + 6.5, y + 4.75},        {"12,50", x + 8.5, y + 4.75},    {"Miete Mai", x + 0.9, y + 5.6},
            {"Wohnung 3", x + 0.9, y + 6.45},  {"Anna Alt", x + 0.9, y + 7.3},  {"4711", x + 0.9, y + 8.15},
            {"12,50", x + 6.5, y + 8.15},
        };
        soll.insert(soll.end(), form.begin(), form.end());
        if (y > 10)
            continue;
        // The receipt: one line of the 8-point font (0.5 cm on this printer)
        // per entry, empty ones included.
        const std::pair<int, const char*> quittung[] = {
            {1, "Auftraggeber"},        {3, "Anna Alt"},          {4, "KontoNr: 4711"},
            {5, "BLZ    : 10010010"},   {8, "Empfänger"},         {10, "Hans Meier"},
            {11, "KontoNr: 123456"},    {12, "BLZ    : 37050198"}, {13, "Betrag : 12,50 EUR"},
            {16, "Miete Mai"},          {17, "Wohnung 3"},        {20, "Datum  : 12.12.2026"},
        };
        for (const auto& [zeile, text] : quittung)
            soll.push_back({QString::fromUtf8(text), x + 15.3, y + 0.9 + (zeile - 1) * 0.5});
    }
    vergleichen(gedruckt(), soll);

    for (const auto& t : druck.sichtbar()) {
        const bool quittung = t.x > x + 15;
        EXPECT_EQ(t.schrift.pointSizeF(), quittung ? 8 : 13) << t.text.toStdString();
        EXPECT_EQ(t.schrift.bold(), t.text == QStringLiteral("Auftraggeber") || t.text == QStringLiteral("Empfänger"))
            << t.text.toStdString();
        EXPECT_FALSE(t.schrift.italic());
        EXPECT_EQ(t.schrift.family(), f->ComboSchrift->currentText());
    }
    // A small cross at (x0 + 15, y0) per form.
    ASSERT_EQ(druck.linien.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const double y = i == 0 ? 8.6 : 19.2;
        const auto& waag = druck.linien[2 * i];
        const auto& senk = druck.linien[2 * i + 1];
        EXPECT_NEAR(waag.x1, x + 14.8, 1e-9);
        EXPECT_NEAR(waag.x2, x + 15.2, 1e-9);
        EXPECT_NEAR(waag.y1, y, 1e-9);
        EXPECT_NEAR(waag.y2, y, 1e-9);
        EXPECT_NEAR(senk.x1, x + 15, 1e-9);
        EXPECT_NEAR(senk.x2, x + 15, 1e-9);
        EXPECT_NEAR(senk.y1, y - 0.2, 1e-9);
        EXPECT_NEAR(senk.y2, y + 0.2, 1e-9);
        EXPECT_FALSE(waag.rahmen);
    }
    EXPECT_EQ(druck.seiten, 1);
    EXPECT_EQ(druck.beendeteJobs, 1);
}

TEST_F(UeberweisungDruck, LaserSheetWithoutAmountOrDate)
{
    auto f = formular(1, 4, 0, false);
    f->TxtBetrag->setText(QString());
    f->mnuDrucken_Click();
    QStringList texte;
    for (const auto& t : druck.sichtbar())
        texte << t.text;
    EXPECT_FALSE(texte.contains(QStringLiteral("12.12.2026")));
    EXPECT_EQ(texte.count(QStringLiteral("EUR")), 2);
    // The receipt keeps its amount line, empty but for the currency, and
    // its date line.
    EXPECT_TRUE(texte.contains(QStringLiteral("Betrag :  EUR")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Datum  : 12.12.2026")));
    // 4 mm are just enough to have the payer's bank on the paper.
    EXPECT_NEAR(druck.sichtbar().front().x, 0, 1e-9);
}

TEST_F(UeberweisungDruck, EachPrintAppendsToTheAccountLog)
{
    // The amount gets its final form before it is logged.
    auto f = formular(0, 0, 0);
    f->TxtBetrag->setText(QStringLiteral("10+2,5"));
    f->TxtAuftraggeberKontoNr->setEditText(QStringLiteral("12 345.6"));
    EXPECT_EQ(f->KontenLog(), prog(QStringLiteral("Konto_12_345_6.Log")));
    f->mnuDrucken_Click();
    EXPECT_EQ(f->TxtBetrag->text(), QStringLiteral("12,50"));
    EXPECT_EQ(druck.beendeteJobs, 1);

    const QString eintrag = QStringLiteral("\r\n") + QString(79, QLatin1Char('-')) + QStringLiteral(
        "\r\n\r\n"
        "Wann: 12.12.2026 10:30, Samstag\r\n"
        "Von:  Anna Alt, Konto: 12 345.6, BLZ: 10010010\r\n"
        "DM:   12,50\r\n"
        "An:   Hans Meier, Konto: 123456, BLZ: 37050198\r\n"
        "Bem:  Miete Mai\r\n"
        "      Wohnung 3\r\n");
    EXPECT_EQ(log(QStringLiteral("Konto_12_345_6.Log")), eintrag);

    // The next print adds to it; an empty amount is not logged, and the
    // values are logged untrimmed.
    f->TxtBetrag->clear();
    f->TxtVerwendung2->setText(QStringLiteral(" Rest "));
    plat::uhrVorstellen(60 * 1000);
    f->mnuDrucken_Click();
    QString zweiter = eintrag;
    zweiter.replace(QStringLiteral("10:30"), QStringLiteral("10:31"));
    zweiter.replace(QStringLiteral("DM:   12,50"), QStringLiteral("DM:   "));
    zweiter.replace(QStringLiteral("      Wohnung 3"), QStringLiteral("       Rest "));
    EXPECT_EQ(log(QStringLiteral("Konto_12_345_6.Log")), eintrag + zweiter);
}

TEST_F(UeberweisungDruck, LogFileNames)
{
    auto f = formular(2, 0, 0);
    const std::pair<const char*, const char*> faelle[] = {
        {"", "Konto_.Log"},
        {"12 345.6", "Konto_12_345_6.Log"},
        {"a?b*c,d;e:f\\g/h", "Konto_a_b_c_d_e_f_g_h.Log"},
        {"DE44 5001", "Konto_DE44_5001.Log"},
    };
    for (const auto& [konto, datei] : faelle) {
        f->TxtAuftraggeberKontoNr->setEditText(QString::fromUtf8(konto));
        EXPECT_EQ(f->KontenLog(), prog(QString::fromUtf8(datei))) << konto;
    }
    // Also in read-only mode the log is written.
    NurLesen = 1;
    f->TxtAuftraggeberKontoNr->setEditText(QString());
    f->mnuDrucken_Click();
    NurLesen = 0;
    EXPECT_TRUE(log(QStringLiteral("Konto_.Log")).contains(QStringLiteral("Von:  Anna Alt, Konto: , BLZ: 10010010")));
}

TEST_F(UeberweisungDruck, PayerListsRememberTheLastTen)
{
    auto f = formular(2, 0, 0);
    for (int i = 1; i <= 10; ++i)
        Liste(f->TxtAuftraggeberName)->hinzufuegen(QStringLiteral("Name %1").arg(i));
    Liste(f->TxtAuftraggeberBank)->hinzufuegen(QStringLiteral("POSTBANK"));
    Liste(f->TxtAuftraggeberBank)->hinzufuegen(QStringLiteral("Volksbank"));
    f->TxtAuftraggeberName->setEditText(QStringLiteral("name 3"));
    f->mnuDrucken_Click();
    // The current text first, then the first nine earlier ones without it:
    // the tenth is dropped although the list was only shortened by one.
    QStringList namen = {"name 3", "Name 1", "Name 2", "Name 4", "Name 5", "Name 6", "Name 7", "Name 8", "Name 9"};
    EXPECT_EQ(eintraege(f->TxtAuftraggeberName), namen);
    EXPECT_EQ(f->TxtAuftraggeberName->currentText(), QStringLiteral("name 3"));
    EXPECT_EQ(eintraege(f->TxtAuftraggeberBank), (QStringList{"Postbank", "Volksbank"}));
    EXPECT_EQ(eintraege(f->TxtAuftraggeberKontoNr), QStringList{"4711"});
    EXPECT_EQ(eintraege(f->TxtAuftraggeberBLZ), QStringList{"10010010"});
    // The same payer again stays once, at the top.
    f->mnuDrucken_Click();
    EXPECT_EQ(eintraege(f->TxtAuftraggeberName), namen);
    EXPECT_EQ(eintraege(f->TxtAuftraggeberKontoNr), QStringList{"4711"});
    // They reach the settings only when these are stored.
    EXPECT_EQ(wert(QStringLiteral("User_Anna_AllKontoNr")), QStringLiteral("<fehlt>"));
}

TEST_F(UeberweisungDruck, LeavingThroughTheErrorReportKeepsTheLogEntry)
{
    auto f = formular(0, 0, 0);
    druck.stoerung = [](const QString& was) {
        if (was == QStringLiteral("Text"))
            throw plat::RtError(482);
    };
    skript.meldung(3);
    f->mnuDrucken_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("Es ist ein Fehler aufgetreten.")))
        << skript.meldungen()[0].toStdString();
    EXPECT_TRUE(druck.sichtbar().empty());
    EXPECT_EQ(druck.beendeteJobs, 0);
    EXPECT_TRUE(log(QStringLiteral("Konto_4711.Log")).contains(QStringLiteral("DM:   12,50")));
    EXPECT_EQ(eintraege(f->TxtAuftraggeberName), QStringList{"Anna Alt"});
}

// Without a printer no form can be printed, so no log entry claims one:
// the printer error is told once, whatever the answer, and the log stays
// as it was; once a PDF file is chosen, the print logs and writes it.
TEST_F(UeberweisungDruck, WithoutAPrinterNothingIsLoggedWhateverTheAnswer)
{
    plat::QtDrucker qt;
    ASSERT_FALSE(qt.eingerichtet());
    plat::setDrucker(&qt);
    auto f = formular(0, 0, 0);
    for (int antwort : {plat::vbIgnore, plat::vbAbort}) {
        skript.leeren();
        skript.meldung(antwort);
        f->mnuDrucken_Click();
        ASSERT_EQ(skript.meldungen().size(), 1);
        EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Es ist kein Drucker eingerichtet (482).")))
            << skript.meldungen()[0].toStdString();
        EXPECT_EQ(skript.gezeigt()[0].stil & 0x300, plat::vbDefaultButton1);
        EXPECT_FALSE(QFile::exists(prog(QStringLiteral("Konto_4711.Log"))));
        EXPECT_FALSE(qt.docOffen());
    }
    skript.leeren();
    const QString pdf = prog(QStringLiteral("formular.pdf"));
    qt.setPdfDatei(pdf);
    f->mnuDrucken_Click();
    EXPECT_TRUE(skript.gezeigt().empty());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(log(QStringLiteral("Konto_4711.Log")).contains(QStringLiteral("DM:   12,50")));
    plat::setDrucker(&druck);
}

TEST_F(UeberweisungDruck, RetryPrintsTheFailedValueOnce)
{
    auto f = formular(1, 20, 10);
    int fehler = 1;
    druck.stoerung = [&fehler](const QString& was) {
        if (was == QStringLiteral("Text") && fehler-- > 0)
            throw plat::RtError(482);
    };
    skript.meldung(4);
    f->mnuDrucken_Click();
    EXPECT_EQ(skript.meldungen().size(), 1);
    const auto texte = druck.sichtbar();
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.front().text, QStringLiteral("Postbank"));
    EXPECT_EQ(std::count_if(texte.begin(), texte.end(), [](const auto& t) { return t.text == QStringLiteral("Postbank"); }), 2);
    EXPECT_EQ(druck.beendeteJobs, 1);
}

TEST_F(UeberweisungDruck, ALogThatTheDiskRefusesIsToldAndKeepsItsEntries)
{
    // A real failing write: the disk takes fewer bytes than the new entry.
    const QByteArray alt = QByteArray("frühere Buchung\r\n").repeated(400);
    schreiben(prog(QStringLiteral("Konto_4711.Log")), alt);
    auto f = formular(0, 0, 0);
    struct Fall {
        int antwort;
        int gedruckt;
    };
    // Ignore prints all the same, Abort prints nothing.
    for (const Fall& fall : {Fall{plat::vbIgnore, 1}, Fall{plat::vbAbort, 0}}) {
        skript.leeren();
        druck.beendeteJobs = 0;
        skript.meldung(fall.antwort);
        {
            testing_rz::DateiGroessenGrenze grenze(rlim_t(alt.size() + 100));
            f->mnuDrucken_Click();
        }
        ASSERT_EQ(skript.meldungen().size(), 1);
        EXPECT_TRUE(skript.meldungen()[0].startsWith(
            QStringLiteral("Es ist ein Fehler beim Schreiben des Kontoprotokolls aufgetreten.")));
        EXPECT_TRUE(skript.meldungen()[0].contains(QStringLiteral("Datenträger voll (61)")));
        EXPECT_EQ(lesen(prog(QStringLiteral("Konto_4711.Log"))), alt);
        EXPECT_EQ(druck.beendeteJobs, fall.gedruckt);
    }
}

TEST_F(UeberweisungDruck, CtrlPPrintsAndCtrlEOpensTheLog)
{
    auto f = formular(0, 0, 0);
    const QString editor = prog(QStringLiteral("kate"));
    schreiben(editor, "");
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("PrgTxtEdit"), editor);
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->TxtVerwendung1->setFocus();
    // No log yet: nothing opens.
    QTest::keyClick(f->TxtVerwendung1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(prozesse.ereignisse.isEmpty());
    QTest::keyClick(f->TxtVerwendung1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(druck.beendeteJobs, 1);
    QTest::keyClick(f->TxtVerwendung1, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(prozesse.ereignisse.size(), 1);
    EXPECT_TRUE(prozesse.ereignisse[0].startsWith(
        QStringLiteral("start %1 [%2] in ").arg(editor, prog(QStringLiteral("Konto_4711.Log")))))
        << prozesse.ereignisse[0].toStdString();
    // The log of the account now in the field, not of the one printed.
    f->TxtAuftraggeberKontoNr->setEditText(QStringLiteral("999"));
    f->mnuProtokoll_Click();
    EXPECT_EQ(prozesse.ereignisse.size(), 1);
}

TEST_F(UeberweisungDruck, WithoutAnEditorOfItsOwnTheDesktopShowsTheLog)
{
    auto f = formular(2, 0, 0);
    f->mnuDrucken_Click();
    f->mnuProtokoll_Click();
    EXPECT_EQ(prozesse.ereignisse, QStringList{QStringLiteral("öffne ") + prog(QStringLiteral("Konto_4711.Log"))});
    // A configured editor that is not there is reported.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("PrgTxtEdit"), prog(QStringLiteral("fehlt")));
    skript.meldung(3);
    f->mnuProtokoll_Click();
    ASSERT_EQ(skript.meldungen().size(), 1);
    EXPECT_TRUE(skript.meldungen()[0].startsWith(QStringLiteral("Es ist ein Fehler beim Starten des Programms aufgetreten.")));
}

// On a desktop without an opener, the log's name and the missing opener
// are told.
TEST_F(UeberweisungDruck, TheLogOnADesktopWithoutAnOpenerIsTold)
{
    auto f = formular(2, 0, 0);
    f->mnuDrucken_Click();
    testing_rz::DesktopOhneOeffner desktop;
    skript.meldung(plat::vbOK);
    f->mnuProtokoll_Click();
    ASSERT_EQ(skript.meldungen().size(), 1u);
    EXPECT_EQ(skript.meldungen()[0], QStringLiteral("»") + prog(QStringLiteral("Konto_4711.Log"))
                                         + QStringLiteral("« konnte nicht geöffnet werden.\r\n\r\nAuf diesem Desktop ist "
                                                          "kein Programm eingerichtet, das Adressen und Dateien öffnet: "
                                                          "»xdg-open« ist nicht installiert."));
}

// An amount below 1, typed as the user types it, printed into PDFs as "Print
// to file" does: on both forms, on the receipt with the chosen currency, and
// in the log.
TEST_F(UeberweisungDruck, AnAmountBelowOneAndTheCurrencyReachEveryFormAndTheLog)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    // Form kind, how often the amount and the currency are on the sheet.
    const struct { int form; const char* datei; int betraege; int waehrungen; } faelle[] = {
        {0, "klassisch.pdf", 1, 1},
        {1, "laser.pdf", 5, 3}, // twice on each form, once on the receipt
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        const QString pdf = prog(QString::fromUtf8(fall.datei));
        {
            testing_rz::PdfDruck pdfDruck(pdf, druck);
            auto f = formular(fall.form, 20, 10);
            f->TxtBetrag->clear();
            f->show();
            QApplication::setActiveWindow(f.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
            f->TxtBetrag->setFocus();
            QTest::keyClicks(f->TxtBetrag, QStringLiteral("0.50"));
            f->befDrucken->click();
            EXPECT_EQ(f->TxtBetrag->text(), QStringLiteral("0,50"));
            EXPECT_TRUE(skript.gezeigt().empty());
        }
        const QStringList woerter = testing_rz::pdfTexte(testing_rz::pdfWoerter(pdf));
        EXPECT_EQ(woerter.count(QStringLiteral("0,50")), fall.betraege) << woerter.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(woerter.count(QStringLiteral("EUR")), fall.waehrungen) << woerter.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(woerter.contains(QStringLiteral("DM")));
        const QStringList eintraege = log(QStringLiteral("Konto_4711.Log")).split(QString(79, QLatin1Char('-')));
        EXPECT_TRUE(eintraege.last().contains(QStringLiteral("\r\nDM:   0,50\r\n"))) << eintraege.last().toStdString();
    }
}

// Amounts typed as a user types them and printed with the print button into
// a real PDF: a thousands point is read as one, on every form and in the
// log; a text that is no amount the form can take is refused in German,
// and neither printed nor logged (no PDF, no log entry).
TEST_F(UeberweisungDruck, OnlyPlainAmountsInTheFormsRangeArePrintedAndLogged)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    const struct {
        QString getippt;
        const char* gedruckt; // nullptr: refused
    } faelle[] = {
        {QStringLiteral("1.000,00"), "1000,00"},
        {QStringLiteral("1.000,50+1"), "1001,50"},
        {QStringLiteral("999999999,99"), "999999999,99"},
        {QStringLiteral("1e999"), nullptr},
        {QStringLiteral("1e308"), nullptr},
        {QStringLiteral("-5"), nullptr},
        {QString(12, QLatin1Char('9')), nullptr}, // all of the field's twelve places
        {QStringLiteral("1,000,00"), nullptr},
    };
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt.left(20).toStdString());
        const QString pdf = prog(QStringLiteral("betrag%1.pdf").arg(++nummer));
        const QString logVorher = log(QStringLiteral("Konto_4711.Log"));
        skript.leeren();
        {
            testing_rz::PdfDruck pdfDruck(pdf, druck);
            auto f = formular(1, 0, 0);
            f->TxtBetrag->clear();
            f->show();
            QApplication::setActiveWindow(f.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
            f->TxtBetrag->setFocus();
            QTest::keyClicks(f->TxtBetrag, fall.getippt);
            if (!fall.gedruckt)
                skript.meldung(plat::vbOK);
            QTest::keyClick(f->TxtBetrag, Qt::Key_P, Qt::ControlModifier);
        }
        const QString logJetzt = log(QStringLiteral("Konto_4711.Log"));
        if (fall.gedruckt) {
            EXPECT_TRUE(skript.gezeigt().empty());
            const QStringList woerter = testing_rz::pdfTexte(testing_rz::pdfWoerter(pdf));
            EXPECT_EQ(woerter.count(QString::fromUtf8(fall.gedruckt)), 5) << woerter.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(logJetzt.mid(logVorher.size()).count(QStringLiteral("\r\nDM:   %1\r\n").arg(QString::fromUtf8(fall.gedruckt))), 1)
                << logJetzt.toStdString();
        } else {
            ASSERT_EQ(skript.meldungen().size(), 1);
            EXPECT_TRUE(skript.meldungen()[0].endsWith(QStringLiteral("« ist kein Betrag, den das Formular drucken kann.\r\n\r\n"
                                                                      "Bitte geben Sie einen Betrag von 0,00 bis 999.999.999,99 "
                                                                      "ein, zum Beispiel 1.000,00 oder 12,50+7,50.")))
                << skript.meldungen()[0].toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_EQ(logJetzt, logVorher);
        }
    }
}

// A stored form kind that is neither form: the laser form is chosen and
// printed, and the one log entry stands for it.
TEST_F(UeberweisungDruck, AStoredKindOfNeitherFormPrintsTheLaserForm)
{
    for (const char* art : {"2", "1.5", "-1", "3"}) {
        SCOPED_TRACE(art);
        QFile::remove(prog(QStringLiteral("Konto_4711.Log")));
        druck.texte.clear();
        druck.beendeteJobs = 0;
        auto f = formular(QString::fromUtf8(art), 20, 10);
        EXPECT_TRUE(f->optFormular[1]->isChecked());
        EXPECT_FALSE(f->optFormular[0]->isChecked());
        f->mnuDrucken_Click();
        EXPECT_EQ(druck.beendeteJobs, 1);
        QStringList texte;
        for (const auto& t : druck.sichtbar())
            texte << t.text;
        EXPECT_EQ(texte.count(QStringLiteral("Hans Meier")), 3) << "two forms and the receipt";
        EXPECT_TRUE(texte.contains(QStringLiteral("Betrag : 12,50 EUR")));
        EXPECT_EQ(log(QStringLiteral("Konto_4711.Log")).count(QStringLiteral("Wann: ")), 1);
    }
}
