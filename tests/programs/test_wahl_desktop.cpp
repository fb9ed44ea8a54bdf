// The address book's choices around printing and typing, on a real X server
// (Xvfb and openbox) as a user meets them: CUPS asked at a server that is
// not there, a home and a working folder of the test's own. A PDF file
// chosen in the printer setup and the transfer form printed again and again;
// a FIFO and another user's link at the name the setup offers; the envelope
// with its log and no printer; F10 in an open menu; a character beyond
// 16 bits pasted at a field's last place. The program is the test build that
// writes the message boxes and menus it shows, so that each step waits for
// what it means.
#include "platform/ansi.h"

#include "support/am_desktop.h"
#include "support/desktop.h"
#include "support/fokus_log.h"
#include "support/kasten_log.h"
#include "support/programmstart.h"
#include "support/umgebung.h"
#include "support/warten.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_rz::inhalt;
using testing_rz::warten;

// Another user, for files and links that are not the test's (as root).
constexpr uid_t kFremd = 65534;

QStringList eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct Stand {
    QByteArray bytes;
    struct stat st {};
    bool da = false;
};

// A file as the program must leave it: bytes, inode, owner, mode and times
// (read without touching its access time).
Stand stand(const QString& pfad)
{
    Stand s;
    s.da = ::lstat(QFile::encodeName(pfad).constData(), &s.st) == 0;
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NOATIME | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        char puffer[4096];
        ssize_t n;
        while ((n = ::read(fd, puffer, sizeof puffer)) > 0)
            s.bytes.append(puffer, n);
        ::close(fd);
    }
    return s;
}

void gleich(const Stand& vorher, const QString& pfad)
{
    SCOPED_TRACE(pfad.toStdString());
    const Stand jetzt = stand(pfad);
    ASSERT_TRUE(jetzt.da);
    EXPECT_EQ(jetzt.bytes, vorher.bytes);
    EXPECT_EQ(jetzt.st.st_ino, vorher.st.st_ino);
    EXPECT_EQ(jetzt.st.st_uid, vorher.st.st_uid);
    EXPECT_EQ(jetzt.st.st_mode, vorher.st.st_mode);
    for (const auto& [a, b, welche] : {std::tuple{jetzt.st.st_atim, vorher.st.st_atim, "access"},
                                       std::tuple{jetzt.st.st_mtim, vorher.st.st_mtim, "modification"},
                                       std::tuple{jetzt.st.st_ctim, vorher.st.st_ctim, "change"}})
        EXPECT_TRUE(a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec) << "the file's " << welche << " time changed";
}

// The fields of the address file's cards (the lines after the description).
QList<QStringList> karten(const QString& datei)
{
    QList<QStringList> aus;
    const QStringList zeilen = plat::fromAnsi(inhalt(datei)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        aus << zeilen[i].split(QLatin1Char('\t'));
    return aus;
}

class WahlAmDesktop : public testing_rz::AmDesktop<1024, 768> {
protected:
    void SetUp() override
    {
        // No X server, no test: setup installs Xvfb and openbox.
        ASSERT_EQ(desktop->fehler(), "");
        for (const QTemporaryDir* d : {&prog, &win, &laufzeit, &heim, &arbeit})
            ASSERT_TRUE(d->isValid());
        const QString programm = prog.filePath(QStringLiteral("ruradizo"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(RZ_RURADIZO_FOKUS), programm));
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString daten = testing_rz::programmOrdner();
        ASSERT_TRUE(QFile::copy(daten + QStringLiteral("/Umschlag.msk"), prog.filePath(QStringLiteral("Umschlag.msk"))));
        einstellungen(QByteArray());
        buch(QByteArray("M\xfcller"));
    }
    void TearDown() override
    {
        for (QProcess* q : {p.get(), ablage.get()})
            if (q && q->state() != QProcess::NotRunning) {
                q->kill();
                q->waitForFinished(5000);
            }
    }

    QString datei() const { return prog.filePath(QStringLiteral("ruradizo.dat")); }
    QString anzeigeLog() const { return laufzeit.filePath(QStringLiteral("anzeige.log")); }
    QString fokusLog() const { return laufzeit.filePath(QStringLiteral("fokus.log")); }
    QString kastenLog() const { return laufzeit.filePath(QStringLiteral("kasten.log")); }

    // The settings file with more lines for the program's section.
    void einstellungen(const QByteArray& mehr)
    {
        ASSERT_TRUE(testing_rz::ueberschreiben(win.filePath(QStringLiteral("DUVAZAZ.INI")),
                                               "[Allgemein]\r\nUser=Test\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n"
                                                   + mehr));
    }
    // One card with that surname, in a file only its owner may read.
    void buch(const QByteArray& nachname)
    {
        ASSERT_TRUE(testing_rz::ueberschreiben(datei(), "..Drucktest\r\nR\t" + nachname + "\tAnna\tWeg 1\r\n"));
        ASSERT_EQ(::chmod(QFile::encodeName(datei()).constData(), 0600), 0);
    }

    // The address book without a printer queue, started in the working
    // folder, with the home folder of the test; waits for its main window.
    void starten()
    {
        QProcessEnvironment env = desktop->umgebung();
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/ruradizo-tests/cups.sock"));
        env.insert(QStringLiteral("HOME"), heim.path());
        env.insert(QStringLiteral("ANZEIGE_LOG"), anzeigeLog());
        env.insert(QStringLiteral("FOKUS_LOG"), fokusLog());
        env.insert(QStringLiteral("KASTEN_LOG"), kastenLog());
        const std::string ordner = QFile::encodeName(arbeit.path()).toStdString();
        p = testing_rz::programmStarten(prog.filePath(QStringLiteral("ruradizo")), {}, win.path(), laufzeit.path(), env,
                                        [ordner] {
                                            if (::chdir(ordner.c_str()) != 0)
                                                ::_exit(126);
                                        });
        haupt = abwarten(QStringLiteral("Drucktest"));
        ASSERT_FALSE(haupt.isEmpty()) << p->readAllStandardError().toStdString();
        ASSERT_TRUE(testing_rz::bereitAbwarten(*p, [] { return true; }));
    }

    // QProcess learns of the end only when asked.
    bool laeuft() const { return p->state() == QProcess::Running && !p->waitForFinished(0); }

    QByteArray xdotool(const QStringList& argumente) const
    {
        return desktop->werkzeug(QStringLiteral("xdotool"), argumente).trimmed();
    }
    // The program's shown windows of exactly that title.
    QStringList fenster(const QString& titel) const
    {
        return QString::fromLatin1(xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--pid"), QString::number(p->processId()), QStringLiteral("--name"),
                                            QLatin1Char('^') + QRegularExpression::escape(titel) + QLatin1Char('$')}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Waits for a window of that title other than the one given; its id, or
    // "" when none came or the program ended.
    QString abwarten(const QString& titel, const QString& ausser = QString()) const
    {
        QString id;
        warten([&] {
            for (const QString& f : fenster(titel))
                if (f != ausser)
                    id = f;
            return !id.isEmpty() || !laeuft();
        });
        if (id.isEmpty())
            ADD_FAILURE() << "no window " << titel.toStdString() << (laeuft() ? "" : " (the program ended)");
        return id;
    }
    bool weg(const QString& id) const
    {
        return warten([&] { return !desktop->werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains("IsViewable"); });
    }
    // Keys to that window, once the window manager gave it the focus.
    void tasten(const QString& id, const char* folge) const
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        ASSERT_TRUE(desktop->aktiv(id.toULong(nullptr, 0))) << folge;
        desktop->tasten(folge);
    }
    void schreiben(const QString& id, const QString& text) const
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
        ASSERT_TRUE(desktop->aktiv(id.toULong(nullptr, 0)));
        xdotool({QStringLiteral("type"), QStringLiteral("--"), text});
    }

    // The log of what the program showed: its lines of that kind.
    QList<QStringList> gezeigt(const char* art) const
    {
        QList<QStringList> aus;
        for (const QByteArray& z : inhalt(anzeigeLog()).split('\n'))
            if (z.startsWith(QByteArray(art) + '\t'))
                aus << QString::fromUtf8(z).split(QLatin1Char('\t')).mid(1);
        return aus;
    }
    // Waits for the next message box after the n-th; its title and text.
    QStringList box(qsizetype n) const
    {
        QList<QStringList> b;
        if (!warten([&] { return (b = gezeigt("BOX")).size() > n || !laeuft(); }) || b.size() <= n) {
            ADD_FAILURE() << "no message box" << (laeuft() ? "" : " (the program ended)");
            return {QString(), QString()};
        }
        return b[n];
    }
    // Whether the last menu that opened or closed is open.
    bool menueOffen() const
    {
        const QList<QStringList> m = gezeigt("MENU");
        return !m.isEmpty() && m.last().value(1) == QLatin1String("show");
    }

    QString fokus(const QString& titel) const { return testing_rz::fokusIn(inhalt(fokusLog()), titel); }
    // Tab until the box has the focus.
    bool tabZu(const QString& id, const QString& titel, const QString& ziel)
    {
        for (int i = 0; i < 40 && fokus(titel) != ziel; ++i) {
            const qint64 vorher = QFileInfo(fokusLog()).size();
            tasten(id, "Tab");
            if (!warten([&] { return QFileInfo(fokusLog()).size() != vorher; }))
                return false;
        }
        return fokus(titel) == ziel;
    }

    // From the search field to the surname, at its end.
    void zumNachnamen()
    {
        ASSERT_TRUE(tabZu(haupt, QStringLiteral("Drucktest"), QStringLiteral("QLineEdit:Feld(1)")))
            << fokus(QStringLiteral("Drucktest")).toStdString();
        tasten(haupt, "End");
    }

    // The printer setup from the main window's "Drucken" menu; its window.
    QString einrichtung()
    {
        tasten(haupt, "alt+r r");
        return abwarten(QStringLiteral("Druckereinrichtung"));
    }

    // The transfer form opened on the card, with an amount, the payer's
    // name and account; its window.
    QString ueberweisung()
    {
        tasten(haupt, "ctrl+m");
        const QString form = abwarten(QStringLiteral("Überweisung"));
        if (form.isEmpty())
            return form;
        const QString titel = QStringLiteral("Überweisung");
        for (const auto& [feld, text] : {std::pair{"QLineEdit:TxtBetrag", "12,50"},
                                         std::pair{"QComboBox:TxtAuftraggeberName", "Otto Zahler"},
                                         std::pair{"QComboBox:TxtAuftraggeberKontoNr", "4711"}}) {
            EXPECT_TRUE(tabZu(form, titel, QString::fromLatin1(feld))) << fokus(titel).toStdString();
            schreiben(form, QString::fromLatin1(text));
        }
        return form;
    }
    // The printer setup from the transfer form's "Einstellungen" menu.
    QString formEinrichtung(const QString& form)
    {
        tasten(form, "alt+e e");
        return abwarten(QStringLiteral("Druckereinrichtung"));
    }

    // The setup's box that refuses the name it offers (the n-th box): what
    // it says, then OK; the setup stays for another name and takes its
    // keys (Esc closes it).
    void abgewiesen(const QString& setup, qsizetype n)
    {
        const QStringList b = box(n);
        EXPECT_EQ(b.value(0), QStringLiteral("Druckereinrichtung"));
        EXPECT_TRUE(b.value(1).startsWith(QStringLiteral("In diese Datei kann nicht gedruckt werden:||")
                                          + heim.filePath(QStringLiteral("print.pdf"))))
            << b.value(1).toStdString();
        const QString meldung = abwarten(QStringLiteral("Druckereinrichtung"), setup);
        ASSERT_FALSE(meldung.isEmpty());
        tasten(meldung, "Return");
        ASSERT_TRUE(weg(meldung));
        tasten(setup, "Escape");
        ASSERT_TRUE(weg(setup));
    }

    // F12 at the main window: the program saves and ends well.
    void beenden()
    {
        tasten(haupt, "F12");
        ASSERT_TRUE(p->waitForFinished(30000)) << "the program did not end";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    // Text on the X clipboard, held by another program until the test ends.
    void aufAblage(const QString& text)
    {
        ablage = std::make_unique<QProcess>();
        ablage->setProcessEnvironment(desktop->umgebung());
        ablage->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        ASSERT_TRUE(ablage->waitForStarted(10000)) << "xclip is missing (scripts/setup installs it)";
        ablage->write(text.toUtf8());
        ablage->waitForBytesWritten(10000);
        ablage->closeWriteChannel();
        ASSERT_TRUE(warten([&] {
            return desktop->werkzeug(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                                QStringLiteral("clipboard")})
                   == text.toUtf8();
        }));
    }

    QTemporaryDir prog, win, laufzeit, heim, arbeit;
    std::unique_ptr<QProcess> p, ablage;
    QString haupt;
};

} // namespace

// The PDF chosen in the transfer form's printer setup, then the form printed
// three times, with a file at the first numbered name that is the user's
// and (as root) one at the next that another user lets everybody write:
// those stay byte for byte, and each form goes into a new file as private
// as the address file.
TEST_F(WahlAmDesktop, PrintedPdfsAreNewFilesAsPrivateAsTheBookAndNeverAFileThatWasThere)
{
    std::map<QString, Stand> gepflanzt;
    {
        const QString eigene = heim.filePath(QStringLiteral("print-2.pdf"));
        ASSERT_TRUE(testing_rz::ueberschreiben(eigene, "meine Datei\n"));
        ASSERT_EQ(::chmod(QFile::encodeName(eigene).constData(), 0644), 0);
        gepflanzt[QStringLiteral("print-2.pdf")] = stand(eigene);
    }
    if (::geteuid() == 0) {
        const QString fremde = heim.filePath(QStringLiteral("print-3.pdf"));
        ASSERT_TRUE(testing_rz::ueberschreiben(fremde, "eine fremde Datei\n"));
        ASSERT_EQ(::chown(QFile::encodeName(fremde).constData(), kFremd, kFremd), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(fremde).constData(), 0666), 0);
        gepflanzt[QStringLiteral("print-3.pdf")] = stand(fremde);
    }
    // The forms' files: the chosen name, then the numbers nobody took.
    QStringList erwartet = {QStringLiteral("print.pdf")};
    for (int n = 2; erwartet.size() < 3; ++n)
        if (!gepflanzt.count(QStringLiteral("print-%1.pdf").arg(n)))
            erwartet << QStringLiteral("print-%1.pdf").arg(n);

    starten();
    const QString form = ueberweisung();
    ASSERT_FALSE(form.isEmpty());
    // The setup offers print.pdf in the home folder; OK takes it.
    const QString setup = formEinrichtung(form);
    ASSERT_FALSE(setup.isEmpty());
    tasten(setup, "Return");
    ASSERT_TRUE(weg(setup));
    EXPECT_EQ(gezeigt("BOX"), QList<QStringList>());

    for (const QString& name : erwartet) {
        SCOPED_TRACE(name.toStdString());
        tasten(form, "ctrl+p");
        ASSERT_TRUE(warten([&] { return QFileInfo::exists(heim.filePath(name)) || !laeuft(); }))
            << eintraege(heim.path()).join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(laeuft());
    }
    // Every form printed is logged under the payer's account.
    const QByteArray log = inhalt(prog.filePath(QStringLiteral("Konto_4711.Log")));
    EXPECT_EQ(log.count("Von:  Otto Zahler, Konto: 4711"), 3) << log.toStdString();
    EXPECT_EQ(gezeigt("BOX"), QList<QStringList>());

    for (const auto& [name, vorher] : gepflanzt)
        gleich(vorher, heim.filePath(name));
    QStringList pdfs = erwartet;
    for (const auto& [name, vorher] : gepflanzt)
        pdfs << name;
    pdfs.sort();
    EXPECT_EQ(eintraege(heim.path()).filter(QRegularExpression(QStringLiteral("\\.pdf$"))), pdfs);
    for (const QString& name : erwartet) {
        SCOPED_TRACE(name.toStdString());
        const Stand neu = stand(heim.filePath(name));
        EXPECT_TRUE(neu.bytes.startsWith("%PDF-")) << neu.bytes.left(40).toStdString();
        EXPECT_EQ(neu.st.st_mode & 07777, 0600u);
        EXPECT_EQ(neu.st.st_uid, ::geteuid());
    }

    tasten(form, "Escape");
    ASSERT_TRUE(weg(form));
    beenden();
}

// A file of the user's at the name the setup offers: "Nein" keeps the setup
// open and chooses nothing; "Ja" lets the first form replace that file,
// which keeps its own mode; the next form goes into a new file as private
// as the address file.
TEST_F(WahlAmDesktop, OnlyTheChosenNameReplacesAFileAndOnlyOnceConfirmed)
{
    const QString gewaehlt = heim.filePath(QStringLiteral("print.pdf"));
    ASSERT_TRUE(testing_rz::ueberschreiben(gewaehlt, "alter Druck\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(gewaehlt).constData(), 0640), 0);
    starten();
    const QString form = ueberweisung();
    ASSERT_FALSE(form.isEmpty());
    const QString setup = formEinrichtung(form);
    ASSERT_FALSE(setup.isEmpty());
    const QString frage = QStringLiteral("\u00bb") + gewaehlt
                          + QStringLiteral("\u00ab ist schon vorhanden.|Soll die Datei beim n\u00e4chsten Druck ersetzt werden?");
    for (const char* antwort : {"alt+n", "alt+j"}) {
        SCOPED_TRACE(antwort);
        tasten(setup, "Return");
        const QStringList b = box(QByteArray(antwort) == "alt+n" ? 0 : 1);
        EXPECT_EQ(b, (QStringList{QStringLiteral("Druckereinrichtung"), frage}));
        const QString meldung = abwarten(QStringLiteral("Druckereinrichtung"), setup);
        ASSERT_FALSE(meldung.isEmpty());
        tasten(meldung, antwort);
        ASSERT_TRUE(weg(meldung));
        EXPECT_EQ(stand(gewaehlt).bytes, "alter Druck\n");
    }
    ASSERT_TRUE(weg(setup));

    tasten(form, "ctrl+p");
    ASSERT_TRUE(warten([&] { return stand(gewaehlt).bytes.startsWith("%PDF-") || !laeuft(); }));
    EXPECT_EQ(stand(gewaehlt).st.st_mode & 07777, 0640u);
    const QString zweite = heim.filePath(QStringLiteral("print-2.pdf"));
    tasten(form, "ctrl+p");
    ASSERT_TRUE(warten([&] { return QFileInfo::exists(zweite) || !laeuft(); }));
    EXPECT_TRUE(stand(zweite).bytes.startsWith("%PDF-"));
    EXPECT_EQ(stand(zweite).st.st_mode & 07777, 0600u);
    EXPECT_EQ(gezeigt("BOX").size(), 2);

    tasten(form, "Escape");
    ASSERT_TRUE(weg(form));
    beenden();
}

// A FIFO at the name the setup offers: OK answers at once with the reason
// (the program never waits for a reader), the program takes keys after it,
// and a TERM saves the edit made before: once the box is answered, and
// while the box is still open.
TEST_F(WahlAmDesktop, AFifoAtTheOfferedNameIsRefusedAtOnceAndTheRunGoesOn)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(heim.filePath(QStringLiteral("print.pdf"))).constData(), 0600), 0);
    for (const bool boxOffen : {false, true}) {
        SCOPED_TRACE(boxOffen ? "TERM while the box is open" : "TERM after the box");
        buch(QByteArray("M\xfcller"));
        starten();
        zumNachnamen();
        schreiben(haupt, QStringLiteral("-Neu"));
        tasten(haupt, "Tab");

        const QString setup = einrichtung();
        ASSERT_FALSE(setup.isEmpty());
        QElapsedTimer uhr;
        uhr.start();
        tasten(setup, "Return");
        ASSERT_TRUE(warten([&] { return gezeigt("BOX").size() == 1; }, 2000))
            << "no answer after " << uhr.elapsed() << " ms";
        if (boxOffen)
            ASSERT_FALSE(abwarten(QStringLiteral("Druckereinrichtung"), setup).isEmpty());
        else
            abgewiesen(setup, 0);

        p->terminate();
        ASSERT_TRUE(p->waitForFinished(30000)) << "the program did not end";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QList<QStringList> k = karten(datei());
        ASSERT_EQ(k.size(), 1);
        EXPECT_EQ(k[0].value(1), QStringLiteral("Müller-Neu"));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(heim.filePath(QStringLiteral("print.pdf"))).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        ASSERT_TRUE(testing_rz::ueberschreiben(anzeigeLog(), ""));
    }
}

// Another user's link at the name the setup offers, into a private folder:
// refused with the reason, and nothing is made, opened or changed where it
// leads, whether a file is there or not.
TEST_F(WahlAmDesktop, AnotherUsersLinkAtTheOfferedNameLeadsNowhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    QTemporaryDir geheim;
    ASSERT_TRUE(geheim.isValid());
    const QString da = geheim.filePath(QStringLiteral("da.pdf"));
    ASSERT_TRUE(testing_rz::ueberschreiben(da, "geheim\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(da).constData(), 0600), 0);
    // Read long ago: a read now would move its access time.
    const timespec zeiten[2] = {{946684800, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(da).constData(), zeiten, 0), 0);
    const QString link = heim.filePath(QStringLiteral("print.pdf"));

    for (const QString& ziel : {geheim.filePath(QStringLiteral("neu.pdf")), da}) {
        SCOPED_TRACE(ziel.toStdString());
        QFile::remove(link);
        QFile::remove(anzeigeLog());
        ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(link).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kFremd, kFremd), 0);
        const QStringList vorher = eintraege(geheim.path());
        const Stand datVorher = stand(da);

        starten();
        const QString setup = einrichtung();
        ASSERT_FALSE(setup.isEmpty());
        tasten(setup, "Return");
        // Looked at once the box is there, and whatever came instead.
        warten([&] { return !gezeigt("BOX").isEmpty() || !laeuft(); });
        EXPECT_EQ(eintraege(geheim.path()), vorher);
        gleich(datVorher, da);
        abgewiesen(setup, 0);
        beenden();

        EXPECT_EQ(eintraege(geheim.path()), vorher);
        gleich(datVorher, da);
    }
}

// The envelope with a log and no printer: each answer of the printer error
// leaves the log as it was, for no envelope was printed.
TEST_F(WahlAmDesktop, TheEnvelopeWithoutAPrinterLogsNothingWhateverTheAnswer)
{
    const QString log = prog.filePath(QStringLiteral("Umschlag.log"));
    ASSERT_TRUE(testing_rz::ueberschreiben(log, "alter Eintrag\r\n"));
    einstellungen("UmschlagLogbuch=" + QFile::encodeName(log) + "\r\n");
    const Stand vorher = stand(log);
    starten();
    tasten(haupt, "ctrl+u");
    const QString umschlag = abwarten(QStringLiteral("Briefumschlag"));
    ASSERT_FALSE(umschlag.isEmpty());

    qsizetype n = 0;
    for (const char* antwort : {"alt+a", "alt+w", "alt+i"}) {
        SCOPED_TRACE(antwort);
        tasten(umschlag, "ctrl+p");
        QStringList b = box(n++);
        EXPECT_EQ(b.value(0), QStringLiteral("Fehler in Ruradizo"));
        EXPECT_EQ(stand(log).bytes.toStdString(), vorher.bytes.toStdString());
        QString fehler = abwarten(QStringLiteral("Fehler in Ruradizo"));
        ASSERT_FALSE(fehler.isEmpty());
        tasten(fehler, antwort);
        if (QByteArray(antwort) == "alt+w") {
            b = box(n++);
            EXPECT_EQ(b.value(0), QStringLiteral("Fehler in Ruradizo"));
            const QString wieder = abwarten(QStringLiteral("Fehler in Ruradizo"), fehler);
            ASSERT_FALSE(wieder.isEmpty());
            EXPECT_EQ(stand(log).bytes.toStdString(), vorher.bytes.toStdString());
            tasten(wieder, "alt+a");
            fehler = wieder;
        }
        ASSERT_TRUE(weg(fehler));
        // Whatever the answer leads to has been done.
        ASSERT_TRUE(desktop->ausgelaufen(p->processId()));
        EXPECT_EQ(stand(log).bytes.toStdString(), vorher.bytes.toStdString());
        EXPECT_EQ(gezeigt("BOX").size(), n);
    }
    tasten(umschlag, "Escape");
    ASSERT_TRUE(weg(umschlag));
    beenden();
    gleich(vorher, log);
}

// F10 in an open menu closes it as Alt does: Esc, Esc and letters that
// would open a menu and run its items ("&Adresse", "&Anlegen", "&Kopieren")
// reach the box that had the focus, in the main window and in the envelope.
TEST_F(WahlAmDesktop, F10InAnOpenMenuGivesTheKeysBackToTheBox)
{
    starten();
    zumNachnamen();
    tasten(haupt, "alt+d");
    ASSERT_TRUE(warten([&] { return menueOffen(); }));
    tasten(haupt, "F10");
    ASSERT_TRUE(warten([&] { return !menueOffen(); })) << "F10 left the menu open";
    tasten(haupt, "Escape Escape a a k");
    ASSERT_TRUE(desktop->ausgelaufen(p->processId()));
    EXPECT_FALSE(menueOffen()) << "a letter opened a menu";

    tasten(haupt, "ctrl+u");
    const QString umschlag = abwarten(QStringLiteral("Briefumschlag"));
    ASSERT_FALSE(umschlag.isEmpty());
    const QString titel = QStringLiteral("Briefumschlag");
    const QString kAnschrift = QStringLiteral("plat::MehrzeilenFeld:TxtAnschrift");
    // Into the address from another box, so that its log follows it.
    ASSERT_TRUE(tabZu(umschlag, titel, QStringLiteral("plat::MehrzeilenFeld:TxtAbsender"))) << fokus(titel).toStdString();
    ASSERT_TRUE(tabZu(umschlag, titel, QStringLiteral("plat::MehrzeilenFeld:TxtAnschrift"))) << fokus(titel).toStdString();
    tasten(umschlag, "ctrl+End x");
    QString anschrift;
    ASSERT_TRUE(warten([&] {
        return (anschrift = testing_rz::kastenText(inhalt(kastenLog()), titel, kAnschrift)).endsWith(QLatin1Char('x'));
    })) << anschrift.toStdString();
    tasten(umschlag, "alt+u");
    ASSERT_TRUE(warten([&] { return menueOffen(); }));
    tasten(umschlag, "F10");
    ASSERT_TRUE(warten([&] { return !menueOffen(); })) << "F10 left the menu open";
    // "&vertauschen" and "&Zurück" of the envelope's menu.
    tasten(umschlag, "v z");
    EXPECT_TRUE(warten([&] {
        return testing_rz::kastenText(inhalt(kastenLog()), titel, kAnschrift).endsWith(QLatin1String("vz"));
    })) << testing_rz::kastenText(inhalt(kastenLog()), titel, kAnschrift).toStdString();
    ASSERT_TRUE(desktop->ausgelaufen(p->processId()));
    EXPECT_EQ(testing_rz::kastenText(inhalt(kastenLog()), titel, kAnschrift), anschrift + QStringLiteral("vz"));
    EXPECT_EQ(fenster(titel), QStringList{umschlag}) << "the envelope closed";
    tasten(umschlag, "Escape");
    ASSERT_TRUE(weg(umschlag));

    beenden();
    EXPECT_EQ(gezeigt("BOX"), QList<QStringList>());
    const QList<QStringList> k = karten(datei());
    ASSERT_EQ(k.size(), 1) << "a menu item made a card";
    EXPECT_EQ(k[0].value(1), QStringLiteral("Mülleraak"));
}

// "𝄞" pasted into a surname that has one place left takes that place whole:
// the card store writes the "?" that Windows-1252 has for it and says so,
// naming it. Pasted into a full surname it is left out whole, and the file
// gets no "?".
TEST_F(WahlAmDesktop, ACharacterBeyond16BitsPastedAtTheLastPlaceIsTakenOrLeftOutWhole)
{
    const QString zeichen = QStringLiteral("\U0001D11E");
    struct Fall {
        int laenge;
        QString gespeichert; // the surname as the file holds it
        bool gemeldet;
    };
    const QString voll = QString(50, QLatin1Char('m'));
    for (const Fall& f : {Fall{49, QString(49, QLatin1Char('m')) + QLatin1Char('?'), true}, Fall{50, voll, false}}) {
        SCOPED_TRACE(f.laenge);
        buch(QByteArray(f.laenge, 'm'));
        QFile::remove(anzeigeLog());
        QFile::remove(fokusLog());
        aufAblage(zeichen);
        starten();
        zumNachnamen();
        tasten(haupt, "ctrl+v");
        ASSERT_TRUE(desktop->ausgelaufen(p->processId()));
        if (f.gemeldet) {
            const QStringList b = box(0);
            // One character, named whole.
            EXPECT_EQ(b.value(1), QStringLiteral("Diese Zeichen kann die Adressdatei nicht speichern: \u00bb\U0001D11E\u00ab "
                                                 "(U+1D11E).||Sie werden als \u00bb?\u00ab gespeichert."));
            const QString meldung = abwarten(b.value(0), haupt);
            ASSERT_FALSE(meldung.isEmpty());
            tasten(meldung, "Return");
            ASSERT_TRUE(weg(meldung));
        }
        beenden();
        EXPECT_EQ(gezeigt("BOX").size(), f.gemeldet ? 1 : 0);
        const QList<QStringList> k = karten(datei());
        ASSERT_EQ(k.size(), 1);
        EXPECT_EQ(k[0].value(1), f.gespeichert);
        ablage->kill();
        ablage->waitForFinished(5000);
    }
}
