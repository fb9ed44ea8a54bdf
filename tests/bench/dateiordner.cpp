// A file's first read in a run, in a folder of 100 files and in one of
// 10,000, side by side. The file code lists a folder for leftovers of
// killed writes once a run (at its first access there) and not at each
// file: the preview and the preview's read of a file not read before cost
// the same in both folders, the folder's one listing is measured on its
// own, and a read of every file of a folder once shows both together.
//
// A folder under a name this run has not met is, for the file code, one
// met for the first time: each round gives the folders new names, so every
// read measured is a file's first in the run.
#include "platform/dateien/dateien.h"
#include "shell/file.h"
#include "vergleich.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Files read in a round of the preview and of the read alone.
constexpr int kJeRunde = 100;

// A folder of n address files whose name changes at each round.
class Ordner {
public:
    explicit Ordner(int n) : m_anzahl(n)
    {
        QDir().mkpath(pfad());
        for (int i = 0; i < n; ++i) {
            const QByteArray inhalt = QStringLiteral("..Kunden %1~Stand 1998\r\n Kunden\tMüller %1\tJürgen\tGroße "
                                                     "Straße 4\t50667\tKöln\t\t0221/%1\r\n")
                                          .arg(i)
                                          .toLatin1();
            const int fd = ::open(QFile::encodeName(datei(i)).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, inhalt.constData(), size_t(inhalt.size())) != inhalt.size())
                qFatal("cannot make the benchmark's folder");
            ::close(fd);
        }
    }
    QString pfad() const { return m_basis.path() + QStringLiteral("/Ordner%1").arg(m_runde); }
    QString name(int i) const { return QStringLiteral("Adr%1.Dat").arg(i, 5, 10, QLatin1Char('0')); }
    QString datei(int i) const { return pfad() + QLatin1Char('/') + name(i); }
    // The i-th of the round's files, spread over the whole folder.
    QString rundenDatei(int i) const { return datei(i * (m_anzahl / kJeRunde)); }
    int anzahl() const { return m_anzahl; }
    void neueRunde()
    {
        const QString alt = pfad();
        ++m_runde;
        if (!QDir().rename(alt, pfad()))
            qFatal("cannot rename the benchmark's folder");
    }

private:
    QTemporaryDir m_basis;
    int m_anzahl;
    int m_runde = 0;
};

// Each preview is a click on another file of the dialog's list (the
// round's files spread over the folder). A round begins, outside the time,
// with the folder under a new name, listed again by the dialog, and its
// first file read (the folder's one listing in the run, measured by
// ersteLesungen).
void vorschau(benchmark::State& state)
{
    Ordner ordner(int(state.range(0)));
    QTemporaryDir prog;
    plat::setProgrammOrdner(prog.path());
    File& f = File::instanz();
    f.Kürzel->setText(QStringLiteral("Dat"));
    f.Laden->setChecked(true);
    f.setOrdner(ordner.pfad());
    f.show();
    QApplication::processEvents();
    int i = kJeRunde;
    for (auto _ : state) {
        if (i == kJeRunde) {
            state.PauseTiming();
            ordner.neueRunde();
            f.setOrdner(ordner.pfad());
            f.Datei1_Refresh();
            // The list's own layout of its entries is the list's cost, not
            // the preview's.
            f.Datei1->doItemsLayout();
            QApplication::processEvents();
            plat::dateiLesen(ordner.rundenDatei(0), 1024);
            i = 1;
            state.ResumeTiming();
        }
        f.Datei1->setCurrentRow(i * (ordner.anzahl() / kJeRunde));
        ++i;
    }
    if (f.BezInfo->text().isEmpty())
        state.SkipWithError("the preview showed no description");
    File::verwerfen();
    state.counters["Dateien_im_Ordner"] = double(ordner.anzahl());
}

// The first k files of a folder that the run has not met, each read once:
// the first alone is the folder's one listing for leftovers; all of them,
// what the start or a search through the files of a folder does.
void ersteLesungen(benchmark::State& state)
{
    Ordner ordner(int(state.range(0)));
    const int k = state.range(1) > 0 ? int(state.range(1)) : ordner.anzahl();
    for (auto _ : state) {
        state.PauseTiming();
        ordner.neueRunde();
        state.ResumeTiming();
        for (int i = 0; i < k; ++i)
            benchmark::DoNotOptimize(plat::dateiLesen(ordner.datei(i)).constData());
    }
    state.counters["Dateien_im_Ordner"] = double(ordner.anzahl());
    state.counters["je_Datei_us"] = benchmark::Counter(double(state.iterations()) * k / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The preview's read (its first 1024 bytes) of a round's files in the
// large folder, each after the same in the small one (A B A B, so that a
// busy machine slows both alike): "Faktor" is how many times longer a
// file's first read takes in a folder of 10,000 files than in one of 100.
// Rounds begin as the preview's do.
void vorschauLesenNebeneinander(benchmark::State& state)
{
    Ordner klein(kJeRunde);
    Ordner gross(10000);
    int i = kJeRunde;
    {
        bench::Vergleich vergleich(state, bench::Vergleich::eigene([&] {
                                       benchmark::DoNotOptimize(plat::dateiLesen(klein.rundenDatei(i), 1024).constData());
                                   }));
        for (auto _ : state) {
            if (i == kJeRunde) {
                state.PauseTiming();
                for (Ordner* o : {&klein, &gross}) {
                    o->neueRunde();
                    plat::dateiLesen(o->rundenDatei(0), 1024);
                }
                i = 1;
                state.ResumeTiming();
            }
            vergleich.messen([&] { benchmark::DoNotOptimize(plat::dateiLesen(gross.rundenDatei(i), 1024).constData()); });
            ++i;
        }
    }
    state.counters["Dateien_klein"] = double(klein.anzahl());
    state.counters["Dateien_gross"] = double(gross.anzahl());
}

} // namespace

BENCHMARK(vorschau)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
// Second argument: how many of the folder's files are read, 0 for all.
BENCHMARK(ersteLesungen)->ArgNames({"Dateien", "gelesen"})->ArgsProduct({{100, 10000}, {1, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(vorschauLesenNebeneinander)->Unit(benchmark::kMicrosecond);
