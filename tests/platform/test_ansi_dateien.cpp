#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/dateien/dateien.h"
#include "support/umgebung.h"
#include "support/warten.h"

#include <QDir>

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

class Plattform : public Umgebung {};

TEST(Ansi, EveryByteSurvivesTheRoundTrip)
{
    QByteArray alle;
    for (int i = 0; i < 256; ++i)
        alle.append(char(i));
    EXPECT_EQ(toAnsi(fromAnsi(alle)), alle);
}

TEST(Ansi, UmlautsAndTheWindowsRangeMapToTheirCharacters)
{
    EXPECT_EQ(fromAnsi(QByteArray("\xc4\xd6\xdc\xe4\xf6\xfc\xdf\x80\x84", 9)), QStringLiteral("ÄÖÜäöüß€„"));
    EXPECT_EQ(toAnsi(QStringLiteral("Größe €")), QByteArray("Gr\xf6\xdf" "e \x80"));
    EXPECT_EQ(toAnsi(QStringLiteral("漢")), QByteArray("?"));
    EXPECT_FALSE(istAnsi(QStringLiteral("漢")));
}

TEST(Ansi, TextTheCodePageCannotHoldIsNamedAndBecomesOneQuestionMarkEach)
{
    struct Fall {
        QString text;
        QString soll;
        QStringList fremd;
    } const faelle[] = {
        {QStringLiteral("Łódź"), QStringLiteral("?ód?"), {QStringLiteral("Ł"), QStringLiteral("ź")}},
        // Decomposed umlauts, as some programs paste them, are umlauts.
        {QStringLiteral("Mu\u0308ller"), QStringLiteral("Müller"), {}},
        {QStringLiteral("z\u0301"), QStringLiteral("?"), {QStringLiteral("ź")}},
        // A character beyond 16 bits is one character.
        {QStringLiteral("😀 x 😀"), QStringLiteral("? x ?"), {QStringLiteral("😀")}},
        // Invisible ones too.
        {QStringLiteral("a\u200Bb"), QStringLiteral("a?b"), {QStringLiteral("\u200B")}},
        {QStringLiteral("Größe € „Œ“"), QStringLiteral("Größe € „Œ“"), {}},
    };
    for (const Fall& f : faelle) {
        const AnsiText a = alsAnsi(f.text);
        EXPECT_EQ(a.text, f.soll) << f.text.toStdString();
        EXPECT_EQ(a.fremd, f.fremd) << f.text.toStdString();
        EXPECT_EQ(fromAnsi(toAnsi(a.text)), a.text) << f.text.toStdString();
    }
}

// What a store's files could not hold is gathered for one note: each
// character once, by the file that took it, in the innermost store, and only
// once the write went through.
TEST(Ansi, AStoreGathersWhatItsFilesCouldNotHoldOnceByFile)
{
    QByteArray geschrieben;
    const auto schreiben = [&](const QByteArray& bytes) { geschrieben = bytes; };
    // Outside a store nothing is kept for a later one.
    ansiSpeichern(QStringLiteral("\u03a9"), QStringLiteral("die Maskendatei"), schreiben);
    AnsiSammlung aussen;
    EXPECT_EQ(aussen.hinweis(), QString());

    ansiSpeichern(QStringLiteral("\u03a9mega \u212a u\u0308 \U0001D11E"), QStringLiteral("die Maskendatei"), schreiben);
    EXPECT_EQ(geschrieben, QByteArray("?mega K \xfc ?"));
    {
        AnsiSammlung innen;
        ansiSpeichern(QStringLiteral("\u2192"), QStringLiteral("das Logbuch"), schreiben);
        EXPECT_EQ(innen.hinweis(), QStringLiteral("Diese Zeichen kann das Logbuch nicht speichern: \u00bb\u2192\u00ab "
                                                  "(U+2192).\r\rSie werden als \u00bb?\u00ab gespeichert."));
    }
    ansiSpeichern(QStringLiteral("\u03a9 \u2013"), QStringLiteral("die Maskendatei"), schreiben);
    ansiSpeichern(QStringLiteral("\u03a9"), QStringLiteral("die Einstellungsdatei"), schreiben);
    // A write that fails stored nothing to tell of.
    EXPECT_THROW(ansiSpeichern(QStringLiteral("\u0416"), QStringLiteral("die Maskendatei"),
                               [](const QByteArray&) { throw RtError(75); }),
                 RtError);
    // Everything Windows-1252 holds is no change.
    ansiSpeichern(QStringLiteral("\u00a0\u20ac\u00ff\u0081\u0160"), QStringLiteral("das Logbuch"), schreiben);
    EXPECT_EQ(geschrieben, QByteArray("\xa0\x80\xff\x81\x8a"));
    EXPECT_EQ(aussen.hinweis(),
              QStringLiteral("Diese Zeichen kann die Maskendatei nicht speichern: \u00bb\u03a9\u00ab (U+03A9), "
                             "\u00bb\U0001D11E\u00ab (U+1D11E).\r\rSie werden als \u00bb?\u00ab gespeichert.\r\r"
                             "Diese Zeichen speichert die Maskendatei als andere: \u00bb\u212a\u00ab (U+212A) als "
                             "\u00bbK\u00ab, \u00bb\u0308\u00ab (U+0308) als \u00bb\u00fc\u00ab.\r\r"
                             "Diese Zeichen kann die Einstellungsdatei nicht speichern: \u00bb\u03a9\u00ab (U+03A9).\r\r"
                             "Sie werden als \u00bb?\u00ab gespeichert."));
    aussen.leeren();
    EXPECT_EQ(aussen.hinweis(), QString());
}

TEST(Ansi, Utf8IsRecognisedAndWindows1252IsNotMistakenForIt)
{
    struct Fall {
        const char* was;
        QByteArray bytes;
        bool utf8;
    } const faelle[] = {
        {"byte order mark, ASCII after it", "\xEF\xBB\xBF..Kunden\r\n", true},
        {"byte order mark, broken UTF-8 after it", "\xEF\xBB\xBF" "M\xFCller", true},
        {"umlaut", "M\xC3\xBCller", true},
        {"line break in a field", "a\xC2\xB0\xC2\xB0" "b", true},
        {"euro sign, three bytes", "5 \xE2\x82\xAC", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"the highest character", "\xF4\x8F\xBF\xBF", true},
        {"empty", "", false},
        {"ASCII only: nothing to convert", "R\tMaier;Hans\r\n", false},
        {"Windows-1252 umlaut before a plain letter", "M\xFCller", false},
        {"Windows-1252 sharp s at the end", "Stra\xDF", false},
        {"Windows-1252 umlauts in a row", "\xC4\xD6\xDC\xE4\xF6\xFC", false},
        {"Windows-1252 A umlaut before r", "\xC4rzte", false},
        {"Windows-1252 line break in a field", "a\xB0\xB0" "b", false},
        {"Windows-1252 euro sign", "5 \x80", false},
        {"Windows-1252 quotes", "\x84Haus\x93", false},
        {"Windows-1252 e acute before a plain letter", "Caf\xE9 Bar", false},
        {"a sequence cut at the end", "Caf\xC3", false},
        {"overlong form", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate half", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"continuation byte missing in the middle", "\xE2\x82" "x", false},
        {"good sequence, then a Windows-1252 umlaut", "M\xC3\xBCller M\xFCller", false},
        {"long plain text, then an umlaut", "R\tMaier\tHans\tHauptstrasse 12\t50667\tK\xC3\xB6ln\r\n", true},
        {"long plain text, then a Windows-1252 umlaut", "R\tMaier\tHans\tHauptstrasse 12\t50667\tK\xF6ln\r\n", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(istUtf8(f.bytes), f.utf8) << f.was;
}

TEST_F(Plattform, ExistingFileIsFoundUnderAnyCaseAndEitherSeparator)
{
    QDir().mkpath(prog(QStringLiteral("Adressen/Privat")));
    schreiben(prog(QStringLiteral("Adressen/Privat/Feiertag.ini")), "x");
    const QString echt = prog(QStringLiteral("Adressen/Privat/Feiertag.ini"));
    const QString ordner = QDir(prog(QString())).path();
    for (const QString& frage : {ordner + QStringLiteral("/ADRESSEN/PRIVAT/FEIERTAG.INI"),
                                 ordner + QStringLiteral("\\adressen\\privat\\feiertag.INI"),
                                 ordner + QStringLiteral("/Adressen\\Privat/Feiertag.ini")}) {
        EXPECT_EQ(findeDatei(frage), echt) << frage.toStdString();
        EXPECT_TRUE(existiert(frage));
    }
    // A new file in an existing folder of other case takes the caller's spelling.
    EXPECT_EQ(findeDatei(ordner + QStringLiteral("/ADRESSEN/Neu.Dat")), ordner + QStringLiteral("/Adressen/Neu.Dat"));
}

// A folder's listing serves the looks for names that are missing until the
// folder changes: a name missing at one look is found at the next once
// another program has made it under another case, and a name gone is no
// longer found. Made right after the look (in the step the file system
// keeps its times in), after the folder's last change lies back, with the
// folder's modification time put back afterwards (only its change time
// tells), in a folder put in place of the one looked in, and when a child
// process looked there too.
TEST_F(Plattform, ANameLookedForIsFoundOrNotAsTheFolderIsNowAfterAnotherProgramChangedIt)
{
    const auto machen = [](const QString& pfad) {
        const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << pfad.toStdString();
        ::close(fd);
    };
    // Until the folder's last change lies further back than any step of
    // the file system's times: a listing made now is one a change made
    // later cannot hide from.
    const auto abgelagert = [](const QString& ordner) {
        return testing_rz::warten([&] {
            struct stat st {};
            timespec jetzt{};
            ::clock_gettime(CLOCK_REALTIME, &jetzt);
            const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
            return ::stat(QFile::encodeName(ordner).constData(), &st) == 0
                   && ns(jetzt) - std::max(ns(st.st_mtim), ns(st.st_ctim)) > 200'000'000;
        });
    };
    struct Fall {
        const char* was;
        bool abwarten;
        // The change from outside between the two looks.
        std::function<void(const QString& ordner)> aendern;
        // The name in the folder after it; empty: none.
        const char* danach;
    } const faelle[] = {
        {"made at once", false, [&](const QString& o) { machen(o + QStringLiteral("/notabs.INI")); }, "notabs.INI"},
        {"made later", true, [&](const QString& o) { machen(o + QStringLiteral("/NOTABS.ini")); }, "NOTABS.ini"},
        {"made, the modification time put back", true,
         [&](const QString& o) {
             struct stat st {};
             ASSERT_EQ(::stat(QFile::encodeName(o).constData(), &st), 0);
             machen(o + QStringLiteral("/notabs.ini"));
             const timespec zeiten[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(o).constData(), zeiten, 0), 0);
         },
         "notabs.ini"},
        {"another folder put in its place", true,
         [&](const QString& o) {
             const QString neu = o + QStringLiteral(".neu");
             ASSERT_TRUE(QDir().mkpath(neu));
             machen(neu + QStringLiteral("/NoTabs.INI"));
             ASSERT_EQ(::rename(QFile::encodeName(o).constData(), QFile::encodeName(o + QStringLiteral(".alt")).constData()), 0);
             ASSERT_EQ(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(o).constData()), 0);
         },
         "NoTabs.INI"},
        {"removed", true, [&](const QString& o) { ASSERT_TRUE(QFile::remove(o + QStringLiteral("/NOTABS.INI"))); },
         nullptr},
        // A child made by fork() that looks there too (the tests of killed
        // writes do) leaves the parent what it needs to see the change.
        {"made, then looked for in a child process", false,
         [&](const QString& o) {
             machen(o + QStringLiteral("/NoTabs.INI"));
             const pid_t kind = ::fork();
             if (kind == 0)
                 ::_exit(findeDatei(o + QStringLiteral("/NOTABS.INI")).endsWith(QLatin1String("/NoTabs.INI")) ? 0 : 1);
             int status = -1;
             ASSERT_EQ(::waitpid(kind, &status, 0), kind);
             EXPECT_EQ(status, 0);
         },
         "NoTabs.INI"},
    };
    int nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString ordner = QDir(prog(QString())).filePath(QStringLiteral("Ordner%1").arg(++nummer));
        ASSERT_TRUE(QDir().mkpath(ordner));
        // Beside others, the name the case removes.
        for (const char* name : {"Brief1.txt", "Brief2.txt"})
            machen(ordner + QLatin1Char('/') + QLatin1String(name));
        if (!f.danach)
            machen(ordner + QStringLiteral("/NOTABS.INI"));
        if (f.abwarten)
            ASSERT_TRUE(abgelagert(ordner));
        const QString gefragt = ordner + QStringLiteral("/NoTabs.Ini");
        EXPECT_EQ(findeDatei(gefragt), f.danach ? gefragt : ordner + QStringLiteral("/NOTABS.INI"));
        ASSERT_NO_FATAL_FAILURE(f.aendern(ordner));
        EXPECT_EQ(findeDatei(gefragt), f.danach ? ordner + QLatin1Char('/') + QLatin1String(f.danach) : gefragt);
        EXPECT_EQ(existiert(gefragt), f.danach != nullptr);
    }
}

TEST_F(Plattform, FileFailuresCarryTheOldNumbers)
{
    const auto nummer = [](auto schritt) {
        try {
            schritt();
        } catch (const RtError& e) {
            return e.nummer();
        }
        return 0;
    };
    EXPECT_EQ(nummer([&] { dateiLesen(prog(QStringLiteral("fehlt.dat"))); }), 53);
    EXPECT_EQ(nummer([&] { dateiLesen(prog(QStringLiteral("kein/ordner.dat"))); }), 76);
    EXPECT_EQ(nummer([&] { dateiSchreiben(prog(QStringLiteral("kein/ordner.dat")), "x"); }), 76);
    EXPECT_EQ(nummer([&] { dateiLoeschen(prog(QStringLiteral("fehlt.dat"))); }), 53);
    EXPECT_EQ(fehlerText(53), QStringLiteral("Datei nicht gefunden"));
}

TEST_F(Plattform, WritingReplacesTheWholeFile)
{
    const QString p = prog(QStringLiteral("a.dat"));
    dateiSchreiben(p, "alt und lang");
    dateiSchreiben(p, "neu");
    EXPECT_EQ(lesen(p), QByteArray("neu"));
    EXPECT_EQ(QDir(prog(QString())).entryList(QDir::Files), QStringList{QStringLiteral("a.dat")});
}
