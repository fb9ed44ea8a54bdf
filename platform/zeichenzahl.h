#pragma once
// A character is one code point: a pair of surrogates counts as one and is
// never cut in half. Every limit on what a user types or gives, and every
// cut of such a text, counts so (QString::left, QLineEdit::setMaxLength
// count 16-bit units and would keep half of a character beyond the BMP).
#include <QString>
#include <QStringView>

namespace plat {

// The characters of Text: a pair of surrogates is one, a lone surrogate (as
// a file or another program may give it) is one as well.
qsizetype zeichenZahl(QStringView text);

// The first N characters of Text, never half a pair.
QString zeichenLinks(const QString& text, qsizetype n);

// A cut of Text at the 16-bit position Stelle moved back before a pair that
// it would split; any other position as it is.
qsizetype ganzeStelle(QStringView text, qsizetype stelle);

} // namespace plat
