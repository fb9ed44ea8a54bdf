#pragma once
// Beside a benchmark, the same work done by a standard tool on the same data
// (grep, sort, a plain read), timed in the same run: the counters show the
// tool's time and how many times longer our work takes ("Faktor").
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace bench {

// The median of several runs of fn, in milliseconds.
template <class F>
double medianMs(F&& fn, int laeufe = 15)
{
    std::vector<double> ms;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::nth_element(ms.begin(), ms.begin() + laeufe / 2, ms.end());
    return ms[size_t(laeufe / 2)];
}

// A whole process of the tool, start to end, its output thrown away; 0 when
// it can't run.
inline double werkzeugMs(const QString& programm, const QStringList& argumente)
{
    bool lief = true;
    const double ms = medianMs([&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(programm, argumente);
        lief = lief && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
    });
    return lief ? ms : 0;
}

// Our work's time per run, measured around the work only.
class Vergleich {
public:
    Vergleich(benchmark::State& state, double werkzeugMs) : m_state(state), m_werkzeug(werkzeugMs) {}
    ~Vergleich()
    {
        if (m_laeufe == 0)
            return;
        const double unsere = double(m_ns) / 1e6 / double(m_laeufe);
        m_state.counters["Werkzeug_ms"] = m_werkzeug;
        if (m_werkzeug > 0)
            m_state.counters["Faktor"] = unsere / m_werkzeug;
    }
    template <class F>
    void messen(F&& fn)
    {
        QElapsedTimer t;
        t.start();
        fn();
        m_ns += t.nsecsElapsed();
        ++m_laeufe;
    }

private:
    benchmark::State& m_state;
    double m_werkzeug;
    qint64 m_ns = 0;
    int m_laeufe = 0;
};

} // namespace bench
