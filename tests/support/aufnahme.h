#pragma once
#include <functional>
// Recording stand-ins for the sound output and the help engine: what the
// program played or showed, in order, as short texts.
#include "platform/clock.h"
#include "platform/dateien/dateien.h"
#include "platform/prozess.h"
#include "platform/sound.h"
#include "platform/tasten.h"

#include <vector>

#include <QStringList>

namespace testing_rz {

class TonAufnahme : public plat::Tongeber {
public:
    // "piep 32", "spiel /pfad/datei.wav", "stopp"
    QStringList ereignisse;

    void piepen(int art) override { ereignisse << QStringLiteral("piep %1").arg(art); }
    void abspielen(const QString& datei) override { ereignisse << QStringLiteral("spiel ") + datei; }
    void anhalten() override { ereignisse << QStringLiteral("stopp"); }
};

// Programs started and addresses opened: "start <program> in <folder>, aus
// <current folder>", "öffne <address>". Nothing is started for real.
class ProzessAufnahme : public plat::ProzessDienst {
public:
    QStringList ereignisse;
    // What the system answers to a start, and the id of the process.
    bool startGelingt = true;
    qint64 prozessNummer = 4711;
    // What the desktop's handler answers to an address ("" when it takes it).
    QString oeffnenGrund;

    bool starten(const QString& programm, const QString& ordner, qint64* prozess) override
    {
        ereignisse << QStringLiteral("start %1 in %2, aus %3").arg(programm, ordner, plat::aktuellerOrdner());
        if (prozess)
            *prozess = prozessNummer;
        return startGelingt;
    }
    // "start <program> [<argument>] ... in <folder>, aus <current folder>":
    // each argument in brackets, so that blanks inside one show.
    bool startenMitArgumenten(const QString& programm, const QStringList& argumente,
                              const QString& ordner, qint64* prozess) override
    {
        if (prozess)
            *prozess = prozessNummer;
        QString mit = programm;
        for (const QString& a : argumente)
            mit += QStringLiteral(" [") + a + QLatin1Char(']');
        ereignisse << QStringLiteral("start %1 in %2, aus %3").arg(mit, ordner, plat::aktuellerOrdner());
        return startGelingt;
    }
    QString oeffnen(const QString& adresse) override
    {
        ereignisse << QStringLiteral("öffne ") + adresse;
        return oeffnenGrund;
    }
};

// Keys sent to the active window, one entry per send, written back in the
// keystroke notation ("{F5}Meier Hans"), with the time of each send on the
// system's tick count (the test's clock); windows brought to the front ("aktiviere <title>").
class TastenAufnahme : public plat::TastenDienst {
public:
    QStringList gesendet;
    std::vector<qint64> zeiten;
    QStringList aktiviert;
    // False: the system cannot send keys here.
    bool moeglich = true;
    // The sends, counted from 0 with the failed ones, that find another
    // window in front of their target: nothing of them is taken.
    QList<int> scheitern;
    int versuche = 0;

    // The window of a started program that fensterVon finds (0: none yet).
    qint64 fenster = 77;
    // The target of each send (0: the active window), and the processes
    // asked for their window.
    QList<quint64> ziele;
    QList<qint64> gefragt;

    bool senden(const QList<plat::Taste>& tasten, quint64 ziel) override
    {
        if (!moeglich || scheitern.contains(versuche++))
            return false;
        gesendet << plat::tastenText(tasten);
        ziele << ziel;
        zeiten.push_back(qint64(plat::tickCount()));
        return true;
    }
    // Runs at every look for a started program's window (a test acts while
    // the program's window is awaited).
    std::function<void()> beiFensterSuche;

    qint64 fensterVon(const QList<qint64>& prozesse) override
    {
        gefragt << prozesse;
        if (beiFensterSuche)
            beiFensterSuche();
        return moeglich ? fenster : -1;
    }
    bool aktivieren(const QString& titel) override
    {
        aktiviert << titel;
        return moeglich;
    }
};

} // namespace testing_rz
