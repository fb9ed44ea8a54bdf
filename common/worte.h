#pragma once
// Splitting a text into words, and reading command-line switches among them.
#include <QString>
#include <QStringList>

// The most words a split gives.
inline constexpr int MaxWorte = 50;

// The words of the text split at each of the separator characters (empty:
// CR, LF, TAB, blank, "/", ",", ";" and "|"). Runs of separators give no
// empty words; words beyond the 50th are not taken.
QStringList WorteZerlegen(const QString& text, const QString& trenner = QString());

// The rest of the last of the words that begins with the key (compared
// without regard to case), "1" for a bare key, "" when no word begins with it.
QString SchalterWert(const QStringList& worte, const QString& schluessel);
