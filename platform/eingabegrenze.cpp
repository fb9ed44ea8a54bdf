#include "platform/eingabegrenze.h"

#include "platform/zeichenzahl.h"

#include <QMimeData>

#include <QTextBlock>
#include <QTextCursor>

namespace plat {

namespace {
const char* const VORHER = "plat_vorher";

// The limit of each single-line editor, kept on the editor as a child, so
// it goes with it.
class GrenzeVon : public QObject {
public:
    GrenzeVon(QLineEdit* editor, Grenze g) : QObject(editor), grenze(std::move(g)) { setObjectName(NAME); }
    static GrenzeVon* von(const QLineEdit* editor)
    {
        return static_cast<GrenzeVon*>(editor->findChild<QObject*>(NAME, Qt::FindDirectChildrenOnly));
    }
    Grenze grenze;
    Ueberlauf ueberlauf;

private:
    static inline const QString NAME = QStringLiteral("plat_grenze");
};

Grenze fest(int grenze)
{
    const int g = grenze <= 0 ? KeineGrenze : grenze;
    return [g] { return g; };
}
} // namespace

QString nichtUebernommen(int weg)
{
    return weg == 1 ? QStringLiteral("1 Zeichen wurde nicht übernommen.")
                    : QString::number(weg) + QStringLiteral(" Zeichen wurden nicht übernommen.");
}

int textLaenge(const QString& text)
{
    int n = int(zeichenZahl(text));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            else
                ++n;
        } else if (c == QLatin1Char('\n')) {
            ++n;
        }
    }
    return n;
}

QString grenzeAnwenden(const QString& vorher, const QString& neu, int grenze, int* caret)
{
    const int lNeu = textLaenge(neu);
    const int lVorher = textLaenge(vorher);
    if (lNeu <= grenze || lNeu <= lVorher) {
        if (caret)
            *caret = -1;
        return neu;
    }
    // The changed stretch: what the two texts do not share at either end.
    const qsizetype kurz = std::min(vorher.size(), neu.size());
    qsizetype p = 0;
    while (p < kurz && vorher[p] == neu[p])
        ++p;
    // A character is changed whole: the stretch never begins or ends
    // inside a pair of surrogates that only half differs.
    p = std::min(ganzeStelle(vorher, p), ganzeStelle(neu, p));
    qsizetype s = 0;
    while (s < kurz - p && vorher[vorher.size() - 1 - s] == neu[neu.size() - 1 - s])
        ++s;
    if (s > 0 && (ganzeStelle(vorher, vorher.size() - s) != vorher.size() - s
                  || ganzeStelle(neu, neu.size() - s) != neu.size() - s))
        --s;
    const QString eingefuegt = neu.mid(p, neu.size() - p - s);
    const QString links = vorher.left(p);
    const QString rechts = vorher.right(s);
    const int rest = std::max(lVorher, std::max(grenze, 0)) - textLaenge(links + rechts);
    // Keep as much of the insertion as fits, never half a CR LF and never
    // half a character (a pair of surrogates counts as one).
    qsizetype k = 0;
    int belegt = 0;
    while (k < eingefuegt.size()) {
        qsizetype schritt = 1;
        int zaehlt = 1;
        const QChar c = eingefuegt[k];
        if (c == QLatin1Char('\r') && k + 1 < eingefuegt.size() && eingefuegt[k + 1] == QLatin1Char('\n'))
            schritt = 2, zaehlt = 2;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            zaehlt = 2;
        else if (ganzeStelle(eingefuegt, k + 1) == k)
            schritt = 2;
        if (belegt + zaehlt > rest)
            break;
        belegt += zaehlt;
        k += schritt;
    }
    if (caret)
        *caret = int(p + k);
    return links + eingefuegt.left(k) + rechts;
}

QString passendeEinfuegung(const QString& text, int start, int laenge, const QString& einfuegung, int grenze)
{
    const QString neu = QString(text).replace(start, laenge, einfuegung);
    const QString ergebnis = grenzeAnwenden(text, neu, grenze, nullptr);
    return einfuegung.left(einfuegung.size() - (neu.size() - ergebnis.size()));
}

void setzeMaxLength(QLineEdit* editor, int grenze)
{
    setzeGrenze(editor, fest(grenze));
}

void setzeGrenze(QLineEdit* editor, Grenze grenze)
{
    if (GrenzeVon* da = GrenzeVon::von(editor)) {
        da->grenze = std::move(grenze);
        return;
    }
    new GrenzeVon(editor, std::move(grenze));
    // Qt's own limit (32767 unless set) cuts setText: the program's text,
    // such as a long field of a loaded card, stays whole.
    editor->setMaxLength(std::numeric_limits<int>::max());
    editor->setProperty(VORHER, editor->text());
    // textEdited comes only from the user; textChanged also from the program,
    // whose text is never cut but becomes the new "before".
    QObject::connect(editor, &QLineEdit::textEdited, editor, [editor](const QString& text) {
        const QString vorher = editor->property(VORHER).toString();
        int caret = -1;
        const QString ergebnis = grenzeAnwenden(vorher, text, maxLength(editor), &caret);
        if (ergebnis == text) {
            editor->setProperty(VORHER, editor->text());
            return;
        }
        editor->setText(ergebnis);
        editor->setCursorPosition(caret);
        editor->setProperty(VORHER, editor->text());
        if (const GrenzeVon* da = GrenzeVon::von(editor); da && da->ueberlauf)
            da->ueberlauf(vorher, text, ergebnis);
    });
    // The editor's text, not the signal's: a cut made while the user's change
    // was being reported comes before that change's textChanged, whose text
    // is then out of date.
    QObject::connect(editor, &QLineEdit::textChanged, editor, [editor] {
        editor->setProperty(VORHER, editor->text());
    });
}

void setzeFesteMaxLength(QLineEdit* editor, int grenze)
{
    setzeMaxLength(editor, grenze);
    // After the user's change has been cut: only the program's text is
    // still too long here.
    QObject::connect(editor, &QLineEdit::textChanged, editor, [editor] {
        const QString text = editor->text();
        if (textLaenge(text) > maxLength(editor))
            editor->setText(grenzeAnwenden(QString(), text, maxLength(editor), nullptr));
    });
}

void setzeUeberlauf(QLineEdit* editor, Ueberlauf ueberlauf)
{
    if (!GrenzeVon::von(editor))
        setzeGrenze(editor, fest(0));
    GrenzeVon::von(editor)->ueberlauf = std::move(ueberlauf);
}

int maxLength(const QLineEdit* editor)
{
    const GrenzeVon* da = GrenzeVon::von(editor);
    return da && da->grenze ? da->grenze() : KeineGrenze;
}

QString mehrzeilig(QString text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x2028:   // line separator
        case 0x2029:   // paragraph separator, between the document's blocks
        case 0xFDD0:   // beginning and end of a frame
        case 0xFDD1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}

MehrzeilenFeld::MehrzeilenFeld(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab and Shift+Tab go on to the next and previous control.
    setTabChangesFocus(true);
}

QString MehrzeilenFeld::text() const
{
    return mehrzeilig(document()->toRawText());
}

QString MehrzeilenFeld::textMitCRLF() const
{
    QString t = text();
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MehrzeilenFeld::setMaxLength(int grenze)
{
    m_grenze = fest(grenze);
}

template <class F>
void MehrzeilenFeld::begrenzt(F&& aenderung)
{
    // The limit as it is before the change: worked out from the other
    // fields of a card, it must not count this change.
    const int grenze = maxLength();
    if (grenze == KeineGrenze) {
        aenderung();
        return;
    }
    const QString vorher = text();
    aenderung();
    const QString neu = text();
    int caret = -1;
    const QString ergebnis = grenzeAnwenden(vorher, neu, grenze, &caret);
    if (ergebnis == neu)
        return;
    // Take the cut part out again as an edit of its own, so the caret and
    // the undo history stay where the user expects them.
    const qsizetype kurz = std::min(ergebnis.size(), neu.size());
    qsizetype p = 0;
    while (p < kurz && ergebnis[p] == neu[p])
        ++p;
    p = ganzeStelle(neu, p);
    const qsizetype ueber = neu.size() - ergebnis.size();
    QTextCursor c(document());
    c.setPosition(int(p));
    c.setPosition(int(p + ueber), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    QTextCursor z = textCursor();
    z.setPosition(std::min(caret, document()->characterCount() - 1));
    setTextCursor(z);
    if (m_ueberlauf)
        m_ueberlauf(vorher, neu, text());
}

void MehrzeilenFeld::keyPressEvent(QKeyEvent* e)
{
    if (m_tabAlsText && e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        begrenzt([&] { insertPlainText(QStringLiteral("\t")); });
        e->accept();
        return;
    }
    begrenzt([&] { QPlainTextEdit::keyPressEvent(e); });
}

void MehrzeilenFeld::inputMethodEvent(QInputMethodEvent* e)
{
    begrenzt([&] { QPlainTextEdit::inputMethodEvent(e); });
}

bool MehrzeilenFeld::canInsertFromMimeData(const QMimeData* quelle) const
{
    return quelle && quelle->hasText();
}

void MehrzeilenFeld::insertFromMimeData(const QMimeData* quelle)
{
    // Nothing on the clipboard (a fresh session, the copying program gone)
    // comes as data of no format at all, which Qt's own paste does not
    // survive; an image alone is nothing a text box takes either. Only
    // text is pasted, as plain text.
    if (!canInsertFromMimeData(quelle) || isReadOnly())
        return;
    const QString text = quelle->text();
    if (text.isEmpty())
        return;
    begrenzt([&] {
        insertPlainText(text);
        ensureCursorVisible();
    });
}

} // namespace plat
