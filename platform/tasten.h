#pragma once
// Keystrokes to other programs, in the keystroke notation the settings and
// the drivers of outside programs are written in: "+" holds Shift, "^" Ctrl
// and "%" Alt for the next key or for a group in parentheses, "~" is Enter,
// "{Tab}" a named key, "{Tab 2}" that key twice, "{+}" a "+" typed as itself;
// a line break in a text (CR LF, CR or LF) is one Enter, a TAB the Tab key.
// Texts are read by one parser; the keys go to the active window through
// one replaceable back end (X11 XTest where there is a display; tests record).
#include <QList>
#include <QString>

namespace plat {

// One key press. A named key carries its name as the notation spells it,
// upper case ("TAB", "F5", "ENTER"); a character is typed as itself.
struct Taste {
    QString name;       // named key; empty for a character
    QChar zeichen;      // the character when name is empty
    bool umschalt = false;
    bool strg = false;
    bool alt = false;

    bool operator==(const Taste&) const = default;
};

// How a text that breaks the notation is taken.
enum class Lesart {
    Streng,       // unreadable text fails with RtError 5
    Nachsichtig,  // what cannot be read is typed as the characters it is
};

// The key presses of a text. Named keys and the modifiers' letters ignore
// case; a count of 0 gives no press.
QList<Taste> tastenLesen(const QString& text, Lesart lesart = Lesart::Streng);

// The text with every character of the notation (+ ^ % ~ ( ) [ ] { }) put in
// braces, so that it is typed as it stands: for text that comes from a card
// or a file name.
QString tastenSchutz(const QString& text);

// The key presses written back in the notation, one after the other, with
// modifiers in front of each ("^m", "%d", "{TAB}", "{+}"): what a recording
// shows.
QString tastenText(const QList<Taste>& tasten);

class TastenDienst {
public:
    virtual ~TastenDienst() = default;
    // Presses the keys on the active window, in order; returns when the
    // system has taken them. False when there is no window system to type in.
    virtual bool senden(const QList<Taste>& tasten) = 0;
    // Brings the first window whose title begins with the text to the front.
    virtual bool aktivieren(const QString& titel) = 0;
};

// Reads the text and sends its keys to the active window, then lets this
// program's windows handle what reached them. RtError 5 for a text the
// strict reading refuses (nothing is sent then), and also when no key can
// be sent here (no display).
void tastenSenden(const QString& text, Lesart lesart = Lesart::Streng);

// Brings a window to the front by the beginning of its title; RtError 5
// when there is none.
void fensterAktivieren(const QString& titel);

// Installs another back end (tests); nullptr puts the real one back.
void setTastenDienst(TastenDienst* dienst);

} // namespace plat
