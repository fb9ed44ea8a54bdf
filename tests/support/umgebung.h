#pragma once
// The fixture of every test: its own temporary program folder and Windows
// directory, scripted dialogs, German locale and a clock set to a fixed time.
#include "support/aufnahme.h"
#include "platform/printer.h"
#include "support/skript.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testing_rz {

// The program folder of the build: the programs and the data files shipped
// with them. RZ_PROGRAM_DATA overrides it (for a tree that was moved).
QString programmOrdner();

// Writes bytes into the file at pfad in place (the same file, cut to them);
// false when it can't be opened or doesn't take them whole.
bool ueberschreiben(const QString& pfad, const QByteArray& bytes);

// What killed writes left in the folder (our temporary files, ".*.rz-*")
// as it is once time has passed: untouched for an hour. Only leftovers that
// old are removed.
void resteAltern(const QString& ordner);

class Umgebung : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the program folder or in the Windows directory.
    QString prog(const QString& name) const;
    QString win(const QString& name) const;

    static void schreiben(const QString& pfad, const QByteArray& bytes);
    static QByteArray lesen(const QString& pfad);

    // The clock starts at this time with this tick count.
    static QDateTime startZeit();

    Skript skript;
    // The sounds played; the help engine's calls ("datei|befehl|daten").
    TonAufnahme toene;
    QStringList hilfe;
    // Programs started and web addresses opened.
    ProzessAufnahme prozesse;
    // Keys sent to other programs: nothing reaches a real display.
    TastenAufnahme tasten;
    // The program's printer in every test: nothing reaches a real printer.
    plat::AufzeichnenderDrucker druck;

private:
    std::unique_ptr<QTemporaryDir> m_prog;
    std::unique_ptr<QTemporaryDir> m_win;
};

} // namespace testing_rz

using testing_rz::Umgebung;

// Failing comparisons of texts show the texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* aus)
{
    *aus << '"' << text.toStdString() << '"';
}

// Places and sizes as numbers.
inline void PrintTo(const QSize& s, std::ostream* aus)
{
    *aus << s.width() << "x" << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* aus)
{
    *aus << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
