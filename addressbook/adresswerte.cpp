/*
 * Defines the program-wide address-book values with their start values and hands
 * plat::startwerteAnmelden a reset that puts each of them back to those same values.
 */
#include "addressbook/adresswerte.h"

#include "platform/startwerte.h"

QString FeldTrenner = QStringLiteral("\t");
QString NeueZeile = QStringLiteral("\r\n");
QString ProgrammOrdner;
QString VorlagenIni;
std::int16_t LetztesFeld = 0;
bool FeldHatteFokus = false;
float LeerlaufMinuten = 0;
bool OrtAusPlzAn = false;
bool AutoFormatUCaseAn = false;
bool AutoFormatTrimAn = false;

namespace {

void AdressWerteZuruecksetzen()
{
    // Each line repeats its definition's start value, so a value added above needs its line here
    // too.
    FeldTrenner = QStringLiteral("\t");
    NeueZeile = QStringLiteral("\r\n");
    ProgrammOrdner.clear();
    VorlagenIni.clear();
    LetztesFeld = 0;
    FeldHatteFokus = false;
    LeerlaufMinuten = 0;
    OrtAusPlzAn = false;
    AutoFormatUCaseAn = false;
    AutoFormatTrimAn = false;
}
[[maybe_unused]] const bool g_startwerte = plat::startwerteAnmelden(&AdressWerteZuruecksetzen);

} // namespace
