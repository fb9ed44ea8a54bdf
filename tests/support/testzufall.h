#pragma once
// Random test input from a fixed seed, so that a failing case comes again on
// every run; the tests name the seed and the case in their failure message.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

namespace testing_rz {

class Zufall {
public:
    explicit Zufall(std::uint32_t saat) : m_gen(saat) {}
    int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(m_gen); }
    bool chance(int prozent) { return zahl(1, 100) <= prozent; }
    const QString& eins(const QStringList& auswahl) { return auswahl[zahl(0, int(auswahl.size()) - 1)]; }
    // Anzahl pieces drawn from the building blocks, joined.
    QString text(const QStringList& bausteine, int anzahl)
    {
        QString s;
        for (int i = 0; i < anzahl; ++i)
            s += eins(bausteine);
        return s;
    }

private:
    std::mt19937 m_gen;
};

} // namespace testing_rz

using testing_rz::Zufall;
