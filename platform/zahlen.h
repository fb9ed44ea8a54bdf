#pragma once
// Numbers as text, the old run-time's way: the number at the start of a text
// and the text of a number. Both use "." as the decimal point, whatever the
// locale says (the locale-aware patterns are rt::Format).
#include <QString>
#include <QStringView>

namespace rt {

// The number that a text begins with: an optional sign, digits with at most
// one ".", and an optional exponent ("E" or "D", either case, an optional
// sign and digits). Reading stops at the first character that does not fit;
// a text that begins with anything else reads as 0. Nothing is skipped.
// `laenge` receives the number of characters taken (0 when none).
// A magnitude beyond the double range comes back infinite: callers decide.
double ZahlLesen(QStringView text, qsizetype* laenge = nullptr);

// The text of a number: at most 15 significant digits, "." as decimal
// point, no leading zero before it (".5", "-.25"), and from 1E+15 upward
// or below .0001 one exponent form ("1E+20", "-1.5E-07", "1E+100").
// CStr writes no blank; Str puts a blank in front of 0 and positive numbers
// (" 5", "-5"). A value that is not finite has no text: both give "".
QString CStr(double x);
QString Str(double x);

} // namespace rt
