// Settings files that cannot be read or written: never written over, told
// once, and the run goes on.
#include "common/ini.h"
#include "support/programm_umgebung.h"
#include "common/programm.h"
#include "common/waechter.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "support/grenzen.h"
#include "support/umgebung.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <unistd.h>

namespace {

// The settings file of 300 keys starts with a comment written by hand. Because the tests compare
// the file byte for byte, any rewrite at all, the comment's loss included, would show.
class EinstellungsFehler : public testing_rz::ProgrammUmgebung {
protected:
    // A settings file of some size with a hand-written comment in it.
    static QByteArray vieleEinstellungen()
    {
        QByteArray b = "; von Hand\r\n[Ruradizo]\r\n";
        for (int i = 0; i < 300; ++i)
            b += "Schluessel" + QByteArray::number(i) + "=Wert " + QByteArray::number(i) + "\r\n";
        return b;
    }
};

// The names the user name is taken from; a test without them is asked.
class OhneBenutzerVariablen {
public:
    // Any variable named User, USERID, Station or Username, in any case, is saved and then unset,
    // so that BenutzerName has to ask. The destructor puts the saved values back.
    OhneBenutzerVariablen()
    {
        for (const QString& k : QProcessEnvironment::systemEnvironment().keys())
            for (const char* v : {"User", "USERID", "Station", "Username"})
                if (k.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) {
                    m_alt.append({k.toLocal8Bit(), qgetenv(k.toLocal8Bit().constData())});
                    qunsetenv(k.toLocal8Bit().constData());
                }
    }
    ~OhneBenutzerVariablen()
    {
        for (const auto& [k, w] : m_alt)
            qputenv(k.constData(), w);
    }

private:
    // The names and values saved in the constructor, put back by the destructor.
    QList<std::pair<QByteArray, QByteArray>> m_alt;
};

} // namespace

TEST_F(EinstellungsFehler, AFolderInPlaceOfTheSharedFileIsToldOnceAndTheRunGoesOn)
{
    // A folder stands where the shared settings file belongs, so it can be neither read nor
    // written.
    QDir().mkpath(win(QStringLiteral("DUVAZAZ.INI")));
    OhneBenutzerVariablen ohne;
    skript.meldung(plat::vbIgnore);
    skript.eingabe(QStringLiteral("Anna"));
    // The empty file name selects the shared file. Reading falls back to the default "1", and
    // writing returns an empty string.
    EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(IniSchreiben(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("0")), QString());
    // The user name is asked for once, however often the run needs it.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(BenutzerName(), QStringLiteral("Anna"));
    // There are two dialogs in all: the one read report, naming the path and the code (75), and a
    // single InputBox for the name.
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    const QString meldung = skript.gezeigt()[0].text;
    EXPECT_TRUE(meldung.contains(win(QStringLiteral("DUVAZAZ.INI")))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("kann nicht gelesen werden"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("(75)"))) << meldung.toStdString();
    EXPECT_EQ(skript.gezeigt()[1].art, QStringLiteral("InputBox"));
    // The folder is left standing: the failed write did not replace it with a file.
    EXPECT_TRUE(QFileInfo(win(QStringLiteral("DUVAZAZ.INI"))).isDir());
}

TEST_F(EinstellungsFehler, AFileThatItsUserCannotReadIsNeverWrittenOver)
{
    const QString f = prog(QStringLiteral("Zezerera.ini"));
    const QByteArray vorher = vieleEinstellungen();
    schreiben(f, vorher);
    // As root the file is handed to another user and given only write permission, so the other
    // user can neither read it nor open it for reading.
    testing_rz::fuerAlleOeffnen(prog(QString()));
    if (geteuid() == 0)
        ASSERT_EQ(::chown(QFile::encodeName(f).constData(), testing_rz::kAndererBenutzer,
                          testing_rz::kAndererBenutzer), 0);
    QFile::setPermissions(f, QFile::WriteOwner);
    skript.meldung(plat::vbIgnore);
    // The child returns a bitmask. Bit 1 is set if the read returned something other than the
    // default. Bit 2 is set if the write returned a non-empty string. Bit 4 is set unless exactly
    // one report named the file with (70). A result of 0 means all three held.
    const int ergebnis = testing_rz::alsAndererBenutzer([&] {
        const QString gelesen = IniLesen(f, QStringLiteral("Ruradizo"), QStringLiteral("Schluessel1"), QStringLiteral("?"));
        const QString geschrieben = IniSchreiben(f, QStringLiteral("TeleGebühr"), QStringLiteral("RegVal0"), QStringLiteral("5"));
        IniSchreiben(f, QStringLiteral("TeleGebühr"), QStringLiteral("RegVal1"), QStringLiteral("6"));
        const bool einmal = skript.gezeigt().size() == 1 && skript.gezeigt()[0].text.contains(f)
                            && skript.gezeigt()[0].text.contains(QStringLiteral("(70)"));
        return (gelesen == QStringLiteral("?") ? 0 : 1) | (geschrieben.isEmpty() ? 0 : 2) | (einmal ? 0 : 4);
    });
    EXPECT_EQ(ergebnis, 0);
    // The child took the answer; this process still holds its copy.
    if (geteuid() == 0)
        skript.leeren();
    // Read permission comes back so that the test can compare the file with its earlier contents.
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(lesen(f), vorher);
}

TEST_F(EinstellungsFehler, AWriteThatTheDiskRefusesIsToldWithItsCauseAndKeepsTheFile)
{
    // Larger and smaller than a buffered writer's 16 KiB.
    for (const int zusatz : {3000, 30000}) {
        SCOPED_TRACE(zusatz);
        const QString f = prog(QStringLiteral("Quandel%1.ini").arg(zusatz));
        const QByteArray vorher = vieleEinstellungen();
        schreiben(f, vorher);
        skript.leeren();
        skript.meldung(plat::vbIgnore);
        QString ergebnis;
        {
            // The file size limit is the old size plus half of what is added, so the rewrite fails
            // partway through.
            testing_rz::DateiGroessenGrenze grenze(rlim_t(vorher.size() + zusatz / 2));
            ergebnis = IniSchreiben(f, QStringLiteral("Tarif"), QStringLiteral("Lang"), QString(zusatz, QLatin1Char('x')));
            // Told once: the next write to that file stays silent.
            IniSchreiben(f, QStringLiteral("Tarif"), QStringLiteral("Lang2"), QString(zusatz, QLatin1Char('x')));
        }
        EXPECT_EQ(ergebnis, QString());
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("Datenträger voll (61)")))
            << skript.gezeigt()[0].text.toStdString();
        EXPECT_TRUE(skript.gezeigt()[0].text.contains(f));
        // The file left on disk is still the old one, not a cut-off new one.
        EXPECT_EQ(lesen(f), vorher);
    }
}

TEST_F(EinstellungsFehler, RetryTriesAgainAndTheLastAnswerEndsTheReports)
{
    const QString f = prog(QStringLiteral("fehlt/Masken.ini"));
    // Retry is answered first and Ignore second. The folder is still missing at the retry, so two
    // reports are shown, the first with (76).
    skript.meldung(plat::vbRetry);
    skript.meldung(plat::vbIgnore);
    // The folder is still missing at the second try: that report is the
    // last one for this file in this run.
    EXPECT_EQ(IniSchreiben(f, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1")), QString());
    EXPECT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("(76)")));
    // The repeated write shows nothing further: the count of dialogs stays at 2.
    EXPECT_EQ(IniSchreiben(f, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1")), QString());
    EXPECT_EQ(skript.gezeigt().size(), 2u);
}
