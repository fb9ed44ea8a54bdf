#include "addressbook/adresswerte.h"

#include "platform/startwerte.h"

QString FeldTrenner = QStringLiteral("\t");
QString NeueZeile = QStringLiteral("\r\n");
QString ProgrammOrdner;
QString VorlagenIni;
std::int16_t LetztesFeld = 0;
std::int16_t FeldHatteFokus = 0;
float LeerlaufMinuten = 0;
std::int16_t OrtAusPlzAn = 0;
std::int16_t AutoFormatUCaseAn = 0;
std::int16_t AutoFormatTrimAn = 0;

namespace {

void AdressWerteZuruecksetzen()
{
    FeldTrenner = QStringLiteral("\t");
    NeueZeile = QStringLiteral("\r\n");
    ProgrammOrdner.clear();
    VorlagenIni.clear();
    LetztesFeld = 0;
    FeldHatteFokus = 0;
    LeerlaufMinuten = 0;
    OrtAusPlzAn = 0;
    AutoFormatUCaseAn = 0;
    AutoFormatTrimAn = 0;
}
[[maybe_unused]] const bool g_startwerte = plat::startwerteAnmelden(&AdressWerteZuruecksetzen);

} // namespace
