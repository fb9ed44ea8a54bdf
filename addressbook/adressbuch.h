#pragma once
// The open address file as a document: its cards (the list model behind the
// main window's list), its path and description, whether it differs from
// the file on disk, the undo copy of the current card, and loading and
// saving. It knows nothing of a window: questions and reports stay with the
// window that shows it, which mirrors the unsaved flag from its signal.
//
// Every change of the cards marks the document unsaved by itself (the
// model's own signals), so no path that changes a card can forget it. Only
// loading and saving clear the flag.
#include "addressbook/adressdatei.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AdressListe;
namespace Z {
class FehlerMelder;
}

class Adressbuch : public QObject {
    Q_OBJECT
public:
    explicit Adressbuch(QObject* parent = nullptr);

    // The cards of the open file, in file order.
    AdressListe* Adressen() const { return m_adressen; }

    // True while the cards differ from the file on disk.
    bool Ungesichert() const { return m_ungesichert; }
    // For what changes the file but no card: the description, adding a file
    // that held no card, storing a card unchanged, a sort that keeps the
    // order, a save that did not get through.
    void alsUngesichertMarkieren() { ungesichertSetzen(true); }
    // What a load or a save does; tests stand for one with it.
    void alsGesichertMarkieren() { ungesichertSetzen(false); }

    // Full path of the open address file.
    const QString& AdressDateiPfad() const { return m_pfad; }
    // The files made from this file's data take its privacy.
    void AdressDateiPfadSetzen(const QString& pfad);
    // Its description line ("Ruradizo" when it has none).
    const QString& DateiBeschreibung() const { return m_beschreibung; }
    // A new description: the file then differs from the disk.
    void DateiBeschreiben(const QString& beschreibung);

    // The line the current card had when it became current.
    const QString& UndoZeile() const { return m_undoZeile; }
    void UndoZeileSetzen(const QString& zeile) { m_undoZeile = zeile; }

    // --- Loading, in two steps: the window decides between them whether
    // the run may write the file ---
    struct Gelesen {
        QByteArray daten;
        bool ganz = false;      // the file's bytes were read whole
        bool unlesbar = false;  // a file is there that could not be read at all
        // The work done ahead at start-up, when daten are exactly its bytes.
        std::optional<Adressdatei::Vorarbeit> vorarbeit;
    };
    // Forgets the cards and reads AdressDateiPfad, creating it first with
    // one empty card when it is missing. A file that is there but could not
    // be read gets the standard description; nothing of this run is then
    // written over it whole.
    Gelesen dateiLesen(Z::FehlerMelder& melder);
    struct Eingelesen {
        Adressdatei::Umwandlung umwandlung;
        bool voll = false;      // cards beyond the capacity stay in the file
        int uebrigAnzahl = 0;
    };
    // Puts the cards of the bytes read into the list: saved, unless the
    // file was written in UTF-8 and converted (the next save writes it as an
    // address file is written). utf8OhneMarke: the user agreed to convert
    // UTF-8 without the byte order mark.
    Eingelesen einlesen(Gelesen gelesen, const Adressdatei::Beobachter& beobachter = {}, bool utf8OhneMarke = false);

    // Adds the cards of another address file after the list, as many as
    // the capacity leaves room for; the file counts as changed even when it
    // held none. False when the file could not be read (reported).
    struct Hinzugefuegt {
        Adressdatei::Umwandlung umwandlung;
        bool voll = false;
    };
    // frageUtf8 decides, for a file that may be UTF-8 without the byte order
    // mark, whether it is converted (none: it is not).
    bool hinzufuegen(const QString& pfad, Z::FehlerMelder& melder, Hinzugefuegt& ergebnis,
                     const std::function<bool(const QByteArray&)>& frageUtf8 = {});

    // --- Saving ---
    // A document that may not be written: the run is read-only, or its file
    // must stay as it is. Its saves write nothing and return failure. Once
    // set it stays for the rest of the run, whatever file is opened.
    bool schreibgeschuetzt() const { return m_schreibgeschuetzt; }
    void schreibschutzSetzen() { m_schreibgeschuetzt = true; }
    // True when another run has written the file since this one read it.
    bool fremdGeaendert() const;
    // Writes the cards to ziel: the open file, or a file beside it when the
    // open one changed on disk (this document then works on that file).
    // The flag is cleared before the write, so a change made meanwhile is
    // kept for the next save, and set again when the write failed. True
    // when the complete new content is in place; false without a write and
    // without a report when the document is write-protected.
    bool speichern(const QString& ziel, Z::FehlerMelder& melder);
    // Writes the cards as a new file beside the open one, under a name free
    // at the moment of writing (no question, no backup); this document then
    // works on that file. Returns its path, "" when the write failed (the
    // cards stay unsaved) or the document is write-protected (nothing
    // written, nothing reported).
    QString speichernDaneben(Z::FehlerMelder& melder);
    // True once a save kept the complete old file as the backup, because
    // the file could not be read whole.
    bool alteDateiImBackup() const { return m_rest == Rest::ImBackup; }

signals:
    void ungesichertGeaendert(bool ungesichert);

private:
    void ungesichertSetzen(bool wert);
    void kartenGeaendert();
    // After a complete write of inhalt to ziel.
    void gespeichert(const QString& ziel, const QByteArray& inhalt);

    AdressListe* m_adressen = nullptr;
    bool m_ungesichert = false;
    // Set while a load fills the list: that is no change.
    bool m_laedt = false;
    bool m_schreibgeschuetzt = false;
    QString m_pfad;
    QString m_beschreibung;
    QString m_undoZeile;
    // What the open file's backup must keep.
    enum class Rest {
        Nichts,        // nothing special
        Behalten,      // the file could not be read whole: the next save
                       // keeps the complete old file as the backup
        ImBackup,      // that backup is made; no later save of this file
                       // touches it
    };
    Rest m_rest = Rest::Nichts;
    // The cards of the open file beyond the list's capacity, as the file
    // holds them: every save writes them back after the list. They are
    // m_uebrig from m_uebrigAb on, kept in the bytes the last load read or
    // the last save wrote, whose pages before them are given back: the rest
    // costs its own bytes once, and a save does not hold it twice.
    QByteArray m_uebrig;
    qsizetype m_uebrigAb = 0;
    QByteArrayView uebrig() const { return QByteArrayView(m_uebrig).sliced(m_uebrigAb); }
    // The bytes a save writes; the rest is kept in them from now on.
    QByteArray inhaltBauen();
    // After a save: the pages before the rest go back to the system.
    void restBehalten(QByteArray& inhalt);
    // The open file as this run last read or wrote it: a save never writes
    // silently over what another run saved meanwhile.
    Adressdatei::Stand m_stand;
    // The open file as the last check before a save saw it: the backup
    // copies the file only when it holds this or m_stand.
    mutable Adressdatei::Stand m_gesehen;
};
