#pragma once
// Text as the programs' users have it on disk: ANSI (Windows-1252), lines
// ended by CR LF. Every byte value has a character and back, so a file read
// and written again keeps its bytes, binary ones included.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>

namespace plat {

QString fromAnsi(const QByteArray& bytes);
QString fromAnsi(const char* bytes, qsizetype laenge);
// Characters that Windows-1252 cannot hold become "?".
QByteArray toAnsi(const QString& text);
// The same written to ziel (room for text.size() bytes); gives the end.
char* toAnsiIn(QStringView text, char* ziel);
// True when every character of the text has a Windows-1252 code.
bool istAnsi(const QString& text);

// The text as Windows-1252 holds it: composed first (a "u" followed by a
// combining diaeresis is "ü"), then each character it cannot hold becomes
// one "?"; those characters once each, in the order they first appear.
// Ersetzt names every other character of the text that does not come
// through as it is (the Kelvin sign becomes "K", a combining diaeresis
// becomes part of "ü"), each with what its place then holds, once each.
struct AnsiText {
    QString text;
    QStringList fremd;
    QList<std::pair<QString, QString>> ersetzt;
};
AnsiText alsAnsi(const QString& text);

// What the user is told of a text that wer ("die Adressdatei", "die
// Einstellungsdatei") stored: the characters stored as "?" and those stored
// as another one, each with its code; "" when every character came through
// as it was. CR separates the parts.
QString zeichenHinweis(const AnsiText& ansi, const QString& wer);

// What the ANSI files of one store could not hold, for one note. While a
// gathering lives on a thread, every text stored through ansiSpeichern (and
// every value of a settings write) adds to the innermost one, by the file
// that took it; without one, nothing is gathered. Only what a write took is
// gathered: a write that failed stored nothing to tell of.
class AnsiSammlung {
public:
    AnsiSammlung();
    ~AnsiSammlung();
    AnsiSammlung(const AnsiSammlung&) = delete;
    AnsiSammlung& operator=(const AnsiSammlung&) = delete;
    // The note for everything gathered, a paragraph per file; "" for none.
    QString hinweis() const;
    void leeren();

private:
    friend void ansiGespeichert(const AnsiText& ansi, const QString& wer);
    QList<std::pair<QString, AnsiText>> m_jeDatei;
    AnsiSammlung* m_aussen;
};

// Adds what a stored text could not keep to the innermost gathering.
void ansiGespeichert(const AnsiText& ansi, const QString& wer);

// Stores text as an ANSI file holds it (alsAnsi): schreiben gets the bytes;
// once it returned, what the text could not keep is gathered under wer.
template <class Schreiben>
void ansiSpeichern(const QString& text, const QString& wer, Schreiben&& schreiben)
{
    const AnsiText ansi = alsAnsi(text);
    schreiben(toAnsi(ansi.text));
    ansiGespeichert(ansi, wer);
}

// Whether bytes are UTF-8 text that Windows-1252 would show garbled: they
// begin with the byte order mark, or they hold bytes above 0x7F and every one
// of them belongs to a well-formed UTF-8 sequence. Windows-1252 text is
// practically never such: a letter above 0x7F followed by a plain one, or
// two umlauts in a row, already breaks the rule.
bool istUtf8(const QByteArray& bytes);
inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

inline const QString CRLF = QStringLiteral("\r\n");

} // namespace plat
