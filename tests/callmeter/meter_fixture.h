#pragma once
// A meter window on its own program folder, loaded at a chosen moment.
#include "callmeter/quandel.h"
#include "common/ini.h"
#include "platform/clock.h"
#include "support/umgebung.h"

#include <QLineEdit>
#include <QRadioButton>

class MeterTest : public Umgebung {
protected:
    // Loads the window with the clock at that moment (tick count 1 hour).
    Quandel& laden(const QDateTime& zeit = QDateTime(QDate(2026, 12, 8), QTime(10, 30)))
    {
        plat::uhrStellen(zeit, 3600000);
        return QuandelFenster();
    }
    QString tarif() const { return prog(QStringLiteral("Quandel.ini")); }
    QString register_() const { return prog(QStringLiteral("ZezeRera.ini")); }
    void tarifSetzen(const char* abschnitt, const char* schluessel, const char* wert)
    {
        IniSchreiben(tarif(), QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel), QString::fromUtf8(wert));
    }
    QString reg(const QString& schluessel) const
    {
        return IniLesen(register_(), QStringLiteral("TeleGebühr"), schluessel, QStringLiteral("<fehlt>"));
    }
    static int zone(const Quandel& q) { return Quandel::gewaehlt(q.optZone.data(), 11); }
    static int band(const Quandel& q) { return Quandel::gewaehlt(q.optZeit.data(), 6); }
    static int tag(const Quandel& q) { return Quandel::gewaehlt(q.optTag.data(), 2); }
};
