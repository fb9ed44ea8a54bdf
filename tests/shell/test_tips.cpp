// The tip of the day over a tip file of the test's own.
#include "common/ini.h"
#include "support/programm_umgebung.h"
#include "common/programm.h"
#include "platform/zufall.h"
#include "shell/tips.h"
#include "support/umgebung.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {

// tipDatei writes Tips.Inf into the program folder with CRLF lines: the count, an optional history
// and entries Tip0001, Tip0002 and so on. tips can write fewer entries than the count; -1 means
// all of them.
class TipsTest : public testing_rz::ProgrammUmgebung {
protected:
    // A tip file of n tips "Tip i" with the history given.
    void tipDatei(int anzahl, const QString& zuletzt, int tips = -1)
    {
        // For example, tipDatei(3, ".0002.0001") writes Anzahl=3, Zuletzt=.0002.0001 and
        // Tip0001=Tip 1 through Tip0003=Tip 3.
        QByteArray d = "[Tips]\r\nAnzahl=" + QByteArray::number(anzahl) + "\r\n";
        // A null history leaves out the Zuletzt key entirely, while an empty non-null string
        // writes the key with no value.
        if (!zuletzt.isNull())
            d += "Zuletzt=" + zuletzt.toLatin1() + "\r\n";
        for (int i = 1; i <= (tips < 0 ? anzahl : tips); ++i)
            d += QStringLiteral("Tip%1=Tip %2\r\n").arg(i, 4, 10, QLatin1Char('0')).arg(i).toLatin1();
        schreiben(prog(QStringLiteral("Tips.Inf")), d);
    }
    QString zuletzt() const
    {
        return IniLesen(prog(QStringLiteral("Tips.Inf")), QStringLiteral("Tips"), QStringLiteral("Zuletzt"),
                        QStringLiteral("<fehlt>"));
    }
    static QString autoTip() { return IniLesen(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("<fehlt>")); }
    // The random numbers the drawing takes, in order; then 0.
    static void zufall(std::vector<double> werte)
    {
        // The deque sits behind a shared_ptr, so every copy of the lambda pops from the same
        // queue. Once it is empty, each further draw gets 0.0.
        auto rest = std::make_shared<std::deque<double>>(werte.begin(), werte.end());
        plat::setZufall([rest] {
            if (rest->empty())
                return 0.0;
            const double w = rest->front();
            rest->pop_front();
            return w;
        });
    }
};

} // namespace

// The three random values don't matter here: with only tip 3 left outside the history, any of them
// ends on 3.
TEST_F(TipsTest, EinzigerKandidatUndVerlauf)
{
    // N = 3 with tips 2 and 1 in the history: 3 is the only candidate.
    tipDatei(3, QStringLiteral(".0002.0001"));
    zufall({0.0, 0.5, 0.99});
    Tips t;
    EXPECT_EQ(t.tipNummer(), 3);
    EXPECT_EQ(t.bezTip->text(), QStringLiteral("Tip 3."));
    // The new number goes in front and, with three tips, only two entries are kept, so ".0001"
    // falls off.
    EXPECT_EQ(zuletzt(), QStringLiteral(".0003.0002"));
    // Defaults of the question line and the caption.
    EXPECT_EQ(t.bezTip0->text(), QStringLiteral("???"));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Willkommen"));
}

TEST_F(TipsTest, VerlaufLaengeNachAnzahl)
{
    struct Fall {
        int anzahl;
        QString vorher;
        double r;
        QString nachher;
    } const faelle[] = {
        // Twelve tips: ten entries are kept, the eleventh-newest falls off.
        {12, QStringLiteral(".0001.0002.0003.0004.0005.0006.0007.0008.0009.0010"), 11.0 / 11.5,
         QStringLiteral(".0012.0001.0002.0003.0004.0005.0006.0007.0008.0009")},
        // One tip: always tip 1, and the history stays empty.
        {1, QStringLiteral(".0000"), 0.7, QString()},
        {1, QStringLiteral(".0001"), 0.2, QString()},
        // No history yet: the default ".0000" counts as one.
        {4, QString(), 0.0, QStringLiteral(".0001.0000")},
    };
    for (const Fall& f : faelle) {
        tipDatei(f.anzahl, f.vorher);
        zufall({f.r});
        Tips t;
        EXPECT_EQ(zuletzt(), f.nachher) << f.anzahl;
        // Trace for twelve tips: 11/11.5 × (12 − 0.5) = 11, plus 1 gives tip 12, which is not in
        // the history and is taken. For four tips, r = 0 gives tip 1.
        EXPECT_EQ(t.tipNummer(), f.anzahl == 1 ? 1 : int(f.r * (f.anzahl - 0.5)) + 1);
    }
}

TEST_F(TipsTest, NaechsterTipZeigtAlleVorEinerWiederholung)
{
    tipDatei(6, QString());
    // The history kept for six tips excludes every tip already seen, so five more clicks must show
    // the other five.
    Tips t; // random numbers from the real generator
    QSet<int> gesehen{t.tipNummer()};
    for (int i = 0; i < 5; ++i) {
        t.befNext->click();
        gesehen.insert(t.tipNummer());
    }
    EXPECT_EQ(gesehen.size(), 6);
    // 25 characters are five entries of five characters each, so one fewer than the six tips.
    EXPECT_EQ(zuletzt().size(), 25);
}

// Leading and trailing blanks are trimmed, "~" becomes a blank line, "**" a single line break, and
// {url} is replaced. A full stop is added unless the text already ends in "?" or "!".
TEST_F(TipsTest, TextMitAbsaetzenAdresseUndSchlusspunkt)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"  Drücken Sie F1~Dort finden Sie mehr  ", "Drücken Sie F1\r\n\r\nDort finden Sie mehr."},
        {"Schon gewusst?", "Schon gewusst?"},
        {"Neu!", "Neu!"},
        {"Siehe {url}", "Siehe http://www.vevivuru.de."},
        {"Zeile 1**Zeile 2", "Zeile 1\r\nZeile 2."},
    };
    for (const auto& [roh, text] : faelle) {
        schreiben(prog(QStringLiteral("Tips.Inf")),
                  "[Tips]\r\nAnzahl=1\r\nFrage=Schon gewusst?\r\nHeader=Hallo\r\nTip0001=" +
                      QString::fromUtf8(roh).toLatin1() + "\r\n");
        Tips t;
        EXPECT_EQ(t.tipText(), QString::fromUtf8(text));
        // The label shows the same text with "\n" in place of "\r\n".
        EXPECT_EQ(t.bezTip->text(), QString(QString::fromUtf8(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The file's Frage and Header keys take the place of the default question line and
        // caption.
        EXPECT_EQ(t.bezTip0->text(), QStringLiteral("Schon gewusst?"));
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Hallo"));
    }
}

TEST_F(TipsTest, LeereTipsWerdenNichtGezogenUndNach999DrawsTip1)
{
    // Tips 1 and 2 empty: only 3 can come up.
    schreiben(prog(QStringLiteral("Tips.Inf")), "[Tips]\r\nAnzahl=3\r\nTip0003=Drei\r\n");
    zufall({0.1, 0.5, 0.9});
    Tips t;
    EXPECT_EQ(t.tipNummer(), 3);
    // Every candidate is in the history: the drawing gives up and shows tip
    // 1, even though it is empty.
    schreiben(prog(QStringLiteral("Tips.Inf")), "[Tips]\r\nAnzahl=2\r\nZuletzt=.0001.0002\r\nTip0001=Eins\r\nTip0002=Zwei\r\n");
    Tips u;
    EXPECT_EQ(u.tipNummer(), 1);
    EXPECT_EQ(u.tipText(), QStringLiteral("Eins."));
    // With two tips, only one history entry is kept.
    EXPECT_EQ(zuletzt(), QStringLiteral(".0001"));
}

TEST_F(TipsTest, KeineTipsSchaltenDieStartTipsAb)
{
    struct Fall {
        const char* name;
        QByteArray datei; // empty: no file
    } const faelle[] = {
        {"ohne Datei", QByteArray()},
        {"Anzahl 0", "[Tips]\r\nAnzahl=0\r\nTip0001=Eins\r\n"},
        {"Anzahl negativ", "[Tips]\r\nAnzahl=-3\r\nTip0001=Eins\r\n"},
        {"Anzahl zu gross", "[Tips]\r\nAnzahl=40000\r\nTip0001=Eins\r\n"},
        {"Anzahl fehlt", "[Tips]\r\nTip0001=Eins\r\n"},
    };
    for (const Fall& f : faelle) {
        // Each case removes the file first, so no case sees the file of the one before it.
        QFile::remove(prog(QStringLiteral("Tips.Inf")));
        if (!f.datei.isEmpty())
            schreiben(prog(QStringLiteral("Tips.Inf")), f.datei);
        // AutoTip is set to "1" before every case, so the "0" written back by the dialog can be
        // seen.
        IniSchreiben(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"));
        Tips t;
        EXPECT_EQ(t.bezTip0->text(), QStringLiteral("Keine Tips gefunden !")) << f.name;
        EXPECT_EQ(t.bezTip->text(), QString()) << f.name;
        EXPECT_FALSE(t.befNext->isEnabled()) << f.name;
        EXPECT_FALSE(t.strgAutoTip->isChecked()) << f.name;
        EXPECT_EQ(autoTip(), QStringLiteral("0")) << f.name;
    }
}

TEST_F(TipsTest, KontrollkaestchenSchreibtAutoTip)
{
    tipDatei(2, QString());
    {
        // Missing AutoTip means on; ticking the box at opening writes it back.
        Tips t;
        EXPECT_TRUE(t.strgAutoTip->isChecked());
        EXPECT_EQ(autoTip(), QStringLiteral("1"));
        t.strgAutoTip->click();
        // A click on the box writes the new state at once, without closing the dialog.
        EXPECT_EQ(autoTip(), QStringLiteral("0"));
    }
    {
        // Off stays off, and nothing is written at opening.
        Tips t;
        // The "0" written by the first dialog is read as off here.
        EXPECT_FALSE(t.strgAutoTip->isChecked());
        t.strgAutoTip->click();
        EXPECT_EQ(autoTip(), QStringLiteral("1"));
    }
}

TEST_F(TipsTest, SchliessenVersteckt)
{
    tipDatei(2, QString());
    Tips t;
    // The same dialog is reopened on each pass, so none of the three ways may destroy it.
    for (int weg = 0; weg < 3; ++weg) {
        t.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(t.isVisible());
        if (weg == 0)
            t.befAbbrechen->click();
        else if (weg == 1)
            t.reject(); // Esc
        else {
            QCloseEvent e;
            QCoreApplication::sendEvent(&t, &e);
            // The close event is ignored, so the dialog hides instead of closing.
            EXPECT_FALSE(e.isAccepted());
        }
        EXPECT_FALSE(t.isVisible()) << weg;
    }
}

TEST_F(TipsTest, MitgelieferteTipsSindVollstaendig)
{
    const QString daten = testing_rz::programmOrdner();
    ASSERT_TRUE(QFile::copy(daten + QStringLiteral("/Tips.Inf"), prog(QStringLiteral("Tips.Inf"))));
    // The copy is made writable because opening the dialog writes the history back into the file.
    QFile::setPermissions(prog(QStringLiteral("Tips.Inf")), QFile::ReadOwner | QFile::WriteOwner);
    const int anzahl = IniLesen(prog(QStringLiteral("Tips.Inf")), QStringLiteral("Tips"), QStringLiteral("Anzahl")).toInt();
    EXPECT_GE(anzahl, 12);
    Tips t;
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Willkommen bei Ruradizo"));
    QSet<int> gesehen;
    for (int i = 0; i < anzahl; ++i) {
        gesehen.insert(t.tipNummer());
        EXPECT_FALSE(t.tipText().isEmpty());
        EXPECT_FALSE(t.tipText().contains(QStringLiteral("{URL}"), Qt::CaseInsensitive));
        t.befNext->click();
    }
    // Ten history entries keep the last ten shown out of the draw, so the first eleven tips shown
    // are all different, while the twelfth may repeat one.
    EXPECT_GE(gesehen.size(), 11);
}

TEST_F(TipsTest, F1ZeigtDieHilfeZuDenTips)
{
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    tipDatei(1, QString());
    Tips t;
    t.findChild<QAction*>(QStringLiteral("HilfeTaste"))->trigger();
    ASSERT_EQ(hilfe.size(), 1);
    // The single help request ends with the help file's name followed by "|1|1010".
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("Ruradizo.hlp|1|1010"))) << hilfe[0].toStdString();
}

TEST_F(TipsTest, BehaeltSeineGroesse)
{
    tipDatei(3, QString());
    Tips t;
    t.show();
    // Once shown, minimum and maximum size both equal the current size, so the window cannot be
    // resized.
    EXPECT_EQ(t.minimumSize(), t.size());
    EXPECT_EQ(t.maximumSize(), t.size());
}
