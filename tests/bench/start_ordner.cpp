// The CPU a first start of the real ruradizo costs (title screen off,
// offscreen, ended by SIGTERM as the process tests end it) in a program
// folder of its own files alone and in one with 10,000 other files beside
// them, one after the other (A B A B). A start looks for several optional
// files that are not there (NoTabs.Ini, READONLY.TXT, vorlagen.ini ...);
// each look for a name that is missing is a look through the folder's
// names: "Faktor" is how many times the CPU of a start beside 10,000 files
// is that of one without them.
#include "vergleich.h"

#include "platform/dateien/dateien.h"
#include "support/programmstart.h"
#include "support/warten.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The CPU time, in milliseconds, of the children that ended so far.
double kinderRechenzeitMs()
{
    struct rusage r {};
    ::getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// One first start in a new program folder with `andere` other files in it,
// from the process's start to its end after SIGTERM; its CPU in ms, or a
// negative number when it did not start or end as it should.
double ersterStart(int andere)
{
    QTemporaryDir prog, win, laufzeit;
    const QString programm = testing_rz::programmKopieren(QStringLiteral("ruradizo"), prog.path());
    if (programm.isEmpty())
        return -1;
    for (int i = 0; i < andere; ++i) {
        const QByteArray name = QFile::encodeName(prog.filePath(QStringLiteral("Brief%1.txt").arg(i, 5, 10, QLatin1Char('0'))));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return -1;
        ::close(fd);
    }
    const QString ini = win.filePath(QStringLiteral("DUVAZAZ.INI"));
    plat::dateiSchreiben(ini, "[Allgemein]\r\nUser=Bench\r\n[Ruradizo]\r\nTitelAus=1\r\nAutoTip=0\r\n", false);
    const double vorher = kinderRechenzeitMs();
    auto p = testing_rz::programmStarten(programm, {}, win.path(), laufzeit.path());
    // Started once the run is counted and its start-up has run through.
    const bool bereit = testing_rz::bereitAbwarten(*p, [&] { return testing_rz::inhalt(ini).contains("Stat_StartLast"); });
    p->terminate();
    if (!p->waitForFinished(20000)) {
        p->kill();
        p->waitForFinished(5000);
        return -1;
    }
    if (!bereit || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
        return -1;
    return kinderRechenzeitMs() - vorher;
}

void startBeiVielenDateien(benchmark::State& state)
{
    const int andere = int(state.range(0));
    std::vector<double> unsere, ohne;
    for (auto _ : state) {
        const double o = ersterStart(0);
        const double u = ersterStart(andere);
        if (o < 0 || u < 0) {
            state.SkipWithError("a start did not run through and end with 0");
            return;
        }
        ohne.push_back(o);
        unsere.push_back(u);
        state.SetIterationTime(u / 1000);
    }
    const double a = bench::median(unsere), b = bench::median(ohne);
    state.counters["CPU_ms"] = a;
    state.counters["CPU_ohne_ms"] = b;
    state.counters["Faktor"] = b > 0 ? a / b : 0;
    state.counters["andere_Dateien"] = double(andere);
}

} // namespace

BENCHMARK(startBeiVielenDateien)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
