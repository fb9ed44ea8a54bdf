#pragma once
// The address file on disk: ANSI (Windows-1252) text with CR LF line ends,
// an optional description line ".." + text, then one card per line.
// Reading and writing here know nothing of the main window, so that the
// format and the safe save can be used and tested on their own.
namespace Z {
class FehlerMelder;
}

#include "platform/ansi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Adressdatei {

// The most cards one file gives the address list.
inline constexpr int Kapazitaet = 32000;
// A new card: 24 empty fields, each but the last followed by its TAB.
inline const QString LeereZeile = QString(23, QLatin1Char('\t'));
// The description of a file that has none.
inline const QString StandardBeschreibung = QStringLiteral("Ruradizo");

struct Inhalt {
    QString beschreibung;       // "Ruradizo" when the file has no description line
    QStringList zeilen;         // the cards, ready for the list
    bool voll = false;          // a card did not fit: it and the rest were not read
    // The bytes from the first card that did not fit to the end, unchanged,
    // and how many cards they hold; a save writes them back after the list.
    QByteArray uebrig;
    int uebrigAnzahl = 0;
};

// Told while reading: the description as soon as it is known, and the
// running count of cards at most every 0.7 seconds.
struct Beobachter {
    std::function<void(const QString&)> beschreibung;
    std::function<void(int)> anzahl;
};

// The cards of the file's bytes. Only the first line can be the description
// line (the second one too when the first is ".." alone); a ";" in a card is
// a field boundary like a TAB; a card that begins with a TAB gets a blank in
// front; empty lines are skipped; at most Platz cards are taken. CR LF, LF
// and a lone CR all end a line. The cards past Platz are only counted; the
// bytes from the first of them are kept, without a copy when the caller
// hands its bytes over.
Inhalt zerlegen(QByteArray bytes, int platz = Kapazitaet, const Beobachter& beobachter = {});

// The text of bytes written in UTF-8 that are to be read so: those with the
// byte order mark (which is no part of the text), and those without it
// that are UTF-8 when ohneMarke says so; nothing for other bytes.
std::optional<QString> utf8Text(const QByteArray& bytes, bool ohneMarke);

// A file written elsewhere in UTF-8 is turned into what an address file
// holds: each field of a card through the one conversion of a card's field
// to Windows-1252, the one that typed text takes (each character that
// cannot be held a "?"; one that composes to a separator, such as the Greek
// question mark, is stored as that rule says, never as a separator), the
// description line as a typed description. The description line and the
// cards are then read from the bytes as from any other file. A file with the
// byte order mark is converted always; one without it only when ohneMarke
// says so (the user agreed): a file this program wrote may hold bytes that
// happen to form UTF-8 ("CafÃ©" typed or pasted), and it is never changed
// unasked. Other bytes stay as they are.
struct Umwandlung {
    bool utf8 = false;
    plat::AnsiText zeichen;   // fremd and ersetzt: what did not come through as it was
};
Umwandlung utf8Umwandeln(QByteArray& bytes, bool ohneMarke = false);
// True for bytes without the byte order mark that are UTF-8 all the same
// (istUtf8): the user is asked before they are converted.
bool vielleichtUtf8(const QByteArray& bytes);
// A line of such bytes for the question: the first that holds a byte above
// 0x7F, as it reads now and as it would read converted (TABs as blanks, a
// long line cut around that byte).
struct Probe {
    QString jetzt;
    QString umgewandelt;
};
Probe utf8Probe(const QByteArray& bytes);
// For bytes that may be UTF-8 without the byte order mark (vielleichtUtf8):
// asks the user whether the file at pfad is to be converted, showing the
// probe line both ways; "Nein" (the default) reads it as Windows-1252,
// which changes nothing. True for "Ja"; false, unasked, for other bytes.
bool utf8Fragen(const QString& pfad, const QByteArray& bytes);

// The bytes a save writes: the description line, then every card as it is,
// then the bytes of the cards a load left over, as they were.
// Built straight into one array of the file's size, so a save holds the
// file once beside the list.
QByteArray bytes(const QString& beschreibung, const QStringList& zeilen, QByteArrayView uebrig = {});

// What a save does with the backup copy (the base name with ".BAK").
enum class Sicherung {
    Normal,     // copied before the write, removed after a complete write
    Behalten,   // copied before the write and kept afterwards
    Keine,      // left alone: it already holds what must be kept
};

// Writes the content in place of the file without ever leaving it
// half-written: the new bytes go to a temporary file in the same folder,
// flushed to disk and then renamed into place. The backup lies beside the
// file while it is written and stays when the write failed. Each failing
// step is reported through the melder (leave, retry, go on). Returns true
// only when the complete new content is in place.
// With altPruefen, the backup copies only a file whose bytes it accepts
// (the address file itself, not what another user put at its name).
bool schreiben(const QString& pfad, const QByteArray& inhalt, Sicherung sicherung,
               Z::FehlerMelder& melder, const std::function<bool(QByteArrayView)>& altPruefen = {});

// What this run knows of the file on disk: the bytes it last read from it or
// wrote to it. Another run of the program (on another desktop or machine)
// may write the file meanwhile; a save compares before it writes over it.
struct Stand {
    bool bekannt = false;   // false: this run has neither read nor written the file
    qint64 groesse = 0;
    QByteArray pruefsumme;
    static Stand von(const QByteArray& bytes);
};

// True when a file lies at the path that is not the one Stand describes:
// other bytes (the content is compared, not time stamps: a file written
// again with the same bytes has lost nothing, and a share's coarse times
// would miss a change), or one that cannot be read to compare. A file that
// has gone holds nothing to lose.
// *gesehen (when given) gets what the file held.
bool fremdGeaendert(const QString& pfad, const Stand& stand, Stand* gesehen = nullptr);
// The check of a backup's copy (plat::dateiKopieren), made piece by piece:
// it accepts the bytes of a file that one of the two describes.
std::function<bool(QByteArrayView)> pruefungFuer(const Stand& a, const Stand& b);
// True when the bytes are the ones the Stand describes.
bool gleich(const Stand& stand, const QByteArray& bytes);

// The n-th name beside the file: its base name with "_Kopie" (then
// "_Kopie2", "_Kopie3" ...) and its extension. The base name is a name of
// its own, so the copy's backup is not the file's backup.
QString danebenName(const QString& pfad, int n);
// The first of them that no file has now (the name a question proposes).
QString freierNameDaneben(const QString& pfad);
// Writes the content as a new file beside pfad under the first of those
// names that is free at the moment of writing; nothing existing is written
// over or through, and the new file gets no backup. It is no more readable
// than the file at pfad. Returns its path, "" when it failed (reported
// through the melder).
QString danebenSchreiben(const QString& pfad, const QByteArray& inhalt, Z::FehlerMelder& melder);

// --- The work of a load done ahead ---
// At start-up the address file is read and split on another core while the
// windows are built. The load takes that work only for exactly the bytes it
// reads itself: a file changed in between is split anew.
struct Vorarbeit {
    QByteArray gelesen;     // the file's bytes as they were read
    Stand stand;
    Umwandlung umwandlung;
    Inhalt inhalt;
};
// Starts reading and splitting the file at pfad, if it is a regular file of
// a size a start reads. Nothing is written or reported.
void vorarbeitStarten(const QString& pfad);
// The work for the file at pfad, waiting for it to finish; it is given out
// once. Whether the file still holds its bytes is the load's question.
std::optional<Vorarbeit> vorarbeitNehmen(const QString& pfad);
// Tells the observer what splitting the content would have told it.
void beobachten(const Inhalt& inhalt, const Beobachter& beobachter);

// Reads the file, creating it first with one empty card when it is missing.
// Each failing step is reported through the melder. *Gelesen tells whether
// the file's bytes were read whole. When the file holds exactly the bytes
// erwartet, erwartet itself is given back.
QByteArray laden(const QString& pfad, Z::FehlerMelder& melder, bool* gelesen, const QByteArray* erwartet = nullptr);

} // namespace Adressdatei
