// The input help behind a double-click on a field editor (or Alt+Enter):
// towns, phone numbers, the bank name, e-mail proposals, the values the
// field has on other cards, text blocks for the remarks; and the remarks in
// the zoom editor.
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/eingabedialoge.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/plz.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/listen.h"
#include "common/programm.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/datum.h"
#include "platform/eingabegrenze.h"
#include "platform/runtime.h"
#include "platform/zeichenzahl.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextCursor>

namespace {

QString listenDatei(int feld)
{
    // The field number is padded to two digits: field 11 gives AppPfad() followed by \Liste11.txt.
    return AppPfad() + QStringLiteral("\\Liste") + QStringLiteral("%1").arg(feld, 2, 10, QLatin1Char('0')) +
           QStringLiteral(".txt");
}

// The value of field Index in a record line; false when the line has fewer
// fields.
bool satzWert(const QString& zeile, int index, QString* wert)
{
    // Skips index separators: with "A\tB\tC" and index 1, start lands on B, and the value runs to
    // the next separator or to the end of the line.
    qsizetype start = 0;
    for (int f = 0; f < index; ++f) {
        const qsizetype tab = zeile.indexOf(FeldTrenner, start);
        if (tab < 0)
            return false;
        start = tab + FeldTrenner.size();
    }
    const qsizetype ende = zeile.indexOf(FeldTrenner, start);
    *wert = zeile.mid(start, ende < 0 ? -1 : ende - start);
    return true;
}

// Whether the text in lower case is klein (a lower-case text), without
// making the lower-case copy of every entry of a long list: plain ASCII
// letters have a lower case of their own; other text is lowered whole.
bool kleinGleich(const QString& text, const QString& klein)
{
    // Compares the text character by character while it stays ASCII, lowering only A to Z; the
    // first character from 0x80 upward makes it lower the whole text instead. "Bonn" against
    // "bonn" matches directly, while "Köln" is lowered whole when it reaches ö.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return text.toLower() == klein;
        if (i >= klein.size())
            return false;
        const char16_t k = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        if (k != klein[i].unicode())
            return false;
    }
    // Equal only when klein has no characters left over.
    return n == klein.size();
}

} // namespace

void Main::AuswahlAusDatei(int Index)
{
    const QString datei = listenDatei(Index);
    // Without a list file for the field, the list stays as the caller left it.
    if (!DateiVorhanden(datei))
        return;
    AuswahlKanal& liste = auswahlKanal();
    for (const QString& zeile : TextDateiZeilen(datei))
        liste.AddItem(rt::RTrim(zeile));
}

void Main::AuswahlAusFeld(int Index)
{
    // The status text and the progress bar come up before the scan over every card; the repaint
    // paints the text before the loop starts.
    PanelSetzen(StatusPanel::Status, QStringLiteral("Suche Daten..."));
    StatusBar->repaint();
    ProgressBar->show();
    AuswahlKanal& liste = auswahlKanal();
    const QStringList& zeilen = Adressen->zeilen();
    const int n = int(zeilen.size());
    for (int i = 0; i < n; ++i) {
        Z::Ueberspringen([&] {
            FortschrittZufaellig(i, n);
            QString wert;
            // A card with fewer fields than Index adds nothing.
            if (satzWert(zeilen[i], Index, &wert))
                liste.AddItem(rt::Trim(wert));
        });
    }
    PanelSetzen(StatusPanel::Status, QStringLiteral("Bereit"));
    StatusBar->repaint();
    ProgressBar->hide();
}

void Main::Feld_DblClick(int Index)
{
    // A read-only card gets no input help.
    if (NurLesen != 0)
        return;
    // Each step runs through melder; when schritt returns false, the handler ends with the later
    // steps left undone.
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Einfügen aus der Liste aufgetreten."));
    AuswahlKanal& liste = auswahlKanal();

    // The town field is filled from the postcode in field 4, only when a postcode is there and the
    // town-from-postcode option is on; an empty result keeps the town as it stands.
    if (Index == 5) {
        if (FeldText(4).isEmpty() || !OrtAusPlzAn)
            return;
        QString ort;
        if (!melder.schritt([&] { ort = PlzOrtSuchen(FeldText(4), 1, FeldText(5)); }))
            return;
        if (!melder.schritt([&] {
                if (!ort.isEmpty())
                    FeldTextSetzen(5, ort);
            }))
            return;
        melder.schritt([&] { AdresseUebernehmen(0); });
        return;
    }

    // The four phone fields offer one another's values; after the showing, the current entry, if
    // there is one, replaces the clicked field.
    if (Index == 7 || Index == 8 || Index == 12 || Index == 13) {
        if (!melder.schritt([&] {
                for (int f : {7, 8, 12, 13})
                    liste.AddItem(FeldText(f));
                ListeNachbarDoppelteEntfernen(liste);
                plat::setMauszeiger(plat::vbDefault);
                AuswahlZeigen();
            }))
            return;
        if (!melder.schritt([&] {
                const int i = liste.ListIndex();
                if (i >= 0) {
                    FeldTextSetzen(Index, liste.List(i));
                    AdresseUebernehmen(0);
                }
            }))
            return;
        // Emptied afterwards so that the next input help starts from an empty list.
        melder.schritt([&] { liste.Clear(); });
        return;
    }

    // The bank name comes from the bank code in field 18; without a code nothing happens.
    if (Index == 19) {
        if (FeldText(18).isEmpty())
            return;
        if (!melder.schritt([&] { BankAusBlz(*this); }))
            return;
        melder.schritt([&] { AdresseUebernehmen(0); });
        return;
    }

    if (Index == 14) {
        melder.schritt([&] { Auswahl_eMail(Index); });
        return;
    }

    // Only these fields collect values: field 11 from its list file, the others from the same
    // field on every card.
    if (Index != 0 && Index != 6 && Index != 9 && Index != 10 && Index != 11 && Index != 21)
        return;

    QString gesammelt;
    const bool weiter = melder.schritt([&] {
        plat::setMauszeiger(plat::vbHourglass);
        // The remarks allow several text blocks to be chosen; the showing sets the switch back to
        // 1.
        if (Index == 11)
            liste.CheckSingle = 0;
        liste.Clear();
    }) && melder.schritt([&] {
        if (Index == 11)
            AuswahlAusDatei(Index);
        else
            AuswahlAusFeld(Index);
    }) && melder.schritt([&] { ListeNachbarDoppelteEntfernen(liste); }) && melder.schritt([&] {
        // The field's own value is the current entry when the list opens.
        if (liste.ListCount() > 0)
            liste.setListIndex(0);
        // Compared in lower case, so a field value of "bonn" marks the entry "Bonn"; with several
        // matches the last one wins, and with none the first entry stays current.
        const QString jetzt = rt::Trim(FeldText(Index)).toLower();
        for (int i = 0; i < liste.ListCount(); ++i)
            if (kleinGleich(liste.List(i), jetzt))
                liste.setListIndex(i);
    }) && melder.schritt([&] {
        plat::setMauszeiger(plat::vbDefault);
        AuswahlZeigen();
    }) && melder.schritt([&] {
        // Selected entries are taken in list order, each trimmed and followed by a blank: Bonn and
        // Köln give "Bonn Köln ".
        for (int i = 0; i < liste.ListCount(); ++i)
            if (liste.Selected(i))
                gesammelt += rt::Trim(liste.List(i)) + QLatin1Char(' ');
    });
    if (!weiter)
        return;
    // When nothing was chosen, because the list was cancelled or nothing was selected, the field
    // stays as it is and only the list is emptied.
    if (gesammelt.isEmpty()) {
        melder.schritt([&] { liste.Clear(); });
        return;
    }
    melder.schritt([&] {
        if (Index == 11) {
            // Leading blanks of the current remarks are dropped before the blocks are added behind
            // them.
            const QString alt = rt::LTrim(FeldText(11));
            // The blocks fill the remarks only as far as the card's line
            // of 1024 characters leaves room; the store dates the card.
            FeldTextSetzen(16, rt::datumText(plat::heute()));
            FeldTextSetzen(11, alt + plat::passendeEinfuegung(alt, int(alt.size()), 0, gesammelt, FeldGrenze(11)));
            // The caret goes to the end of the remarks, after the inserted blocks.
            QTextCursor c = FeldBemerkung()->textCursor();
            c.movePosition(QTextCursor::End);
            FeldBemerkung()->setTextCursor(c);
        } else {
            // Other fields are set to the joined choice, which still has its trailing blank, and
            // the caret goes to the end.
            FeldTextSetzen(Index, gesammelt);
            FeldZeile(Index)->setCursorPosition(int(FeldZeile(Index)->text().size()));
        }
    }) && melder.schritt([&] { AdresseUebernehmen(0); }) && melder.schritt([&] { liste.Clear(); });
}

void Main::Auswahl_eMail(int Index)
{
    AuswahlKanal& liste = auswahlKanal();
    Z::Ueberspringen([&] {
        liste.Clear();
        liste.CheckSingle = 1;
    });
    Z::Ueberspringen([&] { AuswahlAusDatei(14); });
    Z::Ueberspringen([&] {
        // Proposals built from fields 1 and 2 after rewriting: with n = "berg" and v = "anna" they
        // are berg, berganna, berg_anna, annaberg, anna.berg, anna_berg, aberg, a.berg.
        const QString n = SonderzeichenUmschreiben(FeldText(1));
        const QString v = SonderzeichenUmschreiben(FeldText(2));
        const QString v1 = plat::zeichenLinks(v, 1);
        for (const QString& vorschlag : {n, n + v, n + QStringLiteral("_") + v, v + n, v + QStringLiteral(".") + n,
                                         v + QStringLiteral("_") + n, v1 + n, v1 + QStringLiteral(".") + n})
            liste.AddItem(rt::Trim(vorschlag));
    });
    Z::Ueberspringen([&] {
        if (FeldText(7).isEmpty())
            return;
        // Only the digits of field 7 are kept: "0228 12-34" gives 02281234 and 02281234001.
        const QString ziffern = ZeichenFiltern(FeldText(7), QStringLiteral("0123456789"));
        liste.AddItem(rt::Trim(ziffern));
        liste.AddItem(rt::Trim(ziffern + QStringLiteral("001")));
    });
    Z::Ueberspringen([&] { ListeDoppelteEntfernen(liste); });
    Z::Ueberspringen([&] { AuswahlZeigen(); });
    QString gesammelt;
    Z::Ueberspringen([&] {
        // Selected entries are joined with no separator, last row first.
        for (int i = liste.ListCount() - 1; i >= 0; --i)
            if (liste.Selected(i))
                gesammelt += rt::Trim(liste.List(i));
    });
    Z::Ueberspringen([&] {
        if (gesammelt.isEmpty())
            return;
        // The choice is appended to what the field already holds.
        FeldTextSetzen(Index, FeldText(Index) + gesammelt);
        FeldZeile(Index)->setCursorPosition(int(FeldZeile(Index)->text().size()));
        AdresseUebernehmen(0);
    });
    // Emptied at the end so that no leftovers reach a later input help.
    Z::Ueberspringen([&] { liste.Clear(); });
}

void Main::bezZoom11_Click()
{
    plat::MehrzeilenFeld* bemerkung = FeldBemerkung();
    ZoomKanal k;
    k.Text = FeldText(11);
    k.MaxLength = FeldMaxLength(11);
    // Positions as the stored text counts them: a line break is two.
    const QString qt = bemerkung->text();
    const QTextCursor c = bemerkung->textCursor();
    // With "ab\ncd" and the caret after c (pos 4), one line break lies before it, so the stored
    // position is 5.
    auto alsSatz = [&](int pos) { return pos + int(qt.left(pos).count(QLatin1Char('\n'))); };
    k.SelStart = alsSatz(c.selectionStart());
    k.SelLength = alsSatz(c.selectionEnd()) - k.SelStart;
    k.Font = bemerkung->font();
    k.BackColor = bemerkung->palette().color(QPalette::Base);
    k.Caption = QStringLiteral("Zoom (Ruradizo Zusatz-Bemerkungen)");
    ZoomTextZeigen(k);
    // A read-only card is never changed, not even in the list.
    if (k.Abbruch == 0 && NurLesen == 0) {
        FeldTextSetzen(11, k.Text);
        AdresseUebernehmen(0);
    }
    // The focus goes back to the remarks whether the zoom was taken or cancelled.
    bemerkung->setFocus();
}
