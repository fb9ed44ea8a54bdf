#include "addressbook/adresswerte.h"

#include "platform/startwerte.h"

std::int16_t Ungesichert = 0;
QString UndoZeile;
QString AdressDateiPfad;
QString DateiBeschreibung;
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
    Ungesichert = 0;
    UndoZeile.clear();
    AdressDateiPfad.clear();
    DateiBeschreibung.clear();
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
