#pragma once
// The three dialogs of the input help as the address book sees them: the
// selection list, the zoom editor and the duplicate-name question. The
// dialogs themselves are windows of the program shell, which lies above the
// address book; so, as with the address-file dialog, the address book fills
// a channel and the program installs the window that shows it at start.
// Without an installed window a showing answers as cancelled.
#include "common/listen.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

// The selection list's contents: entries kept sorted (German, letter case
// ignored, as a sorted list box does it), a selected flag per entry, the
// current entry and the single/several switch. One for the whole run: what
// a caller leaves in it stays until a caller clears it.
class AuswahlKanal final : public ListenSteuerung {
public:
    // 1 = one entry at most, 0 = several; every closing sets it back to 1.
    int CheckSingle = 1;

    void AddItem(const QString& eintrag) { hinzufuegen(eintrag); }
    void Clear() { leeren(); }
    int ListCount() const { return anzahl(); }
    QString List(int i) const { return eintrag(i); }
    bool Selected(int i) const;
    void setSelected(int i, bool gewaehlt);
    // The current entry, -1 = none.
    int ListIndex() const;
    void setListIndex(int i);

    int anzahl() const override;
    QString eintrag(int index) const override;
    QString text() const override { return QString(); }
    void setText(const QString&) override {}
    void leeren() override;
    void hinzufuegen(const QString& eintrag) override;
    void entfernen(int index) override;
    void alleSetzen(const QStringList& eintraege) override;

private:
    // Entries are appended unsorted and sorted once when the list is read:
    // 32000 values sort in one go, not by 32000 insertions.
    void ordnen() const;
    mutable QStringList m_eintraege;
    mutable std::vector<char> m_gewaehlt;
    mutable int m_index = -1;
    mutable bool m_ungeordnet = false;
};

// The zoom editor's channel: set before showing, read after.
struct ZoomKanal {
    QString Caption;
    QString Text;           // in and out; line breaks as CR LF
    int MaxLength = 1024;   // the most characters typing may bring the text to; plat::KeineGrenze: none
    int SelStart = 0;
    int SelLength = 0;
    QFont Font;
    QColor BackColor;
    int Abbruch = 0;        // out: 0 = taken ("&Ok", close box), 1 = cancelled
};

// The duplicate-name question's channel: the text it shows and the answer.
struct DoppeltKanal {
    QString Text;           // lines separated by CR LF
    int Abbruch = 1;        // out: 0 = "&Ja", anything else = no
};

class AuswahlDialog {
public:
    virtual ~AuswahlDialog() = default;
    // Shows the list modally; the choice is left in the channel.
    virtual void zeigen(AuswahlKanal& kanal) = 0;
};
class ZoomDialog {
public:
    virtual ~ZoomDialog() = default;
    virtual void zeigen(ZoomKanal& kanal) = 0;
};
class DoppeltDialog {
public:
    virtual ~DoppeltDialog() = default;
    virtual void zeigen(DoppeltKanal& kanal) = 0;
};

void setAuswahlDialog(AuswahlDialog* dialog);
void setZoomDialog(ZoomDialog* dialog);
void setDoppeltDialog(DoppeltDialog* dialog);

// The program-wide selection list and duplicate question.
AuswahlKanal& auswahlKanal();
DoppeltKanal& doppeltKanal();

// Shows the selection list modally. Without a window: as cancelled.
void AuswahlZeigen();
// Shows the zoom editor modally. Without a window: Abbruch = 1.
void ZoomTextZeigen(ZoomKanal& kanal);
// Shows the duplicate question modally. Without a window: Abbruch = 1.
void MsgDoppeltZeigen();
