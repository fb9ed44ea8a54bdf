#pragma once
// Turning an address into printable text: layout masks filled from a record
// line, the postal address block of the card being edited, and the footer
// line of printed pages. None of them shows a message; a failing step is
// skipped (under development it propagates).
#include "addressbook/adresse.h"

#include <QString>

class KartenFenster;

// Fills the layout mask (".msk" appended unless the name ends in it, in any
// case; looked for as named, then in the program folder) with the fields of
// the record line and today's date and time. Placeholders are
// "{" + field caption + "}", "{@Datum}" and "{@Uhrzeit}", matched without
// regard to case. Trailing line breaks and then blanks at both ends are
// removed. A mask that is not found fills to "".
QString MaskeFuellen(const QString& maske, const QString& satz);
// The text of a mask file as it stands: every line followed by CR LF ("" for
// an empty file). A file that cannot be read throws.
QString MaskeLesen(const QString& datei);

// The address block of the card in the main window's editors (fields 1 to 6
// and 10), every line followed by CR LF; with Leerzeile non-zero an empty
// line comes before the town line. Where "Zusatz" goes is the setting
// ZusatzZurAnschrift: 1 after the name line, 2 at the top, else nowhere.
QString AnschriftBilden(const KartenFenster& hauptfenster, int leerzeile);
// The same from field values (indices as in the record line).
QString AnschriftBilden(const AdressFelder& felder, int leerzeile);

// The footer "Ruradizo <version> · Ausdruck vom <date>" in Arial 6 italic,
// 2.5 of its line heights above the bottom of the printable area, at X in
// the printer's scale; italic is switched off afterwards.
void AusdruckVermerk(double x);
