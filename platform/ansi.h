#pragma once
// Text as the programs' users have it on disk: ANSI (Windows-1252), lines
// ended by CR LF. Every byte value has a character and back, so a file read
// and written again keeps its bytes, binary ones included.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat {

QString fromAnsi(const QByteArray& bytes);
QString fromAnsi(const char* bytes, qsizetype laenge);
// Characters that Windows-1252 cannot hold become "?".
QByteArray toAnsi(const QString& text);
// True when every character of the text has a Windows-1252 code.
bool istAnsi(const QString& text);

// The text as Windows-1252 holds it: composed first (a "u" followed by a
// combining diaeresis is "ü"), then each character it cannot hold becomes
// one "?"; those characters once each, in the order they first appear.
struct AnsiText {
    QString text;
    QStringList fremd;
};
AnsiText alsAnsi(const QString& text);

inline const QString CRLF = QStringLiteral("\r\n");

} // namespace plat
