#pragma once
// Text and number formatting helpers.
#include <QString>

class QWidget;

// Every occurrence of Suche replaced, compared without regard to case; the
// inserted text is not searched again; an empty search text changes nothing.
QString Ersetzen(const QString& inhalt, const QString& suche, const QString& ersatz);
// The same with an exact comparison.
QString ErsetzenGenau(const QString& inhalt, const QString& suche, const QString& ersatz);

// The special characters of Windows-1252 as plain 7-bit text.
QString SonderzeichenUmschreiben(const QString& inhalt);
// The characters of Inhalt that occur in Erlaubt, in their order.
QString ZeichenFiltern(const QString& inhalt, const QString& erlaubt);
// DOS umlaut codes (read as Windows text) turned into the Windows letters.
QString DosUmlauteWandeln(const QString& inhalt);
// Proper case: "mÜLLER-lüdenscheidt" -> "Müller-Lüdenscheidt".
QString NamensSchreibweise(const QString& inhalt);
// The leading number of a text, trimmed, with "," read as "." (amounts
// typed in German: "0,50" is 0.5); a number too large to hold is no number
// and reads as 0.
double ZahlMitKomma(const QString& text);
// A short number text: "1,5 k", "5,0 ".
QString ZahlKurz(double zahl);
// A German duration text: "1 Sekunde", "1,5 Minuten".
QString DauerText(double sekunden);
// "040-1234567" -> "040 / 123 45 67".
QString TelefonFormatieren(const QString& nummer);
// Replaces the selection of a text editor (line or multi-line) by the text
// and puts the caret after it.
void TextEinfuegen(QWidget* ziel, const QString& einfuegung);
