// The resident memory of the real ruradizo with a full address file, on an
// X server with a window manager, driven by keys as a user drives it: after
// the start (the file read ahead while the windows are built), after a
// search through every card ("xyz", typed into the search field) and a sort
// (Ctrl+F4); then after Ctrl+L opened the same file again ("Nein" to saving;
// Return in the file dialog at once or after it has settled), searched and
// sorted once more; and at last while Ctrl+S saves the sorted list. The
// highest resident size of the process so far (VmHWM, in MB) at each step,
// for files of 32000 cards (as many as the list holds), of 64000 and of a
// million (the cards beyond the list's capacity are kept as the file holds
// them), each with cards that end in TAB and with ";" as older files and
// imports have them. The save's peak is measured from the resident size
// right before it (the highest size reset there), beside that size plus
// twice the file. Beside each run, interleaved, a minimal Qt widgets
// program started the same way: its highest resident size is the
// reference.
#include "kartendaten.h"

#include "addressbook/adressdatei.h"
#include "platform/dateien/dateien.h"
#include "support/desktop.h"
#include "support/programmstart.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

// A value of /proc/<pid>/status in MB.
double statusMb(qint64 pid, const char* schluessel)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith(schluessel))
            return z.mid(qsizetype(qstrlen(schluessel))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The processor time the process has used, in clock ticks.
qint64 rechenzeit(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    const QList<QByteArray> teile = s.mid(s.lastIndexOf(')') + 2).split(' ');
    return teile.value(11).toLongLong() + teile.value(12).toLongLong();
}

// Waits until the process has used no processor time for half a second.
void ruhig(qint64 pid)
{
    QElapsedTimer uhr;
    uhr.start();
    qint64 vorher = rechenzeit(pid);
    int still = 0;
    while (still < 5 && uhr.elapsed() < 30000) {
        QThread::msleep(100);
        const qint64 jetzt = rechenzeit(pid);
        still = jetzt == vorher ? still + 1 : 0;
        vorher = jetzt;
    }
}

// The id of the process's visible window of that title, waiting for it.
QString fenster(const testing_rz::Desktop& d, qint64 pid, const QString& titel)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 20000) {
        const QByteArray id = d.werkzeug(QStringLiteral("xdotool"),
                                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                          QString::number(pid), QStringLiteral("--name"), QStringLiteral("^") + titel})
                                  .trimmed();
        if (!id.isEmpty())
            return QString::fromLatin1(id.split('\n').last());
        QThread::msleep(50);
    }
    return QString();
}

// Waits until that window of the process is no longer shown.
bool weg(const testing_rz::Desktop& d, qint64 pid, const QString& id)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 20000) {
        const QByteArray ids = d.werkzeug(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                     QStringLiteral("--pid"), QString::number(pid), QStringLiteral(".*")});
        if (!ids.split('\n').contains(id.toLatin1()))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void tasten(const testing_rz::Desktop& d, const QString& id, const QStringList& folge)
{
    d.werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    d.werkzeug(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + folge);
}

void beenden(QProcess& p)
{
    p.kill();
    p.waitForFinished(10000);
}

// Sets the process's highest resident size back to its present one.
bool spitzeZuruecksetzen(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The cards as the file holds them: TAB-terminated fields, or ";" between
// the fields and none after the last. Beyond 32000 cards, the same cards
// again. *rest gets the bytes after the cards that the list holds.
QByteArray datei(int anzahl, bool semikolon, QByteArray* rest)
{
    QStringList karten = bench::karten(std::min(anzahl, 32000));
    if (semikolon)
        for (QString& k : karten) {
            k.chop(1);
            k.replace(QLatin1Char('\t'), QLatin1Char(';'));
        }
    QByteArray bytes = Adressdatei::bytes(QStringLiteral("Kunden"), karten);
    const QByteArray block = bytes.mid(bytes.indexOf('\n') + 1);
    rest->clear();
    for (int weitere = anzahl - int(karten.size()); weitere > 0; weitere -= int(karten.size())) {
        if (weitere >= karten.size()) {
            *rest += block;
        } else {
            qsizetype ende = 0;
            for (int i = 0; i < weitere; ++i)
                ende = block.indexOf('\n', ende) + 1;
            *rest += block.left(ende);
        }
    }
    return bytes + *rest;
}

// Presses Return in the box that tells of the cards beyond the capacity.
void kapazitaetBestaetigen(const testing_rz::Desktop& d, qint64 pid)
{
    const QString box = fenster(d, pid, QStringLiteral("Ruradizo meldet Speicherproblem"));
    if (!box.isEmpty()) {
        tasten(d, box, {QStringLiteral("Return")});
        weg(d, pid, box);
    }
}

void speicherProzess(benchmark::State& state)
{
    testing_rz::Desktop desktop(QSize(1024, 768));
    if (!desktop.fehler().empty()) {
        state.SkipWithError(desktop.fehler().c_str());
        return;
    }
    const QProcessEnvironment env = desktop.umgebung();
    QTemporaryDir prog, win, laufzeit;
    const QString ruradizo = testing_rz::programmKopieren(QStringLiteral("ruradizo"), prog.path());
    const QString minimal = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimalfenster");
    plat::dateiSchreiben(prog.filePath(QStringLiteral("ZivEroro.Ini")), "[Allgemein]\r\nNoInstanceWatch=1\r\n");
    plat::dateiSchreiben(win.filePath(QStringLiteral("DUVAZAZ.INI")),
                         "[Allgemein]\r\nUser=Bench\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n");
    const int anzahl = int(state.range(0));
    const bool voll = anzahl > 32000;
    QByteArray rest;
    const QByteArray bytes = datei(anzahl, state.range(1) != 0, &rest);
    const int zeilen = int(bytes.count('\n'));

    double dialog = 0, dialogJetzt = 0;
    double referenz = 0, geladen = 0, gesucht = 0, sortiert = 0, neuGeladen = 0, neuSortiert = 0;
    double vorSpeichern = 0, speichern = 0;
    for (auto _ : state) {
        plat::dateiSchreiben(prog.filePath(QStringLiteral("ruradizo.dat")), bytes);
        {
            auto r = testing_rz::programmStarten(minimal, {}, win.path(), laufzeit.path(), env);
            fenster(desktop, r->processId(), QString());
            ruhig(r->processId());
            referenz = std::max(referenz, statusMb(r->processId(), "VmHWM:"));
            beenden(*r);
        }
        auto p = testing_rz::programmStarten(ruradizo, {}, win.path(), laufzeit.path(), env);
        const qint64 pid = p->processId();
        if (voll)
            kapazitaetBestaetigen(desktop, pid);
        const QString haupt = fenster(desktop, pid, QStringLiteral("Kunden"));
        if (haupt.isEmpty()) {
            state.SkipWithError("the main window never appeared");
            beenden(*p);
            break;
        }
        ruhig(pid);
        geladen = std::max(geladen, statusMb(pid, "VmHWM:"));
        // The search field has the focus at start.
        const auto suchenUndSortieren = [&](double& nachSuche, double& nachSort) {
            tasten(desktop, haupt, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
            QThread::msleep(600);
            ruhig(pid);
            nachSuche = std::max(nachSuche, statusMb(pid, "VmHWM:"));
            tasten(desktop, haupt, {QStringLiteral("ctrl+F4")});
            QThread::msleep(200);
            ruhig(pid);
            nachSort = std::max(nachSort, statusMb(pid, "VmHWM:"));
        };
        suchenUndSortieren(gesucht, sortiert);
        // Ctrl+L: "Nein" to saving the sorted list, the same file again.
        tasten(desktop, haupt, {QStringLiteral("ctrl+l")});
        const QString frage = fenster(desktop, pid, QStringLiteral("Ruradizo"));
        if (!frage.isEmpty()) {
            tasten(desktop, frage, {QStringLiteral("alt+n")});
            // The next key must not reach the question ("Ja" is its default).
            if (!weg(desktop, pid, frage)) {
                state.SkipWithError("the question stayed");
                beenden(*p);
                break;
            }
        }
        const QString laden = fenster(desktop, pid, QStringLiteral("Datei laden"));
        if (laden.isEmpty()) {
            state.SkipWithError("the file dialog never appeared");
            beenden(*p);
            break;
        }
        // Return at once, as a user quick with the keys presses it, or once
        // the dialog has settled.
        if (state.range(2) == 0)
            ruhig(pid);
        dialog = std::max(dialog, statusMb(pid, "VmHWM:"));
        dialogJetzt = std::max(dialogJetzt, statusMb(pid, "VmRSS:"));
        tasten(desktop, laden, {QStringLiteral("Return")});
        QThread::msleep(300);
        if (voll)
            kapazitaetBestaetigen(desktop, pid);
        ruhig(pid);
        neuGeladen = std::max(neuGeladen, statusMb(pid, "VmHWM:"));
        // The search field: clear it and search once more. (Ctrl+A is the
        // window's command that copies the address through a mask.)
        const QString wieder = fenster(desktop, pid, QStringLiteral("Kunden"));
        tasten(desktop, wieder,
               {QStringLiteral("ctrl+f"), QStringLiteral("Home"), QStringLiteral("shift+End"), QStringLiteral("BackSpace")});
        double nebenbei = 0;
        suchenUndSortieren(nebenbei, neuSortiert);
        if (plat::dateiLesen(prog.filePath(QStringLiteral("ruradizo.dat"))) != bytes) {
            state.SkipWithError("the file was saved before Ctrl+S: the keys went astray");
            beenden(*p);
            break;
        }
        // Ctrl+S: the sorted list is written, the rest after it.
        if (!spitzeZuruecksetzen(pid)) {
            state.SkipWithError("the highest resident size could not be reset");
            beenden(*p);
            break;
        }
        const double vorher = statusMb(pid, "VmRSS:");
        tasten(desktop, wieder, {QStringLiteral("ctrl+s")});
        // The save waits for the disk, which takes no processor time: the
        // new file must be in place first.
        QElapsedTimer uhr;
        uhr.start();
        const QString pfad = prog.filePath(QStringLiteral("ruradizo.dat"));
        while (uhr.elapsed() < 60000 && QFileInfo(pfad).size() == bytes.size() && plat::dateiLesen(pfad) == bytes)
            QThread::msleep(200);
        ruhig(pid);
        const double spitze = statusMb(pid, "VmHWM:");
        if (spitze - vorher > speichern - vorSpeichern) {
            vorSpeichern = vorher;
            speichern = spitze;
        }
        beenden(*p);
        const QByteArray gespeichert = plat::dateiLesen(prog.filePath(QStringLiteral("ruradizo.dat")));
        if (gespeichert == bytes) {
            state.SkipWithError("Ctrl+S saved nothing");
            break;
        }
        if (gespeichert.count('\n') != zeilen || !gespeichert.endsWith(rest)) {
            state.SkipWithError("the save did not write every card, the kept ones unchanged at the end");
            break;
        }
    }
    state.counters["Datei_MB"] = double(bytes.size()) / 1024.0 / 1024.0;
    state.counters["Referenz_MB"] = referenz;
    state.counters["Start_geladen_MB"] = geladen;
    state.counters["Start_gesucht_MB"] = gesucht;
    state.counters["Start_sortiert_MB"] = sortiert;
    state.counters["Dialog_MB"] = dialog;
    state.counters["Dialog_jetzt_MB"] = dialogJetzt;
    state.counters["Neu_geladen_MB"] = neuGeladen;
    state.counters["Neu_sortiert_MB"] = neuSortiert;
    state.counters["Rest_MB"] = double(rest.size()) / 1024.0 / 1024.0;
    state.counters["Vor_Speichern_MB"] = vorSpeichern;
    state.counters["Speichern_MB"] = speichern;
    // The save's goal: its peak within the size before it and twice the file.
    state.counters["Speichern_Grenze_MB"] = vorSpeichern + 2.0 * double(bytes.size()) / 1024.0 / 1024.0;
    if (referenz > 0)
        state.counters["Faktor"] = neuSortiert / referenz;
}

} // namespace

// Args: the cards in the file; cards ending in TAB (0) or written with ";"
// (1); in the file dialog Return once it has settled (0) or at once (1).
BENCHMARK(speicherProzess)
    ->ArgsProduct({{32000, 64000, 1000000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
