#pragma once
// The length limit of text editors as the old controls had it: it holds for
// what the user types, pastes or drops, never for text the program sets
// (QLineEdit::setMaxLength would cut setText, and with it a loaded card).
// A line break counts as two characters (CR LF), as in the stored text.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <limits>

namespace plat {

// No limit: more than any text holds.
inline constexpr int KeineGrenze = std::numeric_limits<int>::max();

// A limit the program works out at the moment of the user's change, such as
// the room that a card's line leaves a field: the most characters the text
// may then hold (0: none may be added), or KeineGrenze.
using Grenze = std::function<int()>;

// Length with every line break (CR LF, or a lone CR or LF) counted as two.
int textLaenge(const QString& text);

// The text after a user's change from Vorher to Neu under the limit: the
// inserted part is cut so that the text stays within the limit, or stays
// no longer than before when it was over the limit already. Caret gets the
// position after what was kept of the insertion.
QString grenzeAnwenden(const QString& vorher, const QString& neu, int grenze, int* caret);

// What fits of an insertion that the program makes for the user (a date by
// a key, for example) in place of Laenge characters at Start of Text: it
// obeys the same limit as typing.
QString passendeEinfuegung(const QString& text, int start, int laenge, const QString& einfuegung, int grenze);

// Told after the limit has cut or refused a user's change: the text before
// it, the text as the change would have made it, and the text the editor
// keeps.
using Ueberlauf = std::function<void(const QString& vorher, const QString& gewollt, const QString& behalten)>;
// How a message about such a cut ends: "1 Zeichen wurde nicht übernommen."
// or "<weg> Zeichen wurden nicht übernommen.".
QString nichtUebernommen(int weg);

// Sets the limit of a single-line editor as the old controls' MaxLength
// (0 = none), or as worked out at each change. Either way Qt's own limit
// of the editor is lifted, which would cut text the program sets.
void setzeMaxLength(QLineEdit* editor, int grenze);
void setzeGrenze(QLineEdit* editor, Grenze grenze);
// The same limit, which here holds for the program's text as well (cut at
// its end): for a box whose text must fit a given space, such as a form's
// field. In place of QLineEdit::setMaxLength, which counts 16-bit units.
void setzeFesteMaxLength(QLineEdit* editor, int grenze);
// The limit in force now (KeineGrenze when there is none).
int maxLength(const QLineEdit* editor);
// Who is told when the limit of the editor cuts or refuses a change.
void setzeUeberlauf(QLineEdit* editor, Ueberlauf ueberlauf);

// A text as a multi-line editor gives it back: its paragraph and line
// separators as line breaks ("\n"), every other character as it is.
QString mehrzeilig(QString text);

// A multi-line editor with the same limit.
class MehrzeilenFeld : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MehrzeilenFeld(QWidget* parent = nullptr);
    // The text with "\n" between its lines and every character kept, and
    // the same with CR LF between them, as it is stored: the one way every
    // window reads a box.
    QString text() const;
    QString textMitCRLF() const;
    // toPlainText gives a no-break space back as a plain one: no window may
    // read a box through it.
    QString toPlainText() const = delete;
    // As the old controls' MaxLength: 0 = none.
    void setMaxLength(int grenze);
    void setzeGrenze(Grenze grenze) { m_grenze = std::move(grenze); }
    void setzeUeberlauf(Ueberlauf ueberlauf) { m_ueberlauf = std::move(ueberlauf); }
    // The limit in force now (KeineGrenze when there is none).
    int maxLength() const { return m_grenze ? m_grenze() : KeineGrenze; }
    // Tab moves the focus on, and Ctrl+Tab types a TAB; not into a text that
    // can hold none (a card's field).
    void setTabAlsText(bool an) { m_tabAlsText = an; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;

private:
    template <class F>
    void begrenzt(F&& aenderung);
    Grenze m_grenze;
    Ueberlauf m_ueberlauf;
    bool m_tabAlsText = true;
};

} // namespace plat
