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
    // Presses the keys, in order; returns when the system has taken them.
    // With no target (0) they go to the active window. With a target they
    // go to it only: it is brought to the front first, and the sending
    // stops (false) as soon as another window is in front. False as well
    // when there is no window system to type in.
    virtual bool senden(const QList<Taste>& tasten, quint64 ziel = 0) = 0;
    // Brings the first window whose title begins with the text to the front.
    virtual bool aktivieren(const QString& titel) = 0;
    // A shown window of the process or of one that it started; 0 when it
    // shows none (yet), -1 when there is no window system to look in.
    virtual qint64 fensterVon(const QList<qint64>& prozesse) = 0;
};

// Reads the text and sends its keys to the active window, then lets this
// program's windows handle what reached them. RtError 5 for a text the
// strict reading refuses (nothing is sent then), and also when no key can
// be sent here (no display).
void tastenSenden(const QString& text, Lesart lesart = Lesart::Streng);

// The same for the window of a started program (fensterAbwarten): the keys
// go there only. RtError 5 with a German text when that window is not in
// front (the user went to another one): the rest is not sent.
void tastenSendenAn(quint64 fenster, const QString& programm, const QString& text,
                    Lesart lesart = Lesart::Streng);

// Waits until the started process, or a process that it started, shows a
// window, and returns it; this program's events run meanwhile. RtError 5
// with a German text naming the program when none shows within the wait
// time, when the program ends without one, or when there is no display:
// then no key may be sent.
quint64 fensterAbwarten(qint64 prozess, const QString& programm);
// The wait time in milliseconds (tests shorten it).
void setFensterWartezeit(int ms);
int fensterWartezeit();

// Brings a window to the front by the beginning of its title; RtError 5
// when there is none.
void fensterAktivieren(const QString& titel);

// Installs another back end (tests); nullptr puts the real one back.
void setTastenDienst(TastenDienst* dienst);

} // namespace plat
