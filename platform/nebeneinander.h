#pragma once
// Work over many cards done side by side on the machine's cores: the range
// 0..n in parts, part t from n*t/teile to n*(t+1)/teile, the first part in
// the calling thread. A short range stays in one part.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <QtGlobal>

class QByteArray;

namespace plat {

// The cores counted on: 0 for the machine's own. Tests set a number so that
// a long range is cut into parts also on a machine with one core.
inline std::atomic<int> kerne{0};

// How many parts work side by side uses at most.
inline qsizetype kernZahl()
{
    const int k = kerne.load();
    const qsizetype vorhanden = k > 0 ? qsizetype(k) : qsizetype(std::thread::hardware_concurrency());
    return std::clamp<qsizetype>(vorhanden, 1, 16);
}

// How many parts a range of n is cut into.
inline qsizetype teileFuer(qsizetype n)
{
    return n < 4096 ? 1 : kernZahl();
}

// Runs arbeit(von, bis) for every part and returns when all are done. The
// work must not throw: each part catches its own failures.
template <class F>
void nebeneinander(qsizetype n, F&& arbeit)
{
    const qsizetype teile = teileFuer(n);
    std::vector<std::jthread> laeufer;
    for (qsizetype t = 1; t < teile; ++t)
        laeufer.emplace_back([&, t] { arbeit(n * t / teile, n * (t + 1) / teile); });
    arbeit(qsizetype(0), n / teile);
}

// The same with the range handed out in pieces of stueck (a piece is
// worth a thread of its own), each part taking
// the next piece when it is done with one: a core that other programs hold
// keeps the others waiting for one piece at most, not for a whole part.
// arbeit(naechstes) runs once in each part; naechstes(von, bis) gives the
// next piece, false when none is left. The work must not throw.
template <class F>
void nebeneinanderVerteilt(qsizetype n, qsizetype stueck, F&& arbeit)
{
    std::atomic<qsizetype> weiter{0};
    const auto naechstes = [&weiter, n, stueck](qsizetype& von, qsizetype& bis) {
        von = weiter.fetch_add(stueck);
        if (von >= n)
            return false;
        bis = std::min(n, von + stueck);
        return true;
    };
    // The pieces are worth a thread each, however few.
    const qsizetype teile = std::min(kernZahl(), (n + stueck - 1) / stueck);
    std::vector<std::jthread> laeufer;
    for (qsizetype t = 1; t < teile; ++t)
        laeufer.emplace_back([&] { arbeit(naechstes); });
    arbeit(naechstes);
}

// Gives the memory that work side by side has freed back to the system:
// each thread's allocator keeps its own, beyond the data that is left.
void speicherZurueckgeben();

// Gives the whole pages of the array's own storage that lie before
// data() + bis back to the system: bytes that are read no more (a file's
// cards that went into the list, before the rest that is kept), whose
// storage stays as long as the rest after them. The array's bytes from bis
// on stay as they are. Nothing happens to an array shared with another.
void speicherDavorZurueckgeben(QByteArray& bytes, qsizetype bis);

} // namespace plat
