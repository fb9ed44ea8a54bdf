#pragma once
// Helpers for list and combo boxes: the list text ("Rot;Gelb;Blau;"), a
// history in a combo box, finding an entry, removing duplicates, and the
// printer's fonts.
#include <QString>
#include <QStringList>
#include <memory>

class QComboBox;
class QListWidget;
class QStringListModel;

// What the helpers need of a list control. A window whose list lives in a
// model of its own implements this for it.
class ListenSteuerung {
public:
    virtual ~ListenSteuerung() = default;
    virtual int anzahl() const = 0;
    virtual QString eintrag(int index) const = 0;
    // The edit text of a combo box ("" for a list box).
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // Clears the entries, and a combo box's edit text too.
    virtual void leeren() = 0;
    virtual void hinzufuegen(const QString& eintrag) = 0;
    virtual void entfernen(int index) = 0;
    // Replaces all entries at once; the default clears and adds one by one.
    virtual void alleSetzen(const QStringList& eintraege);
};

// A list control handed to a helper: a list box, a combo box, a string-list
// model, or any other ListenSteuerung.
class Liste {
public:
    Liste(QListWidget* w);
    Liste(QComboBox* w);
    Liste(QStringListModel* m);
    Liste(ListenSteuerung& s);
    ListenSteuerung* operator->() const { return m_s; }
    ListenSteuerung& operator*() const { return *m_s; }

private:
    std::unique_ptr<ListenSteuerung> m_eigen;
    ListenSteuerung* m_s;
};

// Every entry followed by the separator (empty: ";"); "" for an empty list.
QString ListeAlsText(Liste liste, const QString& trenner = QString());
// Refills the list from a list text: the separator (one character, empty:
// ";") at the end is optional, empty pieces are dropped. Returns the number
// of entries.
int TextAlsListe(Liste liste, const QString& text, const QString& trenner = QString());
// Puts the combo box's text at the top, then at most n of the older
// entries (none equal to the text without regard to case, none empty).
// Returns the number of entries.
int ListeVerlaufEintragen(Liste combo, int n);
// The first index from start on whose entry contains the text, without
// regard to case; -1 when there is none.
int ListeSuchen(Liste liste, const QString& text, int start = 0);
// Removes every entry that equals (exactly) an earlier one.
void ListeDoppelteEntfernen(Liste liste);
// Removes equal neighbours, so that each run of equal entries is left once.
void ListeNachbarDoppelteEntfernen(Liste liste);
// Fills the list with the names of the printer's fonts.
void DruckerSchriftenListe(Liste liste);
