// The options dialog on a main window in its own program folder.
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"
#include "common/schrift.h"
#include "platform/dialogs.h"
#include "platform/farben.h"
#include "shell/setup.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The fixture's helpers talk to the same settings the dialog uses, with empty file and section
// arguments, so a value set with setzen is the one that wert reads back and the one that Setup
// reads when it is constructed.
class SetupTest : public FensterTest {
protected:
    // A missing key comes back as "<fehlt>", so a test can tell an absent key apart from one
    // written as "0" or as an empty value.
    static QString wert(const char* schluessel)
    {
        return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), QStringLiteral("<fehlt>"));
    }
    static void setzen(const char* schluessel, const QString& w)
    {
        IniSchreiben(QString(), QString(), QString::fromUtf8(schluessel), w);
    }
    // The order is fixed to match the keys AuswahlÖffnen, OrtAusPlz, AutoSucheDoppeltenNamen,
    // AutoFormatUCase and AutoFormatTrim, so one vector literal can state all five ticks at once.
    static std::vector<bool> haken(const ::Setup& s)
    {
        return {s.StrgAuswahl->isChecked(), s.StrgOrtPlz->isChecked(), s.StrgAutoNameDoppelt->isChecked(),
                s.strgAutoFormatUcase->isChecked(), s.strgAutoFormatTrim->isChecked()};
    }
};

} // namespace

// With no key stored, only the OrtAusPlz box starts ticked, and Ok writes all five keys into the
// settings file in a fixed order, as "1" or "0".
TEST_F(SetupTest, OhneSchluesselNurOrtAusPlzUndOkSchreibtAlleFuenfInIhrerReihe)
{
    ::Setup s(*m);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(s.SSTab->currentIndex(), 0);
    EXPECT_EQ(s.SSTab->tabText(0), QStringLiteral("Allgemeines"));
    EXPECT_EQ(s.SSTab->tabText(1), QStringLiteral("Schriften"));
    EXPECT_EQ(s.SSTab->tabText(2), QStringLiteral("Externes"));
    EXPECT_EQ(haken(s), (std::vector<bool>{false, true, false, false, false}));
    s.befOk->click();
    EXPECT_FALSE(s.isVisible());
    const QStringList reihe = {QStringLiteral("AuswahlÖffnen"), QStringLiteral("OrtAusPlz"),
                               QStringLiteral("AutoSucheDoppeltenNamen"), QStringLiteral("AutoFormatUCase"),
                               QStringLiteral("AutoFormatTrim")};
    // It starts at -1 so that a key at offset 0 still passes. Each key must lie after the one
    // before it, and a missing key gives indexOf -1, which fails EXPECT_GT.
    qsizetype vorher = -1;
    for (const QString& k : reihe) {
        // The file is read again for each key. Matching "key=" ties each hit to an entry rather
        // than to the name appearing anywhere else in the text.
        const qsizetype p = QString::fromLatin1(lesen(win(QStringLiteral("DUVAZAZ.INI")))).indexOf(k + QLatin1Char('='));
        EXPECT_GT(p, vorher) << k.toStdString();
        vorher = p;
    }
    EXPECT_EQ(wert("OrtAusPlz"), QStringLiteral("1"));
    for (const char* k : {"AuswahlÖffnen", "AutoSucheDoppeltenNamen", "AutoFormatUCase", "AutoFormatTrim"})
        EXPECT_EQ(wert(k), QStringLiteral("0")) << k;
}

// A box is ticked by the number a value starts with. "-1" is nonzero and ticks the box, "abc" has
// no leading number and leaves it clear, "2x" reads as 2 and ticks it, "0" clears and "1" ticks,
// which gives {true, false, true, false, true}.
TEST_F(SetupTest, SchalterNachFuehrenderZahl)
{
    setzen("AuswahlÖffnen", QStringLiteral("-1"));
    setzen("OrtAusPlz", QStringLiteral("abc"));
    setzen("AutoSucheDoppeltenNamen", QStringLiteral("2x"));
    setzen("AutoFormatUCase", QStringLiteral("0"));
    setzen("AutoFormatTrim", QStringLiteral("1"));
    ::Setup s(*m);
    EXPECT_EQ(haken(s), (std::vector<bool>{true, false, true, false, true}));
}

// Pass 0 closes with reject (Esc) after ticking both boxes, and pass 1 closes through the close
// box after clearing them. The second pass must therefore overwrite the "1"s of the first pass
// with "0"s, so both ways write their values the way Ok does.
TEST_F(SetupTest, EscUndSchliessfeldSpeichernWieOk)
{
    for (int weg = 0; weg < 2; ++weg) {
        ::Setup s(*m);
        // The dialog is shown and its events are handled first, so the later isVisible check means
        // the closing hid it and not that it was never shown.
        s.show();
        QCoreApplication::processEvents();
        const bool an = weg == 0;
        s.StrgAuswahl->setChecked(an);
        s.strgAutoFormatTrim->setChecked(an);
        if (weg == 0) {
            s.reject();
        } else {
            s.close(); // the close box
        }
        EXPECT_FALSE(s.isVisible());
        EXPECT_EQ(wert("AuswahlÖffnen"), an ? QStringLiteral("1") : QStringLiteral("0")) << weg;
        EXPECT_EQ(wert("AutoFormatTrim"), an ? QStringLiteral("1") : QStringLiteral("0")) << weg;
    }
}

// Each befExtern button opens a file picker whose answer is scripted with skript.datei. Button 2
// stores a D-Info 97 program, button 0 a D-Info 3.0 program and button 1 the external PLZ program.
TEST_F(SetupTest, AussenprogrammeAnmelden)
{
    setzen("DInfoPrg", QStringLiteral("/alt/dinfo"));
    setzen("DInfoVer", QStringLiteral("3.0"));
    ::Setup s(*m);
    // Cancelling leaves both keys as they were.
    skript.datei(std::nullopt);
    s.befExtern[2]->click();
    EXPECT_EQ(wert("DInfoPrg"), QStringLiteral("/alt/dinfo"));
    EXPECT_EQ(wert("DInfoVer"), QStringLiteral("3.0"));

    skript.datei(QStringLiteral("/cd/Dinfo32.exe"));
    s.befExtern[2]->click();
    EXPECT_EQ(wert("DInfoPrg"), QStringLiteral("/cd/Dinfo32.exe"));
    // The version key follows the button, not the file name: button 2 writes "97" and, below,
    // button 0 writes "3.0".
    EXPECT_EQ(wert("DInfoVer"), QStringLiteral("97"));

    skript.datei(QStringLiteral("/cd/DINFOWIN.EXE"));
    s.befExtern[0]->click();
    EXPECT_EQ(wert("DInfoPrg"), QStringLiteral("/cd/DINFOWIN.EXE"));
    EXPECT_EQ(wert("DInfoVer"), QStringLiteral("3.0"));

    skript.datei(QStringLiteral("/opt/plz/plz.exe"));
    s.befExtern[1]->click();
    EXPECT_EQ(wert("ExtPlzSuche"), QStringLiteral("/opt/plz/plz.exe"));
    // Picking the PLZ program changes only ExtPlzSuche and leaves the D-Info keys as they were.
    EXPECT_EQ(wert("DInfoPrg"), QStringLiteral("/cd/DINFOWIN.EXE"));

    const auto& g = skript.gezeigt();
    // The cancelled pick counts too, so four clicks give four recorded dialogs. g[0] is the
    // cancelled D-Info 97 picker.
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[1].titel, QStringLiteral("Wo ist das D-Info 97 Startprogramm?"));
    EXPECT_EQ(g[2].titel, QStringLiteral("Wo ist das D-Info 3.0 Startprogramm?"));
    EXPECT_EQ(g[3].titel, QStringLiteral("Wählen Sie ein externes PLZ-Programm"));
    for (const auto& x : g)
        EXPECT_EQ(x.stil, 0) << "an open dialog";
}

// The program pickers open showing what a user of this system can run: the
// folders and the executable files of the folder, a program of the system
// among them, and no other file; the Windows names stay a further choice
// for program files made elsewhere. The program chosen is stored with its
// full path.
TEST_F(SetupTest, DerProgrammwaehlerZeigtDieAusfuehrbarenDateienDesOrdners)
{
    // The folder holds a runnable copy of the system's "true", three non-executable files (one of
    // them a text file, two with Windows program extensions) and an empty subfolder "bin".
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // A real executable is needed because the listing under the first filter depends on the
    // execute permission.
    const QString system = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(system.isEmpty());
    const QString programm = ordner.filePath(QStringLiteral("true"));
    ASSERT_TRUE(QFile::copy(system, programm));
    const auto ausfuehrbar = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser;
    const auto nurLesbar = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser;
    ASSERT_TRUE(QFile::setPermissions(programm, ausfuehrbar));
    for (const char* name : {"liesmich.txt", "PLZ.EXE", "plz.com"}) {
        schreiben(ordner.filePath(QString::fromLatin1(name)), "x");
        ASSERT_TRUE(QFile::setPermissions(ordner.filePath(QString::fromLatin1(name)), nurLesbar));
    }
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("bin")));
    // The picker opens in the current folder.
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    // Replacing the scripted dialogs with nullptr makes the click open Qt's real file dialog. They
    // are restored right after the click, so the fixture's later checks still see skript.
    plat::setDialoge(nullptr);

    // What the dialog lists under each of its filters, as the user switches
    // from one to the next; then the program is chosen.
    QStringList filter;
    QList<QStringList> gelistet;
    QString fehler;
    // The timer fires inside the dialog's modal loop, every 50 ms, for as long as click() is
    // blocked there.
    QTimer takt;
    QElapsedTimer uhr;
    uhr.start();
    QStringList zuletzt;
    // gleich counts polls in a row that return the same non-empty list. The first poll of a list
    // sets it to 0 and five equal polls after that reach 5, so a listing is taken after six
    // identical polls, about a quarter of a second.
    int gleich = 0;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // The 20 second limit covers all filters together, because uhr is never restarted.
        // Rejecting the dialog ends the modal loop, and fehler then fails the ASSERT after the
        // click.
        if (uhr.elapsed() > 20000) {
            fehler = QStringLiteral("the listing never settled");
            dlg->reject();
            return;
        }
        // The lookups need the child widgets named "listView" and "fileTypeCombo". If either is
        // missing, the dialog is rejected with a message instead of waiting for the time limit.
        auto* liste = dlg->findChild<QListView*>(QStringLiteral("listView"));
        auto* typen = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (!liste || !typen) {
            fehler = QStringLiteral("not Qt's own file dialog");
            dlg->reject();
            return;
        }
        filter = dlg->nameFilters();
        // The folder is read in the background: listed once it stays so.
        QStringList namen;
        const QModelIndex wurzel = liste->rootIndex();
        for (int i = 0; i < liste->model()->rowCount(wurzel); ++i)
            namen << liste->model()->index(i, 0, wurzel).data().toString();
        // The case-insensitive sort makes the comparison independent of the model's row order, for
        // example "plz.com" before "PLZ.EXE".
        namen.sort(Qt::CaseInsensitive);
        // An empty list never counts toward settling, since the background read of the folder may
        // not have started yet.
        gleich = namen == zuletzt && !namen.isEmpty() ? gleich + 1 : 0;
        zuletzt = namen;
        if (gleich < 5)
            return;
        gelistet << namen;
        gleich = 0;
        // Clearing zuletzt makes the next filter's listing settle from scratch, so a list left
        // over from the previous filter is not taken for it.
        zuletzt.clear();
        if (typen->currentIndex() + 1 < typen->count()) {
            // The next filter, chosen by key as the user does.
            typen->setFocus();
            QTest::keyClick(typen, Qt::Key_Down);
            return;
        }
        dlg->selectFile(programm);
        QMetaObject::invokeMethod(dlg, "accept");
    });
    takt.start(50);
    ::Setup s(*m);
    // click() returns only after the timer has accepted or rejected the dialog.
    s.befExtern[0]->click();
    takt.stop();
    plat::setDialoge(&skript);
    QDir::setCurrent(vorher);

    ASSERT_EQ(fehler, QString());
    EXPECT_EQ(filter, QStringList({plat::ausfuehrbarFilter(), QStringLiteral("D-Info 3.0 (DINFOWIN.EXE)"),
                                   QStringLiteral("Programm (*.exe *.com *.bat *.pif)")}));
    ASSERT_EQ(gelistet.size(), 3);
    // Trace: the first filter shows the folder and the executable "true" only. The D-Info 3.0
    // filter matches no file present, so only "bin" is left. The extension filter takes PLZ.EXE
    // and plz.com whatever their permissions, but not liesmich.txt.
    EXPECT_EQ(gelistet[0], QStringList({"bin", "true"}));
    EXPECT_EQ(gelistet[1], QStringList({"bin"}));
    EXPECT_EQ(gelistet[2], QStringList({"bin", "plz.com", "PLZ.EXE"}));
    // The value written is ordner.filePath("true"), the full path and not only the file name.
    EXPECT_EQ(wert("DInfoPrg"), programm);
    EXPECT_EQ(wert("DInfoVer"), QStringLiteral("3.0"));
    // The other pickers offer the programs first as well.
    EXPECT_EQ(ProgrammFilter(QStringLiteral("Programm|*.exe;*.com;*.bat;*.pif|")),
              plat::ausfuehrbarFilter() + QStringLiteral(";;Programm (*.exe *.com *.bat *.pif)"));
}

// DateiFilter turns "name|patterns|" pairs into "name (patterns)" entries. It replaces ';' between
// patterns with a space and joins the entries with ";;". An empty input gives an empty result.
TEST_F(SetupTest, AlteFilterInQtsForm)
{
    EXPECT_EQ(DateiFilter(QStringLiteral("D-Info 97|Dinfo32.exe|Programm|*.exe;*.com;*.bat;*.pif|")),
              QStringLiteral("D-Info 97 (Dinfo32.exe);;Programm (*.exe *.com *.bat *.pif)"));
    EXPECT_EQ(DateiFilter(QStringLiteral("Programm|*.exe;*.com;*.bat;*.pif|")),
              QStringLiteral("Programm (*.exe *.com *.bat *.pif)"));
    EXPECT_EQ(DateiFilter(QString()), QString());
}

TEST_F(SetupTest, SchriftDerEingabefelderUndDesBemerkungsfelds)
{
    // The fonts of editors 11 and 15 are saved first. Editors 11, 15 and 16 must keep their fonts,
    // and 16 is compared with 15's.
    const QFont bemerkung = teile(*m).Feld(11)->font();
    const QFont datum = teile(*m).Feld(15)->font();
    ::Setup s(*m);
    plat::SchriftWahl wahl;
    wahl.schrift = QFont(QStringLiteral("DejaVu Serif"));
    wahl.schrift.setPointSizeF(12);
    wahl.schrift.setStrikeOut(true);
    wahl.schrift.setBold(true);
    wahl.farbe = 0x0000FF; // red
    skript.schriftFarbe(wahl);
    s.BefSetFont[0]->click();
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    // One click shows exactly one font dialog, which receives the text "4..16".
    EXPECT_EQ(skript.gezeigt()[0].text, QStringLiteral("4..16"));
    for (int i = 0; i < AnzahlFelder; ++i) {
        const QFont f = teile(*m).Feld(i)->font();
        if (i == 11 || i == 15 || i == 16) {
            EXPECT_EQ(f, i == 11 ? bemerkung : datum) << i;
            continue;
        }
        EXPECT_EQ(f.pointSizeF(), 12) << i;
        EXPECT_TRUE(f.bold()) << i;
        // Bold, size and colour reach every other editor, but strike-out stays on editor 0 alone.
        EXPECT_EQ(f.strikeOut(), i == 0) << i;
        EXPECT_EQ(plat::textFarbe(teile(*m).Feld(i)), 0x0000FF) << i;
    }

    // Cancelled: editor 0 stays, and the others take its font again.
    teile(*m).Feld(3)->setFont(QFont(QStringLiteral("Courier")));
    skript.schriftFarbe(std::nullopt);
    s.BefSetFont[0]->click();
    EXPECT_EQ(teile(*m).Feld(0)->font().pointSizeF(), 12);
    EXPECT_EQ(teile(*m).Feld(3)->font().pointSizeF(), 12);

    // The remarks: only editor 11.
    plat::SchriftWahl bem;
    bem.schrift = QFont(QStringLiteral("DejaVu Sans Mono"));
    bem.schrift.setPointSizeF(7);
    skript.schriftFarbe(bem);
    // The second font button changes editor 11 alone, while editor 1 keeps the 12 points of the
    // first choice.
    s.BefSetFont[1]->click();
    EXPECT_EQ(teile(*m).Feld(11)->font().pointSizeF(), 7);
    EXPECT_EQ(teile(*m).Feld(1)->font().pointSizeF(), 12);
}

TEST_F(SetupTest, HintergrundfarbeNurAufFeldNull)
{
    // Editor 1's background is saved first, so the check can show the colour lands on editor 0
    // alone.
    const auto vorher = plat::hintergrundFarbe(teile(*m).Feld(1));
    ::Setup s(*m);
    skript.farbe(QColor(0, 255, 0));
    s.BefSetBackCol->click();
    EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(0)), 0x00FF00);
    EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(1)), vorher);
    // A cancelled colour choice leaves editor 0 with the green chosen before.
    skript.farbe(std::nullopt);
    s.BefSetBackCol->click();
    EXPECT_EQ(plat::hintergrundFarbe(teile(*m).Feld(0)), 0x00FF00);
}

TEST_F(SetupTest, F1ZeigtDieHilfeZuDenEinstellungen)
{
    // The help file is placed in the program folder before F1 is triggered.
    schreiben(prog(QStringLiteral("Ruradizo.hlp")), "?");
    ::Setup s(*m);
    s.findChild<QAction*>(QStringLiteral("HilfeTaste"))->trigger();
    ASSERT_EQ(hilfe.size(), 1);
    // The single help request ends with the help file's name followed by "|1|301".
    EXPECT_TRUE(hilfe[0].endsWith(QStringLiteral("Ruradizo.hlp|1|301"))) << hilfe[0].toStdString();
}

TEST_F(SetupTest, ProgrammVorVersionGeschrieben)
{
    ::Setup s(*m);
    skript.datei(QStringLiteral("/cd/DINFOWIN.EXE"));
    s.befExtern[0]->click();
    const QByteArray datei = lesen(win(QStringLiteral("DUVAZAZ.INI")));
    ASSERT_GE(datei.indexOf("DInfoPrg=/cd/DINFOWIN.EXE"), 0);
    // Within one read of the file, the program path comes before the version.
    EXPECT_LT(datei.indexOf("DInfoPrg="), datei.indexOf("DInfoVer=3.0"));
}

// The options keep their size: the window manager cannot stretch them.
TEST_F(SetupTest, BehaeltSeineGroesse)
{
    ::Setup s(*m);
    s.show();
    // Once shown, minimum and maximum size both equal the current size, so the window cannot be
    // resized.
    EXPECT_EQ(s.minimumSize(), s.size());
    EXPECT_EQ(s.maximumSize(), s.size());
}
