// Every open of a file goes through the platform's file code, which checks
// what it opens: code elsewhere that opens, creates, renames or touches a
// file by its name itself would pass by the link rule, the take-back of a
// killed save and the privacy of the address file's data.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The ways C++, Qt and the system open or change a file by its name.
const QRegularExpression& selbstGeoeffnet()
{
    static const QRegularExpression muster(QStringLiteral(
        R"(\bQFile\s+\w+\s*[({]|\bQFile\s*[({]|\bQSaveFile\b|\bQTemporaryFile\b|\bQPdfWriter\b|\bQSettings\b|)"
        R"(\bQImageWriter\b|\bf?open\s*\(\s*[^)]*\bO_[A-Z]+|::open\s*\(|\bf(re)?open\s*\(|\bcreat\s*\(|)"
        R"(\bstd::[io]?fstream\b|\bsetOutputFileName\s*\(|\bsetFileTime\s*\(|\bf?utimens(at)?\s*\(|\butimes?\s*\(|)"
        R"(\bQFile::(copy|rename|link|resize|setPermissions|moveToTrash)\b|\brename(at2?)?\s*\()"));
    return muster;
}

// The lines of a source file that open a file themselves, as "file:line: text".
QStringList fundstellen(const QString& datei, const QString& anzeige)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {anzeige + QStringLiteral(": cannot be read")};
    QStringList funde;
    int nummer = 0;
    for (const QByteArray& roh : f.readAll().split('\n')) {
        ++nummer;
        QString zeile = QString::fromUtf8(roh);
        const qsizetype kommentar = zeile.indexOf(QStringLiteral("//"));
        if (kommentar >= 0)
            zeile.truncate(kommentar);
        if (selbstGeoeffnet().match(zeile).hasMatch())
            funde << anzeige + QLatin1Char(':') + QString::number(nummer) + QStringLiteral(": ") + zeile.trimmed();
    }
    return funde;
}

} // namespace

TEST(NurDurchDieTuer, TheMusterFindsEveryWayToOpenAFileByItsName)
{
    const char* const geoeffnet[] = {
        "QFile ziel(plat::findeDatei(neu));",
        "QFile f{pfad};",
        "if (QFile(pfad).open(QIODevice::ReadOnly))",
        "QSaveFile s(pfad);",
        "const int fd = ::open(n.constData(), O_RDONLY);",
        "int fd = open(name, O_WRONLY | O_CREAT, 0644);",
        "FILE* f = fopen(\"x\", \"r\");",
        "std::ofstream aus(pfad.toStdString());",
        "m_printer->setOutputFileName(datei);",
        "ziel.setFileTime(zeit, QFileDevice::FileModificationTime);",
        "QFile::rename(alt, neu);",
        "QFile::copy(alt, neu);",
        "::rename(a, b);",
        "QSettings ini(pfad, QSettings::IniFormat);",
    };
    for (const char* z : geoeffnet)
        EXPECT_TRUE(selbstGeoeffnet().match(QString::fromUtf8(z)).hasMatch()) << z;
    const char* const harmlos[] = {
        "const QByteArray n = QFile::encodeName(p);",
        "if (QFile::exists(pfad))",
        "plat::dateiKopieren(alt, neu, {}, true);",
        "p.save();",
        "mnuDateiOeffnen_Click();",
        "umbenennen(alt, neu);",
    };
    for (const char* z : harmlos)
        EXPECT_FALSE(selbstGeoeffnet().match(QString::fromUtf8(z)).hasMatch()) << z;
}

TEST(NurDurchDieTuer, NoCodeOutsideThePlatformOpensAFileItself)
{
    const QString quellen = QStringLiteral(RZ_QUELLORDNER);
    QStringList funde;
    int dateien = 0;
    for (const char* ordner : {"common", "addressbook", "shell", "printing", "exchange", "callmeter", "callmeter_app",
                               "info"}) {
        QDirIterator it(quellen + QLatin1Char('/') + QLatin1String(ordner), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            ++dateien;
            funde << fundstellen(datei, datei.mid(quellen.size() + 1));
        }
    }
    ASSERT_GT(dateien, 50) << "the sources were not found at " << quellen.toStdString();
    EXPECT_TRUE(funde.isEmpty()) << funde.join(QLatin1Char('\n')).toStdString();
}
