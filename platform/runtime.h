#pragma once
// The old run-time's habits, one helper each, so no call site re-derives them.
#include <QString>
#include <cstdint>

namespace rt {

// Trim removes blanks only: never TABs or line breaks.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

// The leading number of a text: "12,50" is 12, "1e3x" is 1000, "abc" is 0.
// Blanks, TABs and line feeds are skipped anywhere, "&H" and "&O" prefixes
// read hex and octal, "D" is an exponent letter like "E".
// A number too large to hold fails with error 6 (overflow).
double Val(const QString& s);
// Val of a value that a user typed or a file holds: there a number too large
// to hold ("1e999", 400 digits) is no number and reads as 0, as a word does.
double ValOderNull(const QString& s);
// Val where the caller places a number too large to hold itself: it comes
// back as an infinity of its sign.
double ValUnbegrenzt(const QString& s);

// Whole-number conversion: halves round to the even neighbour (2.5 -> 2).
// Out of range throws error 6 (overflow).
std::int16_t CInt(double x);
std::int32_t CLng(double x);
// Rounding half to even without range check (the result stays a double).
double rundenGerade(double x);

// Number patterns ("0.00", "#,##0", "#00.00", "#.0"): halves round away from
// zero; "." and "," in the pattern stand for the locale's decimal mark and
// thousands separator (QLocale()). Other characters are copied.
QString Format(double x, const QString& muster);

} // namespace rt
