#include "platform/error.h"
#include "platform/printer.h"
#include "support/pdftext.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QPageLayout>
#include <QPrinter>

#include <sys/stat.h>
#include <unistd.h>

using plat::AufzeichnenderDrucker;

class Drucker : public Umgebung {
protected:
    // A job as the printing windows open it: centimetres, origin at minus the
    // margins.
    void zentimeter(double oben, double links)
    {
        druck.setScaleMode(plat::vbCentimeters);
        druck.setScaleTop(-oben);
        druck.setScaleLeft(-links);
    }
};

TEST_F(Drucker, MarginsMoveTheOrigin)
{
    struct Fall { double oben, links, x, y, xCm, yCm; };
    const Fall faelle[] = {
        {1.5, 0.5, 0, 0, 0.5, 1.5},
        {1.5, 0.5, 2, 3, 2.5, 4.5},
        {-1, -0.5, 0, 0, -0.5, -1},   // negative margins move up and left
        {0, 0, 1.25, 0.75, 1.25, 0.75},
    };
    for (const Fall& f : faelle) {
        druck.texte.clear();
        zentimeter(f.oben, f.links);
        druck.setCurrentX(f.x);
        druck.setCurrentY(f.y);
        druck.print(QStringLiteral("A"), false);
        ASSERT_EQ(druck.texte.size(), 1u);
        EXPECT_DOUBLE_EQ(druck.texte[0].x, f.xCm) << f.oben << "/" << f.links;
        EXPECT_DOUBLE_EQ(druck.texte[0].y, f.yCm) << f.oben << "/" << f.links;
    }
}

TEST_F(Drucker, ScaleInCentimetresAndTwips)
{
    druck.bereich = QSizeF(19.0, 27.7);
    EXPECT_EQ(druck.scaleMode(), plat::vbTwips);
    EXPECT_NEAR(druck.scaleWidth(), 19.0 / 2.54 * 1440, 1e-9);
    druck.setCurrentX(1440); // one inch in
    druck.setScaleMode(plat::vbCentimeters);
    EXPECT_DOUBLE_EQ(druck.scaleWidth(), 19.0);
    EXPECT_DOUBLE_EQ(druck.scaleHeight(), 27.7);
    // The position stays where it was on the paper.
    EXPECT_NEAR(druck.currentX(), 2.54, 1e-9);
    druck.setScaleTop(-2);
    EXPECT_DOUBLE_EQ(druck.scaleHeight(), 27.7); // the origin moves, the size stays
    druck.setFontSize(12);
    druck.zeichenBreite = 0.25;
    druck.zeilenHoehe = 0.4;
    EXPECT_DOUBLE_EQ(druck.textWidth(QStringLiteral("abcd")), 1.0);
    EXPECT_DOUBLE_EQ(druck.textWidth(QStringLiteral("ab\r\nabcdef\r\nx")), 1.5);
    EXPECT_DOUBLE_EQ(druck.textHeight(QStringLiteral("ABCxyz")), 0.4);
    EXPECT_DOUBLE_EQ(druck.textHeight(QStringLiteral("a\r\nb")), 0.8);
    druck.setScaleMode(plat::vbMillimeters);
    EXPECT_DOUBLE_EQ(druck.textWidth(QStringLiteral("abcd")), 10.0);
    try {
        druck.setScaleMode(0);
        FAIL() << "unit 0 accepted";
    } catch (const plat::RtError& e) {
        EXPECT_EQ(e.nummer(), 380);
    }
}

TEST_F(Drucker, PrintMovesThePosition)
{
    zentimeter(1, 2);
    druck.zeichenBreite = 0.5;
    druck.zeilenHoehe = 0.4;
    druck.setCurrentX(3);
    druck.setCurrentY(1);
    druck.print(QStringLiteral("abc"), false);
    EXPECT_DOUBLE_EQ(druck.currentX(), 4.5); // behind the text
    EXPECT_DOUBLE_EQ(druck.currentY(), 1);
    druck.print(QStringLiteral("de"));
    EXPECT_DOUBLE_EQ(druck.currentX(), 0); // line end: x 0 of the scale, one line lower
    EXPECT_DOUBLE_EQ(druck.currentY(), 1.4);
    // A line break inside the text starts again at x 0; CR LF is one break.
    druck.setCurrentX(5);
    druck.print(QStringLiteral("eins\r\nzwei\rdrei"), false);
    EXPECT_DOUBLE_EQ(druck.currentX(), 2.0);
    EXPECT_NEAR(druck.currentY(), 2.2, 1e-12);
    ASSERT_EQ(druck.texte.size(), 5u);
    struct Soll { const char* text; double x, y; };
    const Soll soll[] = {{"abc", 5, 2}, {"de", 6.5, 2}, {"eins", 7, 2.4}, {"zwei", 2, 2.8}, {"drei", 2, 3.2}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(druck.texte[i].text, QString::fromUtf8(soll[i].text));
        EXPECT_NEAR(druck.texte[i].x, soll[i].x, 1e-12) << i;
        EXPECT_NEAR(druck.texte[i].y, soll[i].y, 1e-12) << i;
    }
}

TEST_F(Drucker, FontColourAndPagesAreRecorded)
{
    zentimeter(0, 0);
    druck.setFontName(QStringLiteral("Courier New"));
    druck.setFontSize(13);
    druck.setFontBold(true);
    druck.setFontUnderline(true);
    druck.setForeColor(0x0000FF); // red in the low byte
    druck.print(QStringLiteral("Rot"));
    druck.line(1, 1, 3, 2, true);
    druck.newPage();
    druck.setOrientation(plat::vbPRORLandscape);
    druck.print(QStringLiteral("Zwei"));
    EXPECT_TRUE(druck.docOffen());
    druck.endDoc();
    EXPECT_FALSE(druck.docOffen());
    druck.print(QStringLiteral("Neu"));
    druck.killDoc();

    ASSERT_EQ(druck.texte.size(), 3u);
    const auto& t = druck.texte[0];
    EXPECT_EQ(t.schrift.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(t.schrift.pointSizeF(), 13);
    EXPECT_TRUE(t.schrift.bold());
    EXPECT_TRUE(t.schrift.underline());
    EXPECT_FALSE(t.schrift.italic());
    EXPECT_EQ(t.farbe, 0x0000FF);
    EXPECT_EQ(druck.texte[1].seite, 2);
    EXPECT_EQ(druck.texte[1].y, 0); // a new page starts at the origin
    EXPECT_EQ(druck.texte[2].seite, 3);
    ASSERT_EQ(druck.linien.size(), 1u);
    EXPECT_TRUE(druck.linien[0].rahmen);
    EXPECT_EQ(druck.ausrichtungen, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(druck.beendeteJobs, 1);
    EXPECT_EQ(druck.abgebrochen, 1);
}

TEST_F(Drucker, FailingEndOfDocumentCanBeRetried)
{
    druck.print(QStringLiteral("x"));
    int fehler = 1;
    druck.stoerung = [&](const QString& was) {
        if (was == QLatin1String("Ende") && fehler-- > 0)
            throw plat::RtError(482);
    };
    EXPECT_THROW(druck.endDoc(), plat::RtError);
    // Closed for drawing at once; the finished document waits for a retry.
    EXPECT_FALSE(druck.docOffen());
    EXPECT_TRUE(druck.uebergabeOffen());
    druck.endDoc();
    EXPECT_FALSE(druck.uebergabeOffen());
    EXPECT_EQ(druck.beendeteJobs, 1);

    // A new job drops a document whose hand-over failed: it is not handed
    // over with the next one.
    fehler = 1;
    druck.print(QStringLiteral("y"));
    EXPECT_THROW(druck.endDoc(), plat::RtError);
    druck.print(QStringLiteral("z"));
    EXPECT_FALSE(druck.uebergabeOffen());
    druck.endDoc();
    EXPECT_EQ(druck.beendeteJobs, 2);
}

// The Qt back end into PDF: every job its own file, the text where the scale
// puts it.
TEST_F(Drucker, QtPrinterWritesPdfAtTheScalePosition)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    plat::QtDrucker qt;
    qt.qprinter().setPageSize(QPageSize(QPageSize::A4));
    qt.qprinter().setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    const QString pdf = prog(QStringLiteral("ausgabe.pdf"));
    qt.setDeviceName(pdf);
    EXPECT_EQ(qt.deviceName(), pdf);
    plat::setDrucker(&qt);

    plat::Drucker& d = plat::drucker();
    d.setScaleMode(plat::vbCentimeters);
    EXPECT_NEAR(d.scaleWidth(), 20.0, 0.01);
    d.setScaleTop(-1.5);
    d.setScaleLeft(-0.5);
    d.setFontSize(1);
    d.print(QStringLiteral(" "));
    d.setFontName(QStringLiteral("DejaVu Sans"));
    d.setFontSize(12);
    d.setCurrentX(3);
    d.setCurrentY(4);
    d.print(QStringLiteral("Mustermann "), false);
    const double breite = d.textWidth(QStringLiteral("Mustermann "));
    d.print(QStringLiteral("Zweite"));
    d.endDoc();
    d.print(QStringLiteral("Folgeseite"));
    d.endDoc();

    ASSERT_TRUE(QFile::exists(pdf));
    const QString zweite = prog(QStringLiteral("ausgabe-2.pdf"));
    ASSERT_TRUE(QFile::exists(zweite));
    EXPECT_EQ(qt.letzteDatei(), zweite);
    // The setup dialog offers the chosen name again, not the numbered one.
    EXPECT_EQ(qt.qprinter().outputFileName(), pdf);

    const auto woerter = testing_rz::pdfWoerter(pdf);
    const auto it = std::find_if(woerter.begin(), woerter.end(),
                                 [](const auto& w) { return w.text == QLatin1String("Mustermann"); });
    ASSERT_NE(it, woerter.end());
    using testing_rz::cmInPunkte;
    // 0.5 cm paper margin + 0.5 cm scale margin + x 3; top: 0.5 + 1.5 + 4.
    EXPECT_NEAR(it->xMin, cmInPunkte(4.0), 2.0);
    EXPECT_NEAR(it->yMin, cmInPunkte(6.0), 3.0);
    EXPECT_NEAR(it->xMax - it->xMin, cmInPunkte(d.textWidth(QStringLiteral("Mustermann"))), 3.0);
    const auto zw = std::find_if(woerter.begin(), woerter.end(),
                                 [](const auto& w) { return w.text == QLatin1String("Zweite"); });
    ASSERT_NE(zw, woerter.end());
    EXPECT_NEAR(zw->xMin, cmInPunkte(4.0 + breite), 2.0); // printed behind the name, same line
    EXPECT_NEAR(zw->yMin, it->yMin, 1.0);
    const auto folge = testing_rz::pdfWoerter(zweite);
    ASSERT_EQ(folge.size(), 1u);
    EXPECT_EQ(folge[0].text, QStringLiteral("Folgeseite"));
    plat::setDrucker(&druck);
}

TEST_F(Drucker, QtPrinterAbortLeavesNoFile)
{
    plat::QtDrucker qt;
    const QString pdf = prog(QStringLiteral("weg.pdf"));
    qt.setPdfDatei(pdf);
    qt.print(QStringLiteral("Entwurf"));
    qt.killDoc();
    EXPECT_FALSE(qt.docOffen());
    EXPECT_FALSE(QFile::exists(pdf));
}

namespace {
// The names in a folder, to see that a failed job left nothing there.
QStringList inhalt(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
} // namespace

// Without a printer queue Qt falls back to PDF output without a name: that
// is no printer. Each job fails at its start with the printer error of the
// setup (not a file's), nothing stays open, and nothing is written anywhere,
// also at the second and third try.
TEST_F(Drucker, QtPrinterWithoutAQueueRefusesEveryJobAtItsStartAndWritesNothing)
{
    plat::QtDrucker qt;
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty())
        << "the tests' main points CUPS at no server: this machine must show no queue";
    EXPECT_FALSE(qt.eingerichtet());
    EXPECT_EQ(qt.deviceName(), QString());
    const QStringList ordner{QDir::currentPath(), QDir::homePath(), prog(QString())};
    std::vector<QStringList> vorher;
    for (const QString& o : ordner)
        vorher.push_back(inhalt(o));

    for (int versuch = 0; versuch < 3; ++versuch) {
        try {
            qt.print(QStringLiteral("Karte"));
            ADD_FAILURE() << "printed without a printer";
        } catch (const plat::RtError& e) {
            EXPECT_EQ(e.nummer(), 482);
            EXPECT_EQ(e.zugriff(), plat::RtError::Zugriff::Einrichtung);
            EXPECT_EQ(e.text(), QStringLiteral("Es ist kein Drucker eingerichtet"));
        }
        EXPECT_FALSE(qt.docOffen());
        EXPECT_THROW(qt.line(0, 0, 1, 1), plat::RtError);
        EXPECT_THROW(qt.newPage(), plat::RtError);
        EXPECT_NO_THROW(qt.endDoc());
        EXPECT_NO_THROW(qt.killDoc());
    }
    for (size_t i = 0; i < ordner.size(); ++i)
        EXPECT_EQ(inhalt(ordner[i]), vorher[i]) << ordner[i].toStdString();

    // A PDF name without its folder is taken in the home folder, never in
    // the folder the program was started from; an empty one is no printer.
    qt.setPdfDatei(QStringLiteral("liste.pdf"));
    EXPECT_EQ(qt.deviceName(), QDir::home().absoluteFilePath(QStringLiteral("liste.pdf")));
    qt.setPdfDatei(QString());
    EXPECT_FALSE(qt.eingerichtet());
    EXPECT_THROW(qt.print(QStringLiteral("Karte")), plat::RtError);
}

// A chosen PDF that cannot be written: the job is closed at once, the
// finished document waits for a retry of the hand-over, a new job starts
// afresh, and a retry after the folder is there writes the chosen name.
TEST_F(Drucker, QtPrinterWhosePdfCannotBeWrittenClosesTheJobAndRetriesTheHandOver)
{
    ASSERT_TRUE(testing_rz::pdfWerkzeugDa()) << "pdftotext missing: run scripts/setup";
    plat::QtDrucker qt;
    const QString ordner = prog(QStringLiteral("spaeter"));
    const QString pdf = ordner + QStringLiteral("/liste.pdf");
    qt.setDeviceName(pdf);
    EXPECT_TRUE(qt.eingerichtet());

    qt.print(QStringLiteral("Erste"));
    EXPECT_THROW(qt.endDoc(), plat::RtError);
    EXPECT_FALSE(qt.docOffen());
    EXPECT_TRUE(qt.uebergabeOffen());
    // The next job does not draw on the failed one.
    qt.print(QStringLiteral("Zweite"));
    EXPECT_TRUE(qt.docOffen());
    EXPECT_FALSE(qt.uebergabeOffen());
    EXPECT_THROW(qt.endDoc(), plat::RtError);

    ASSERT_TRUE(QDir().mkpath(ordner));
    qt.endDoc();
    EXPECT_FALSE(qt.uebergabeOffen());
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(qt.letzteDatei(), pdf);
    const auto woerter = testing_rz::pdfWoerter(pdf);
    ASSERT_EQ(woerter.size(), 1u);
    EXPECT_EQ(woerter[0].text, QStringLiteral("Zweite"));
    // The failed jobs took no number: the next file is the first "-2".
    qt.print(QStringLiteral("Dritte"));
    qt.endDoc();
    EXPECT_EQ(qt.letzteDatei(), ordner + QStringLiteral("/liste-2.pdf"));
    EXPECT_EQ(inhalt(ordner), (QStringList{"liste-2.pdf", "liste.pdf"}));
}

namespace {
struct stat statVon(const QString& pfad)
{
    struct stat st {};
    ::lstat(QFile::encodeName(pfad).constData(), &st);
    return st;
}
} // namespace

// Only the chosen name may replace a file, and only as the user confirmed
// it: a numbered name is always a new file, a number that is taken is
// passed over and the file there stays byte for byte, also one that anyone
// may write (where the cards would have been written in place), and every
// new PDF is as private as the address file.
TEST_F(Drucker, APdfReplacesOnlyTheConfirmedNameAndNumberedOnesAreAlwaysNew)
{
    const QString buch = prog(QStringLiteral("ruradizo.dat"));
    schreiben(buch, "Anna\t\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(buch).constData(), 0600), 0);
    plat::setBuchDatei(buch);
    const mode_t maske = ::umask(022);

    const QString a = prog(QStringLiteral("a.pdf"));
    const QString a2 = prog(QStringLiteral("a-2.pdf"));
    const QString a3 = prog(QStringLiteral("A-3.PDF"));
    schreiben(a2, "Bericht von jemandem");
    schreiben(a3, "offen fuer alle");
    ASSERT_EQ(::chmod(QFile::encodeName(a3).constData(), 0666), 0);
    const struct stat a3Vorher = statVon(a3);

    plat::QtDrucker qt;
    qt.setPdfDatei(a);
    QStringList geschrieben;
    for (int job = 0; job < 3; ++job) {
        qt.print(QStringLiteral("Karte"));
        qt.endDoc();
        geschrieben << QFileInfo(qt.letzteDatei()).fileName();
    }
    EXPECT_EQ(geschrieben, (QStringList{"a.pdf", "a-4.pdf", "a-5.pdf"}));
    EXPECT_EQ(lesen(a2), QByteArray("Bericht von jemandem"));
    EXPECT_EQ(lesen(a3), QByteArray("offen fuer alle"));
    EXPECT_EQ(statVon(a3).st_ino, a3Vorher.st_ino);
    EXPECT_EQ(statVon(a3).st_mode & 07777, 0666u);
    for (const QString& name : geschrieben)
        EXPECT_EQ(statVon(prog(name)).st_mode & 07777, 0600u) << name.toStdString();

    // Chosen again without confirming: a file that is now at the name stays,
    // the job goes to the next free number.
    schreiben(a, "schon da");
    qt.setPdfDatei(a);
    qt.print(QStringLiteral("Karte"));
    qt.endDoc();
    EXPECT_EQ(QFileInfo(qt.letzteDatei()).fileName(), QStringLiteral("a-6.pdf"));
    EXPECT_EQ(lesen(a), QByteArray("schon da"));

    // Confirmed, but another file put at the name since (another user of the
    // folder): that one stays as it is, and the job makes a new file.
    const auto gefragt = plat::QtDrucker::pdfZielPruefen(a);
    ASSERT_TRUE(gefragt.vorhanden);
    qt.setPdfDatei(a, gefragt.kennung);
    const QString fremd = prog(QStringLiteral("fremd.tmp"));
    schreiben(fremd, "untergeschoben");
    ASSERT_EQ(::chmod(QFile::encodeName(fremd).constData(), 0666), 0);
    ASSERT_EQ(::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(a).constData()), 0);
    const struct stat fremdVorher = statVon(a);
    qt.print(QStringLiteral("Karte"));
    qt.endDoc();
    EXPECT_EQ(QFileInfo(qt.letzteDatei()).fileName(), QStringLiteral("a-7.pdf"));
    EXPECT_EQ(lesen(a), QByteArray("untergeschoben"));
    EXPECT_EQ(statVon(a).st_ino, fremdVorher.st_ino);
    EXPECT_EQ(statVon(a).st_mode & 07777, 0666u);

    // Confirmed and still that file: the first job replaces it, the next is
    // new.
    qt.setPdfDatei(a, plat::QtDrucker::pdfZielPruefen(a).kennung);
    qt.print(QStringLiteral("Karte"));
    qt.endDoc();
    EXPECT_EQ(qt.letzteDatei(), a);
    EXPECT_TRUE(lesen(a).startsWith("%PDF"));
    qt.print(QStringLiteral("Karte"));
    qt.endDoc();
    EXPECT_EQ(QFileInfo(qt.letzteDatei()).fileName(), QStringLiteral("a-8.pdf"));

    ::umask(maske);
    plat::setBuchDatei(QString());
}

// What no PDF may go to is refused when the name is chosen, looked at
// without being opened: a FIFO (an open would wait for a reader), a folder,
// a link of another user's, and every name that does not end in ".pdf" (the
// address file, its backup, settings, logs, masks).
TEST_F(Drucker, APdfNameIsCheckedWithoutOpeningIt)
{
    const QString fifo = prog(QStringLiteral("fifo.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString ordner = prog(QStringLiteral("ordner.pdf"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString da = prog(QStringLiteral("da.pdf"));
    schreiben(da, "x");
    struct Fall {
        QString name;
        int nummer; // 0: accepted
        bool vorhanden;
    };
    std::vector<Fall> faelle = {
        {fifo, 75, false},
        {ordner, 75, false},
        {prog(QStringLiteral("ruradizo.dat")), 75, false},
        {prog(QStringLiteral("ruradizo.BAK")), 75, false},
        {win(QStringLiteral("DUVAZAZ.INI")), 75, false},
        {prog(QStringLiteral("Konto_4711.Log")), 75, false},
        {prog(QStringLiteral("Brief.msk")), 75, false},
        {prog(QStringLiteral("fehlt/neu.pdf")), 76, false},
        {da, 0, true},
        {prog(QStringLiteral("Neu.PDF")), 0, false},
    };
    if (::geteuid() == 0) {
        // A link that belongs to neither the user nor the folder's owner.
        const QString fremd = prog(QStringLiteral("fremd.pdf"));
        ASSERT_EQ(::symlink(QFile::encodeName(da).constData(), QFile::encodeName(fremd).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(fremd).constData(), 65534, 65534), 0);
        faelle.push_back({fremd, 75, false});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        try {
            const auto ziel = plat::QtDrucker::pdfZielPruefen(f.name);
            EXPECT_EQ(f.nummer, 0);
            EXPECT_EQ(ziel.pfad, f.name);
            EXPECT_EQ(ziel.vorhanden, f.vorhanden);
        } catch (const plat::RtError& e) {
            EXPECT_EQ(e.nummer(), f.nummer);
        }
    }
    plat::QtDrucker qt;
    EXPECT_THROW(qt.setPdfDatei(prog(QStringLiteral("ruradizo.dat"))), plat::RtError);
    EXPECT_EQ(qt.pdfDatei(), QString());
}
