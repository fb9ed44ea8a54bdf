// The address book as a user without a printer meets it: on a real X server
// (Xvfb and openbox), CUPS asked at a server that is not there, its home and
// its working folder of their own. An edit is made on a card; then list
// printing, the transfer form and the envelope print, and each answer of the
// error box is given by its key, and each window prints once more: the
// program runs on, writes nothing in the working folder, the program folder
// or the home folder, and F12 saves the edit.
#include "platform/ansi.h"

#include "support/am_desktop.h"
#include "support/desktop.h"
#include "support/programmstart.h"
#include "support/umgebung.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <string>
#include <unistd.h>

namespace {

const QString kBox = QStringLiteral("Fehler in Ruradizo");

QStringList inhalt(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A print path: the main window's key that opens its window, the window's
// title and its key that prints.
struct Weg {
    const char* oeffnen;
    const char* titel;
    const char* drucken;
};

const Weg kWege[] = {
    {"ctrl+p", "Ruradizoliste drucken", "alt+d"},
    {"ctrl+m", "Überweisung", "ctrl+p"},
    {"ctrl+u", "Briefumschlag", "ctrl+p"},
};

class DruckenAmDesktop : public testing_rz::AmDesktop<1024, 768> {
protected:
    void SetUp() override
    {
        // No X server, no test: setup installs Xvfb and openbox.
        ASSERT_EQ(desktop->fehler(), "");
        for (const QTemporaryDir* d : {&prog, &win, &laufzeit, &heim, &arbeit})
            ASSERT_TRUE(d->isValid());
        ASSERT_FALSE(testing_rz::programmKopieren(QStringLiteral("ruradizo"), prog.path()).isEmpty());
        const QString daten = testing_rz::programmOrdner();
        for (const char* name : {"Liste_Standard.msk", "Umschlag.msk"})
            ASSERT_TRUE(QFile::copy(daten + QLatin1Char('/') + QLatin1String(name), prog.filePath(QLatin1String(name))));
        schreiben(win.filePath(QStringLiteral("DUVAZAZ.INI")),
                  "[Allgemein]\r\nUser=Test\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n");
        schreiben(prog.filePath(QStringLiteral("ruradizo.dat")), "..Drucktest\r\nR\tM\xfcller\tAnna\tWeg 1\r\n");
    }

    static void schreiben(const QString& pfad, const QByteArray& bytes)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The address book without a printer queue, started in the working
    // folder, with the home folder of the test.
    std::unique_ptr<QProcess> starten()
    {
        QProcessEnvironment env = desktop->umgebung();
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/ruradizo-tests/cups.sock"));
        env.insert(QStringLiteral("HOME"), heim.path());
        const std::string ordner = QFile::encodeName(arbeit.path()).toStdString();
        return testing_rz::programmStarten(prog.filePath(QStringLiteral("ruradizo")), {}, win.path(), laufzeit.path(), env,
                                           [ordner] {
                                               if (::chdir(ordner.c_str()) != 0)
                                                   ::_exit(126);
                                           });
    }

    static bool laeuft(QProcess& p) { return testing_rz::laeuft(p); }

    // The shown windows of exactly that title.
    QStringList fenster(const QString& titel) const
    {
        return QString::fromLatin1(desktop->werkzeug(QStringLiteral("xdotool"),
                                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                      QStringLiteral("--name"),
                                                      QLatin1Char('^') + QRegularExpression::escape(titel) + QLatin1Char('$')}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Waits for a window of that title other than the one given (a box
    // shown anew is a new window); its id, or "" when none came.
    QString warten(QProcess& p, const QString& titel, const QString& ausser = QString()) const
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 15000 && laeuft(p)) {
            for (const QString& id : fenster(titel))
                if (id != ausser)
                    return id;
            QThread::msleep(20);
        }
        if (!laeuft(p))
            ADD_FAILURE() << "the program ended" << (p.exitStatus() == QProcess::CrashExit ? " by a crash" : "")
                          << " while waiting for " << titel.toStdString() << ": " << p.readAllStandardError().toStdString();
        else
            ADD_FAILURE() << "no window " << titel.toStdString();
        return {};
    }
    bool sichtbar(const QString& id) const
    {
        return desktop->werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains("IsViewable");
    }
    bool weg(QProcess& p, const QString& id) const
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 15000 && laeuft(p)) {
            if (!sichtbar(id))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    // Keys to that window, once the window manager gave it the focus.
    void tasten(const QString& id, const QString& folge) const
    {
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        ASSERT_TRUE(desktop->aktiv(id.toULong(nullptr, 0)));
        desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("key"), folge});
    }
    // The last failure the program recorded in its settings file, as its
    // box showed it.
    QString letzterFehler() const
    {
        const QString text = plat::fromAnsi(lesen(win.filePath(QStringLiteral("DUVAZAZ.INI"))));
        const auto m = QRegularExpression(QStringLiteral("\\[Fehler\\][^\\[]*\r\nTxt2=([^\r\n]*)")).match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    // The error box is shown: what it says, then the answer by its key
    // (Wiederholen fails again and the next box is left with Abbrechen).
    void antworten(QProcess& p, const QString& box, const char* antwort)
    {
        EXPECT_EQ(letzterFehler(), QStringLiteral("Es ist kein Drucker eingerichtet (482)."));
        tasten(box, QString::fromLatin1(antwort));
        if (QByteArray(antwort) == "alt+w") {
            const QString wieder = warten(p, kBox, box);
            ASSERT_FALSE(wieder.isEmpty()) << "Wiederholen gave no box";
            tasten(wieder, QStringLiteral("alt+a"));
            ASSERT_TRUE(weg(p, wieder));
        }
        ASSERT_TRUE(weg(p, box));
    }
    std::vector<QStringList> ueberall() const { return {inhalt(arbeit.path()), inhalt(prog.path()), inhalt(heim.path())}; }

    QTemporaryDir prog, win, laufzeit, heim, arbeit;
};

} // namespace

TEST_F(DruckenAmDesktop, EachAnswerOfThePrinterBoxThenPrintingAgainKeepsTheProgramAndTheEdit)
{
    auto p = starten();
    const QString haupt = warten(*p, QStringLiteral("Drucktest"));
    ASSERT_FALSE(haupt.isEmpty());
    ASSERT_TRUE(sichtbar(haupt));
    ASSERT_TRUE(testing_rz::bereitAbwarten(*p, [] { return true; }));
    // From the search field to the surname, to its end; Tab stores it.
    tasten(haupt, QStringLiteral("Tab"));
    tasten(haupt, QStringLiteral("Tab"));
    tasten(haupt, QStringLiteral("End"));
    desktop->werkzeug(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--"), QStringLiteral("-Neu")});
    tasten(haupt, QStringLiteral("Tab"));
    const auto vorher = ueberall();

    for (const Weg& w : kWege) {
        // Enter is the box's default.
        for (const char* antwort : {"Return", "alt+i", "alt+w", "alt+a"}) {
            SCOPED_TRACE(std::string(w.titel) + " " + antwort);
            tasten(haupt, QString::fromLatin1(w.oeffnen));
            const QString f = warten(*p, QString::fromUtf8(w.titel));
            ASSERT_FALSE(f.isEmpty());
            tasten(f, QString::fromLatin1(w.drucken));
            const QString box = warten(*p, kBox);
            ASSERT_FALSE(box.isEmpty());
            antworten(*p, box, antwort);
            // The window stays for another try (opened again should it have
            // gone), and the next job starts afresh.
            QString f2 = f;
            if (fenster(QString::fromUtf8(w.titel)).isEmpty()) {
                ADD_FAILURE() << "the window went with its failed job";
                ASSERT_TRUE(laeuft(*p)) << "the program ended";
                tasten(haupt, QString::fromLatin1(w.oeffnen));
                f2 = warten(*p, QString::fromUtf8(w.titel), f);
                ASSERT_FALSE(f2.isEmpty());
            }
            tasten(f2, QString::fromLatin1(w.drucken));
            const QString nochmal = warten(*p, kBox);
            ASSERT_FALSE(nochmal.isEmpty());
            antworten(*p, nochmal, "Return");
            tasten(f2, QStringLiteral("Escape"));
            ASSERT_TRUE(weg(*p, f2));
            ASSERT_TRUE(laeuft(*p)) << "the program ended";
        }
    }
    // Nothing new anywhere, not even an account log entry for a transfer
    // that was never printed.
    EXPECT_EQ(ueberall(), vorher);

    tasten(haupt, QStringLiteral("F12"));
    ASSERT_TRUE(testing_rz::endetMitNull(*p));
    const QByteArray datei = lesen(prog.filePath(QStringLiteral("ruradizo.dat")));
    EXPECT_TRUE(datei.contains("R\tM\xfcller-Neu\tAnna\tWeg 1")) << datei.toStdString();
    for (const QStringList& liste : ueberall())
        EXPECT_TRUE(liste.filter(QStringLiteral(".pdf"), Qt::CaseInsensitive).isEmpty()) << liste.join(QLatin1Char(' ')).toStdString();
}
