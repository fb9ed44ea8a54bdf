#pragma once
// Beside a benchmark, the same work done by a standard tool on the same data
// (grep, sort, a plain read), or the small case of the same work, timed in
// the same run: each run of ours follows one run of the reference (A B A B),
// so that a machine busy for a while slows both alike. The counters show the
// medians of both and how many times longer our work takes ("Faktor").
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

inline double median(std::vector<double> ms)
{
    if (ms.empty())
        return 0;
    std::nth_element(ms.begin(), ms.begin() + ptrdiff_t(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

template <class F>
double laufMs(F&& fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

// One run of a whole process of the tool, start to end, its output thrown
// away; false when it can't run.
// With cLocale, under LC_ALL=C: bytes compared as bytes, letter case
// folded for ASCII only.
inline std::function<bool()> werkzeug(const QString& programm, const QStringList& argumente, bool cLocale = false)
{
    return [=] {
        QProcess p;
        if (cLocale) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
            p.setProcessEnvironment(env);
        }
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(programm, argumente);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
    };
}

// The reference's runs interleaved with ours, outside the benchmark's time.
class Vergleich {
public:
    Vergleich(benchmark::State& state, std::function<bool()> referenz) : m_state(state), m_referenz(std::move(referenz)) {}
    // A reference that is our own work of the same kind (always runs).
    template <class F>
    static std::function<bool()> eigene(F fn)
    {
        return [fn]() mutable {
            fn();
            return true;
        };
    }
    ~Vergleich()
    {
        if (m_unsere.empty())
            return;
        const double unsere = median(m_unsere);
        m_state.counters["Unsere_ms"] = unsere;
        if (!m_gescheitert && !m_werkzeug.empty()) {
            const double w = median(m_werkzeug);
            m_state.counters["Werkzeug_ms"] = w;
            m_state.counters["Differenz_ms"] = unsere - w;
            if (w > 0)
                m_state.counters["Faktor"] = unsere / w;
        }
    }
    template <class F>
    void messen(F&& fn)
    {
        m_state.PauseTiming();
        bool lief = true;
        const double w = laufMs([&] { lief = m_referenz(); });
        m_gescheitert = m_gescheitert || !lief;
        m_werkzeug.push_back(w);
        m_state.ResumeTiming();
        m_unsere.push_back(laufMs(fn));
    }

private:
    benchmark::State& m_state;
    std::function<bool()> m_referenz;
    std::vector<double> m_werkzeug;
    std::vector<double> m_unsere;
    bool m_gescheitert = false;
};

// A load of n on the machine while it lives: n processes that only keep a
// core busy, as other programs of a busy desktop do. Ours and the
// reference's runs meet the same load.
class Last {
public:
    explicit Last(int n)
    {
        for (int i = 0; i < n; ++i) {
            const pid_t eltern = ::getpid();
            const pid_t p = ::fork();
            if (p == 0) {
                // Ends with the benchmark, however that ends.
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (::getppid() != eltern)
                    ::_exit(0);
                volatile unsigned long x = 0;
                for (;;)
                    x = x + 1;
            }
            if (p > 0)
                m_prozesse.push_back(p);
        }
    }
    ~Last()
    {
        for (const pid_t p : m_prozesse)
            ::kill(p, SIGKILL);
        for (const pid_t p : m_prozesse)
            ::waitpid(p, nullptr, 0);
    }
    Last(const Last&) = delete;
    Last& operator=(const Last&) = delete;

private:
    std::vector<pid_t> m_prozesse;
};

// The load average over the last minute, as the system counts it.
inline double lastJetzt()
{
    double l = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &l) != 1)
            l = 0;
        std::fclose(f);
    }
    return l;
}

} // namespace bench
