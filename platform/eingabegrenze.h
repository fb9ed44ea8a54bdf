#pragma once
// The length limit of text editors as the old controls had it: it holds for
// what the user types, pastes or drops, never for text the program sets
// (QLineEdit::setMaxLength would cut setText, and with it a loaded card).
// A line break counts as two characters (CR LF), as in the stored text.
#include <QLineEdit>
#include <QPlainTextEdit>

namespace plat {

// Length with every line break (CR LF, or a lone CR or LF) counted as two.
int textLaenge(const QString& text);

// The text after a user's change from Vorher to Neu under the limit: the
// inserted part is cut so that the text stays within the limit, or stays
// no longer than before when it was over the limit already. Caret gets the
// position after what was kept of the insertion. Limit 0 = none.
QString grenzeAnwenden(const QString& vorher, const QString& neu, int grenze, int* caret);

// What fits of an insertion that the program makes for the user (a date by
// a key, for example) in place of Laenge characters at Start of Text: it
// obeys the same limit as typing. Limit 0 = none.
QString passendeEinfuegung(const QString& text, int start, int laenge, const QString& einfuegung, int grenze);

// Sets the limit of a single-line editor (0 = none).
void setzeMaxLength(QLineEdit* editor, int grenze);
int maxLength(const QLineEdit* editor);

// A multi-line editor with the same limit.
class MehrzeilenFeld : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MehrzeilenFeld(QWidget* parent = nullptr);
    void setMaxLength(int grenze) { m_grenze = grenze; }
    int maxLength() const { return m_grenze; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* quelle) override;

private:
    template <class F>
    void begrenzt(F&& aenderung);
    int m_grenze = 0;
};

} // namespace plat
