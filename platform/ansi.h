#pragma once
// Text as the programs' users have it on disk: ANSI (Windows-1252), lines
// ended by CR LF. Every byte value has a character and back, so a file read
// and written again keeps its bytes, binary ones included.
#include <QByteArray>
#include <QString>

namespace plat {

QString fromAnsi(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become "?".
QByteArray toAnsi(const QString& text);
// True when every character of the text has a Windows-1252 code.
bool istAnsi(const QString& text);

inline const QString CRLF = QStringLiteral("\r\n");

} // namespace plat
