#pragma once
// The address record: one line of 24 fields, each followed by a TAB. Helpers
// that split and join it, for the main window and for every other window
// that reads cards (printing, exchange) without the window.
#include "addressbook/adressdatei.h"
#include "platform/ansi.h"

#include <QString>
#include <QStringList>
#include <array>

inline constexpr int AnzahlFelder = 24;
// The most cards an address list holds.
inline constexpr int AdressKapazitaet = Adressdatei::Kapazitaet;
// The card number field.
inline constexpr int IndexFeld = 23;

using AdressFelder = std::array<QString, AnzahlFelder>;

// The captions of the 24 fields; they are also the field names of masks,
// exchange files and imports.
const QStringList& FeldBezeichnungen();

// The record a new card or a new file starts from: 23 TABs.
QString LeererSatz();

// A field as the line holds it, read: each pair of "°" is a line break
// (CR LF); in a run of an odd number of "°" the single sign comes first,
// before the breaks ("5°" at the end of a line is stored "5°°°" and reads
// back so).
QString FeldLesen(const QString& gespeichert);
// The 24 fields of a line: missing fields are empty, fields after the 24th
// are ignored, each field read by FeldLesen.
AdressFelder SatzFelder(const QString& satz);
// One field of a line as it stands in the line ("°°" kept); "" when the line
// has fewer fields.
QString SatzFeld(const QString& satz, int index);

// The line of 24 fields, each followed by a TAB, exactly as the file will
// hold it: each field first in Windows-1252 (composed; what it cannot hold
// becomes "?"), then CR LF, and a lone CR or LF, become "°°", a TAB a blank
// and ";" a ",", since either would split the field when the line is read
// again. In this order, so that no conversion can bring back what the rules
// took out (a Greek question mark composes to ";"). An empty field 0 is
// stored as one blank, so a stored line never begins with a TAB. Every line
// that goes into the address list is built here. Fremd and Ersetzt name the
// characters the file could not hold as they were; Anders the fields that
// would not read back as given for another reason (a TAB, a ";", a "°"
// beside a line break), so that the user can be told.
struct SatzText : plat::AnsiText {
    QList<int> anders;
};
// Bisher is the line the card held before: its fields past the 24th stay
// after the 24 as they stand (SatzRest).
SatzText SatzFuerDatei(const AdressFelder& felder, const QString& bisher = QString());
// One field by the same rule, appended to satz's text without the TAB that
// follows it, what it names added to satz. False when it would not read
// back as given (see Anders). Also for the fields of a line read from a
// file in another character set: cut at its separators first, each field
// is then converted by this rule, so no conversion can make a separator.
bool FeldAnhaengen(SatzText& satz, const QString& feld);
// What a line holds after its 24th field: the fields past it, with their
// TABs, exactly as they stand ("" for a line of 24 fields or fewer). A card
// stored from its fields keeps them: they came from elsewhere and are no
// one's to drop.
QString SatzRest(const QString& satz);
// The length of what the line holds up to its rest: its 24 fields with
// their TABs, what the line of 1024 counts and the user can shorten.
qsizetype SatzLaenge(const QString& satz);
// Adds what satz names (its Fremd, Ersetzt and Anders) to alle, each once;
// alle's text stays.
void HinweiseSammeln(SatzText& alle, const SatzText& satz);
// What the user is told of a conversion to Windows-1252: the characters
// stored as "?" and those stored as another one, each with its code; ""
// when every character came through as it was. CR separates the parts.
QString ZeichenHinweis(const plat::AnsiText& ansi);
// The same for the fields of a line that read back otherwise, by their
// captions; "" for none.
QString FelderHinweis(const QList<int>& felder);

// The same line alone.
QString SatzBilden(const AdressFelder& felder);

// The fields of a line for the other windows (those of SatzFelder).
AdressFelder AdresseZerlegen(const QString& satz);

// The numeric value of a card number text (0 for a text that begins with no
// number); a card with a value above 0 counts as numbered.
double KartenNummerWert(const QString& feld);
