/*
 * Adapts three Qt list kinds (list widget, combo box, string-list model) to the ListenSteuerung
 * interface, so that one set of helpers can read, search, refill and deduplicate any of them. A
 * Liste either owns an adapter it builds for a Qt pointer or borrows a caller's own
 * ListenSteuerung, and the helpers reach the control only through it. The deduplicating helpers
 * copy every entry out, filter the copy and write the result back with one alleSetzen call under
 * an hourglass cursor. The combo adapter keeps the edit text or the selection across clearing and
 * refilling.
 */
#include "common/listen.h"

#include "platform/cursor.h"
#include "platform/oberflaeche.h"

#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <QStringListModel>

// The default refill reads the text before leeren, which also clears a combo box's edit text. It
// puts the text back only after the entries exist, so that a non-editable box can find it among
// them again.
void ListenSteuerung::alleSetzen(const QStringList& eintraege)
{
    const QString t = text();
    leeren();
    for (const QString& e : eintraege)
        hinzufuegen(e);
    setText(t);
}

namespace {

class ListWidgetListe final : public ListenSteuerung {
public:
    explicit ListWidgetListe(QListWidget* w) : m_w(w) {}
    int anzahl() const override { return m_w->count(); }
    QString eintrag(int i) const override { return m_w->item(i)->text(); }
    // A list widget has no edit text: text reads empty and setText ignores its argument, so the
    // text-keeping steps of the helpers do nothing here.
    QString text() const override { return QString(); }
    void setText(const QString&) override {}
    void leeren() override { m_w->clear(); }
    void hinzufuegen(const QString& e) override { m_w->addItem(e); }
    // takeItem removes the item from the widget and hands it back, so deleting it here frees it.
    void entfernen(int i) override { delete m_w->takeItem(i); }
    void alleSetzen(const QStringList& eintraege) override
    {
        // In one go: a sorted list box sorts once instead of per entry.
        m_w->clear();
        m_w->addItems(eintraege);
    }

private:
    QListWidget* m_w;
};

class ComboListe final : public ListenSteuerung {
public:
    explicit ComboListe(QComboBox* w) : m_w(w) {}
    int anzahl() const override { return m_w->count(); }
    QString eintrag(int i) const override { return m_w->itemText(i); }
    QString text() const override { return m_w->currentText(); }
    void setText(const QString& t) override
    {
        // An editable box takes the text as it is. A non-editable one selects the entry that
        // matches exactly, with case; findText's -1 for no match leaves no entry selected.
        if (m_w->isEditable())
            m_w->setEditText(t);
        else
            m_w->setCurrentIndex(m_w->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
    void leeren() override
    {
        m_w->clear();
        // Clearing the edit text as well keeps leeren's rule that a combo box ends with neither
        // entries nor edit text.
        if (m_w->isEditable())
            m_w->clearEditText();
    }
    void hinzufuegen(const QString& e) override
    {
        // Adding an entry selects nothing and leaves the typed text alone;
        // Qt would make the first entry of an empty box the current one.
        const int vorher = m_w->currentIndex();
        const QString t = m_w->currentText();
        m_w->addItem(e);
        if (m_w->currentIndex() != vorher)
            m_w->setCurrentIndex(vorher);
        // Restoring the index can rewrite an editable box's edit text, so the text saved before
        // addItem is put back last.
        if (m_w->isEditable())
            m_w->setEditText(t);
    }
    void entfernen(int i) override { m_w->removeItem(i); }
    // Same text-keeping as the default, but addItems fills the box in one call instead of one
    // addItem per entry.
    void alleSetzen(const QStringList& eintraege) override
    {
        const QString t = text();
        m_w->clear();
        m_w->addItems(eintraege);
        setText(t);
    }

private:
    QComboBox* m_w;
};

class ModellListe final : public ListenSteuerung {
public:
    explicit ModellListe(QStringListModel* m) : m_m(m) {}
    int anzahl() const override { return m_m->rowCount(); }
    QString eintrag(int i) const override { return m_m->index(i).data().toString(); }
    QString text() const override { return QString(); }
    void setText(const QString&) override {}
    void leeren() override { m_m->setStringList({}); }
    void hinzufuegen(const QString& e) override
    {
        // The row is inserted empty at the end, at index n, and then given its text: with n = 3
        // the new entry is row 3 and anzahl becomes 4.
        const int n = m_m->rowCount();
        m_m->insertRows(n, 1);
        m_m->setData(m_m->index(n), e);
    }
    void entfernen(int i) override { m_m->removeRows(i, 1); }
    void alleSetzen(const QStringList& eintraege) override { m_m->setStringList(eintraege); }

private:
    QStringListModel* m_m;
};

// Only the first character of the separator splits a list text: "; " splits on ";" alone.
QChar trennzeichen(const QString& trenner)
{
    return trenner.isEmpty() ? QLatin1Char(';') : trenner[0];
}

QStringList eintraege(const ListenSteuerung& l)
{
    QStringList alle;
    const int n = l.anzahl();
    alle.reserve(n);
    for (int i = 0; i < n; ++i)
        alle << l.eintrag(i);
    return alle;
}

// The hourglass while a long list is worked on, then the pointer that was
// there before, also when the work fails.
class Sanduhr {
public:
    // The constructor records the current pointer before showing the hourglass and the destructor
    // restores it, so leaving the scope by return or by exception ends the hourglass.
    Sanduhr() : m_vorher(plat::mauszeiger()) { plat::setMauszeiger(plat::vbHourglass); }
    ~Sanduhr() { plat::setMauszeiger(m_vorher); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    int m_vorher;
};

// Writes the kept entries back, when anything was dropped.
void zurueckschreiben(ListenSteuerung& l, const QStringList& behalten)
{
    // The kept entries are an in-order selection of the originals, so an equal count means nothing
    // was dropped and the control is left untouched.
    if (behalten.size() != l.anzahl())
        l.alleSetzen(behalten);
}

} // namespace

// The three Qt constructors build an owned adapter and point m_s at it; the borrowing constructor
// leaves m_eigen empty, so the caller's ListenSteuerung must outlive this Liste.
Liste::Liste(QListWidget* w) : m_eigen(std::make_unique<ListWidgetListe>(w)), m_s(m_eigen.get()) {}
Liste::Liste(QComboBox* w) : m_eigen(std::make_unique<ComboListe>(w)), m_s(m_eigen.get()) {}
Liste::Liste(QStringListModel* m) : m_eigen(std::make_unique<ModellListe>(m)), m_s(m_eigen.get()) {}
Liste::Liste(ListenSteuerung& s) : m_s(&s) {}

QString ListeAlsText(Liste liste, const QString& trenner)
{
    // Each entry, the last included, gets the separator after it: "Rot" and "Gelb" give
    // "Rot;Gelb;".
    const QString t = trenner.isEmpty() ? QStringLiteral(";") : trenner;
    QString text;
    const int n = liste->anzahl();
    for (int i = 0; i < n; ++i)
        text += liste->eintrag(i) + t;
    return text;
}

int TextAlsListe(Liste liste, const QString& text, const QString& trenner)
{
    // SkipEmptyParts drops the piece after a trailing separator and any between doubled ones:
    // "Rot;;Gelb;" gives two entries.
    const QStringList teile = text.split(trennzeichen(trenner), Qt::SkipEmptyParts);
    liste->leeren();
    for (const QString& teil : teile)
        liste->hinzufuegen(teil);
    return liste->anzahl();
}

int ListeVerlaufEintragen(Liste combo, int n)
{
    const QString t = combo->text();
    QStringList neu;
    // An empty text is not put at the top.
    if (!t.isEmpty())
        neu << t;
    // Only the first n entries are read, with n below 0 taken as 0 and n above anzahl cut to it.
    // Example: text "b", entries "a", "B", "c", n = 2: "a" and "B" are read, "B" is dropped as
    // equal to "b" without case, so the box becomes "b", "a" and 2 is returned.
    const int bis = std::min(std::max(n, 0), combo->anzahl());
    for (int i = 0; i < bis; ++i) {
        const QString e = combo->eintrag(i);
        if (!e.isEmpty() && e.compare(t, Qt::CaseInsensitive) != 0)
            neu << e;
    }
    combo->leeren();
    for (const QString& e : neu)
        combo->hinzufuegen(e);
    // leeren cleared the edit text, so the saved text is set again; a non-editable box finds it as
    // entry 0 and selects it.
    combo->setText(t);
    return combo->anzahl();
}

int ListeSuchen(Liste liste, const QString& text, int start)
{
    const int n = liste->anzahl();
    // A start below 0 counts as 0. An empty text is contained in every entry, so it finds the
    // start itself whenever that is below anzahl.
    for (int i = std::max(start, 0); i < n; ++i)
        if (liste->eintrag(i).contains(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

void ListeDoppelteEntfernen(Liste liste)
{
    const Sanduhr sanduhr;
    const QStringList alle = eintraege(*liste);
    QSet<QString> gesehen;
    gesehen.reserve(alle.size());
    QStringList behalten;
    behalten.reserve(alle.size());
    // gesehen holds every entry met so far, so the first of equal entries stays in place and every
    // later one, wherever it stands, is dropped: "a", "b", "a" becomes "a", "b".
    for (const QString& e : alle)
        if (!gesehen.contains(e)) {
            gesehen.insert(e);
            behalten << e;
        }
    zurueckschreiben(*liste, behalten);
}

void ListeNachbarDoppelteEntfernen(Liste liste)
{
    const Sanduhr sanduhr;
    const QStringList alle = eintraege(*liste);
    QStringList behalten;
    behalten.reserve(alle.size());
    for (const QString& e : alle)
        if (behalten.isEmpty() || behalten.constLast() != e)
            behalten << e;
    zurueckschreiben(*liste, behalten);
}

void DruckerSchriftenListe(Liste liste)
{
    // Qt prints with the fonts of the system, so they are the printer's fonts.
    liste->leeren();
    // Empty family names are skipped.
    for (const QString& name : plat::schriftFamilien())
        if (!name.isEmpty())
            liste->hinzufuegen(name);
}
