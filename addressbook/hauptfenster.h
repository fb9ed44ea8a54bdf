#pragma once
// The main window of Ruradizo: the field editors of the current card, the
// address list of every card of the open file, the card commands and the
// status panels. The window exists for the whole run.
#include "addressbook/adressdatei.h"
#include "addressbook/adresse.h"
#include "addressbook/kartenfenster.h"
#include "platform/abbau.h"
#include "platform/error.h"
#include "platform/zeichentakt.h"

#include <QByteArray>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QStringList>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>

class AdressListe;
namespace Z {
class FehlerMelder;
}
class Adressbuch;
class AdressListeAnsicht;
class TabSpaltenDelegate;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
namespace Adressdatei {
struct Umwandlung;
}
namespace plat {
class MehrzeilenFeld;
}

// The address file a start opens: "Datei=" of the command line names one
// in the program folder, else ruradizo.dat there. fehlt holds the named
// file's name when it is not there (the start then opens the standard file).
struct StartDateiWahl {
    QString pfad;
    QString fehlt;
};
StartDateiWahl StartDatei();

// The fields as the editors give them back when a card is shown in them.
AdressFelder WieInDenFeldern(AdressFelder felder);

class Main : public QMainWindow, public KartenFenster, public plat::Fenster {
    Q_OBJECT
public:
    explicit Main(QWidget* parent = nullptr);
    PLAT_FENSTER(Main)

    // --- Menus and commands, filled in by the rows of the command table;
    // a test finds each of them by name (Befehl) as well ---
    QMenu* PulDatei = nullptr;
    QMenu* PulBearbeiten = nullptr;
    QMenu* mnuWeiteres = nullptr;
    QAction* mnuUndo = nullptr;
    QMenu* mnuAdrImport = nullptr;
    QAction* mnuAdrImpDINFO3 = nullptr;
    QAction* mnuAdrImpDINFO97 = nullptr;
    QAction* mnuImpZA = nullptr;
    QAction* mnuPlzSuche = nullptr;
    QMenu* mnuIndex = nullptr;

    // --- Field editors ---
    // The text of an editor, line breaks as CR LF.
    QString FeldText(int i) const override;
    // Puts a text into an editor as it is: no length limit cuts it.
    void FeldTextSetzen(int i, const QString& text) override;
    // What typing and pasting may bring a field to (a line break counts
    // two): its design limit; for the remarks never more than the card's
    // line of 1024 characters leaves beside the other fields as the next
    // store writes them (field 16 with the date). Worked out at each change
    // from the card being edited.
    int FeldGrenze(int i) const;
    // The limit the zoom editor takes: FeldGrenze, but never less than the
    // field holds.
    int FeldMaxLength(int i) const;
    AdressFelder FelderLesen() const override;
    QString FeldName(int i) const override;
    bool FeldEinzeilig(int i) const override { return i != 11; }
    QString FeldSchrift(int i) const override;
    void FeldSchriftSetzen(int i, const QString& schriftText, const QString& auswahl) override;
    bool FeldSchriftWaehlen(int i, int maxPunkte, int minPunkte) override;
    std::int32_t FeldHintergrund(int i) const override;
    void FeldHintergrundSetzen(int i, std::int32_t farbe) override;

    // --- The address list ---
    int ListCount() const override;
    // The selected card, -1 for none.
    int ListIndex() const override;
    // Selects a card (-1: none) and runs the selection handling.
    void ListIndexSetzen(int i) override;
    // The selected line, "" when none is selected.
    QString GewaehlteZeile() const override;
    std::vector<int> ListenTabs() const override;
    // Sets the list's tab stops, which show the fields as columns.
    void ListeTabsSetzen();

    // --- Showing and storing the current card ---
    void AdresseAnzeigen();
    void AdresseUebernehmen(int ohneDatum) override;

    // --- The open address book and the window's services ---
    QWidget* Fenster() override { return this; }
    Adressbuch& Buch() override { return *m_buch; }
    const Adressbuch& Buch() const override { return *m_buch; }
    QIcon KnopfBild(const QString& schluessel) const override;
    void LeerlaufUhrAnhalten() override;
    void LeerlaufUhrStarten() override;

    // --- Handlers ---
    void Liste_Click();
    void Liste_DblClick();
    void PulEinfügen_Click();
    void PulKopieren_Click();
    void PulAusschneiden_Click();
    void mnuUndo_Click();
    void PulBearbeiten_Click();
    void mnuIndexSetNew_Click();

    // --- The address file (hauptfenster_datei.cpp) ---
    QAction* PulAnlegen = nullptr;
    QAction* PulÖffnen = nullptr;
    QAction* mnuDateiHinzufügen = nullptr;
    QAction* PulSichern = nullptr;
    QAction* mnuDateiBeschreiben = nullptr;
    // Loads the book's AdressDateiPfad into the list; saves the list when it
    // is unsaved.
    void DateiLaden();
    void DateiSpeichern();
    // Saves the cards beside the open file without a question (for a save
    // that nobody can answer, or the answer "Ja"): under the first name free
    // at that moment, and tells where they went. False when the write
    // failed (reported through the melder; the cards stay unsaved).
    bool danebenSpeichern(Z::FehlerMelder& melder, bool schreibfehler = false);
    // The selected card per user and file, in the shared settings file.
    void PositionLaden();
    void PositionSichern();
    void PulAnlegen_Click();
    void PulÖffnen_Click();
    void mnuDateiHinzufügen_Click();
    void PulSichern_Click();
    void mnuDateiBeschreiben_Click();

    // --- Field editing, input help, post codes (feldeingabe.cpp,
    // eingabehilfe.cpp, plz.cpp) ---
    // Key codes and the Shift bits (1 Shift, 2 Ctrl, 4 Alt) as the handlers
    // have always taken them; a code or character set to 0 swallows the key.
    void Feld_Change(int Index);
    void Feld_GotFocus(int Index);
    void Feld_KeyDown(int Index, int& KeyCode, int Shift);
    void Feld_KeyPress(int Index, int& KeyAscii);
    void Feld_KeyUp(int Index, int KeyCode, int Shift);
    void Feld_LostFocus(int Index);
    void Feld_DblClick(int Index);
    void bezZoom11_Click();
    void Auswahl_eMail(int Index);
    void mnuPLZvonEingaben_Click();
    // Moves the progress bar to line i of n on about one line in ten.
    void FortschrittZufaellig(int i, int n);
    // Sets the progress bar's value.
    void FortschrittSetzen(int wert);
    // When FortschrittSetzen draws the progress bar at once.
    plat::ZeichenTakt m_fortschrittTakt;

    // --- Search and sorting (suche.cpp, sortieren.cpp) ---
    QAction* PulSuchen = nullptr;
    QMenu* PulSort = nullptr;
    // By key field; only the fields the menu offers have an item.
    std::array<QAction*, AnzahlFelder> mnuSort{};
    void TxtSuche_Change();
    void zeitSuche_Timer();
    void TxtSuche_KeyPress(int& KeyAscii);
    void TxtSuche_DblClick();
    void TxtSuche_GotFocus();
    void PulSuchen_Click();
    // Finds the next card whose line holds every word of the search box.
    void AdresseSuchen();
    void mnuSort_Click(int Index);

    // --- Life cycle (hauptfenster_start.cpp) ---
    QAction* PulEnde = nullptr;    // "Speichern und Be&enden", F12
    QAction* PulAbbruch = nullptr; // "Bee&nden"
    // A toolbar button by its key ("Ende", "Speichern", ...), nullptr when
    // there is none of that key.
    QAction* ToolbarKnopf(const QString& schluessel) const;
    // The start-up: guards, program-wide values, read-only locking, the
    // address file of the command line, loading, the window's settings. A
    // failing step ends it and reaches the caller.
    void Form_Load();
    // The work of the first paint; runs queued right after the first show.
    void Form_Paint();
    // Any request to close the window: save and end, or (read-only) end.
    void Form_QueryUnload();
    // The same request from outside (a signal, the session's end), when
    // nobody may be there to answer a question.
    void endeVonAussen();
    // True once the start-up has run through (or the window is shown).
    bool gestartet() const { return m_gestartet; }
    void pulEnde_Click();
    void PulAbbruch_Click();
    void ZeitTimeOut_Timer();
    // Clicks the toolbar button of that key.
    void Toolbar_ButtonClick(const QString& schluessel);

    // --- Settings and layout (hauptfenster_optionen.cpp) ---
    void OptionenAnwenden();
    void OptionenSichern();
    void Form_Resize();
    // The current card to the exchange files (austausch.cpp).
    void AdresseAusgeben();

    // --- Commands (hauptfenster_befehle.cpp) ---
    // The items of "&Zusätzliche Programme".
    std::array<QAction*, 4> mnuPrg{};
    // A menu item or submenu by its name, nullptr when there is none.
    QAction* Befehl(const QString& name) const;
    // What some commands need beyond their window and a run that may write,
    // and whether they stand in their menu, as last seen when their menu
    // opened (or at the start); until then it counts as there.
    struct Befehlslage {
        // The selected line differs from its undo copy.
        bool zeileGeaendert = true;
        bool zwischenablageText = true;
        // The outside post-code program exists.
        bool plzProgramm = true;
        // The D-Info version of the settings is 3.0 (missing counts so), 97.
        bool dinfo3 = true;
        bool dinfo97 = true;
        // The letter's templates (vorlagen.ini) were there at the start.
        bool briefVorlagen = true;
        // The family's programs that were found.
        std::array<bool, 4> familienProgramm{true, true, true, true};
    };
    void mnuWeiteres_Click();
    void mnuPrg_Click(int index);
    // The commands that do more than open their window: the window is the
    // one their row names, opened where the handler runs it.
    using FensterAufruf = std::function<void()>;
    void mnuSetup_Click(const FensterAufruf& fenster);
    void mnuPrnPersBogen_Click(const FensterAufruf& fenster);
    void mnuAdrImpListe_Click(const FensterAufruf& fenster);
    void mnuBrfAnWord_Click(const FensterAufruf& fenster);
    void PulAnleitung_Click();
    void PulDruckEinrichten_Click();
    void PulWerbung_Click();
    void mnuWebStart_Click();
    void PulZFax_Click();
    void mnuURLHomePage_Click();
    void mnuURLUpdate_Click();

private:
    // --- Controls (named as everywhere in the program; objectName alike, so
    // that a test finds each by its name). Other windows reach what they
    // need of them through KartenFenster. ---
    // Field editors 0..23: single-line, except 11 (several lines).
    std::array<QWidget*, AnzahlFelder> Feld{};
    std::array<QLabel*, AnzahlFelder> Bezeichnung1{};
    // Only element 20 exists: the age from the birthday.
    std::array<QLabel*, AnzahlFelder> bezInfo2{};
    QLabel* bezZeit1 = nullptr;
    QLabel* bezZeit2 = nullptr;
    QPushButton* bezZoom11 = nullptr;
    QGroupBox* RahmenAnschrift = nullptr;
    QGroupBox* Rahmen1 = nullptr; // "Ruf"
    QGroupBox* Rahmen4 = nullptr; // "Bemerkungen"
    QGroupBox* RahmenBank = nullptr;
    QGroupBox* RahmenSonstiges = nullptr;
    QGroupBox* RahmenSuche = nullptr;
    QLineEdit* TxtSuche = nullptr;
    AdressListeAnsicht* Liste = nullptr;
    // The address list itself: the record lines behind Liste, which the
    // open address book holds.
    AdressListe* Adressen = nullptr;
    TabSpaltenDelegate* ListeDelegate = nullptr;
    QStatusBar* StatusBar = nullptr;
    QProgressBar* ProgressBar = nullptr;

    QLineEdit* FeldZeile(int i) const; // nullptr for field 11
    plat::MehrzeilenFeld* FeldBemerkung() const; // field 11
    QTimer* zeitSuche = nullptr;
    QToolBar* Toolbar = nullptr;
    QTimer* ZeitTimeOut = nullptr;
    // The hidden labels that carry the fonts of list printing.
    QLabel* BezListeStd = nullptr;
    QLabel* BezListeKom = nullptr;

    friend class FeldFilter;
    void feldEingabeEinrichten();
    void nachbarFeld(bool vorwaerts);
    void AuswahlAusDatei(int Index);
    void AuswahlAusFeld(int Index);
    // The town that leaving the post code filled in, and where its district
    // begins (1-based; 0 = none), for the town field's focus.
    std::pair<QString, int> m_ortTeil;

    void sucheEinrichten();
    // One run of the search; false when the window went away meanwhile.
    bool sucheLauf();
    // Set while a search runs; searches asked for meanwhile wait their turn.
    bool m_sucheLaeuft = false;
    int m_sucheWartend = 0;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    // The birthday editor's width: its design width, or what a date needs
    // in the editor's present font.
    void geburtstagBreiteSetzen();
    void lebenslaufAufbauen();
    // The menus and the toolbar, from the one table of commands.
    void befehleAufbauen();
    // Enables and disables every command by the one rule: a read-only run,
    // the windows installed, and the state last seen (m_lage). Runs where
    // any of these changes.
    void befehleAbgleichen();
    Befehlslage m_lage;
    // Locks the document against saving, the commands that change the file,
    // and the editors.
    void nurLesenSperren();
    // A file that is there but cannot be read: the rest of the run writes
    // nothing, so that file stays as it is.
    void nurLesenWegenDatei();
    int m_erstesZeichnen = 0;
    // Minutes; 0 until a non-zero TimeOut has been read.
    float m_zeitLimit = 0;
    // False while the start-up runs: its clock tick never ends the program.
    bool m_gestartet = false;
    std::map<QString, QAction*> m_knoepfe;

    void titelSetzen();
    // The open address file: its cards, path, description and state.
    Adressbuch* m_buch = nullptr;
    // Set while a save runs that nobody can be asked about (the idle
    // time-out, a signal, the session's end).
    bool m_niemandFragen = false;
    // Nobody answers this save's questions: the flag above, or an end
    // request from outside that came while one of its boxes was open.
    bool niemandZuFragen() const;
    // Saves under way (a save's box runs a loop in which events come).
    int m_speichertGerade = 0;
    // True while save-and-end runs.
    bool m_endeLaeuft = false;
    // An end request from outside came while a save was under way (or the
    // report below was open): the run ends once that is through.
    bool m_endeNachSpeichern = false;
    // The failure of a save at an end from outside that could go neither
    // into the file nor beside it, and its report's text: nobody saw it
    // then, and the run stays with its cards. Shown from the event loop
    // right after (endeOhneSpeichernMelden), so that the user can make
    // room and save.
    struct UngesehenerBericht {
        plat::RtError fehler;
        QString text;
    };
    std::optional<UngesehenerBericht> m_ungesehen;
    bool m_ungesehenOffen = false;
    void endeOhneSpeichernMelden();
    // Where the save goes when the file changed on disk since this run read
    // it: the file itself, a name beside it, or nowhere (not now).
    enum class SpeicherZiel { Datei, Daneben, Nicht };
    SpeicherZiel zielBeiFremderAenderung();
    // Tells the user what a killed save had left and was put right.
    void abgebrochenesSpeichernMelden(const QString& hinweis);
    // The cards went to a file beside the open one (alt): this run goes on
    // with that file, and the user learns it now or at the next start.
    // schreibfehler: the file itself could not be written, nobody was there
    // to answer the report.
    void danebenGespeichert(const QString& alt, const QString& ziel, bool schreibfehler = false);
    // The note of a save at the end of an earlier run that went beside the
    // file; shown once.
    void danebenGespeichertMelden();

    void oberflaecheAufbauen();
    void statusleisteAufbauen();
    void neueKarteAnhaengen(const QString& zeile);
    // The capacity message ("Kein Platz mehr ..." and the given line) when the
    // list is full; true then.
    bool listeVoll(const QString& folge);
    // Tells the user which characters the address file (Windows-1252) could
    // not hold as they were, and which fields would not read back as given,
    // after what the caller has to say first; nothing when there is none.
    void fremdeZeichenMelden(const plat::AnsiText& ansi, const QString& vorweg = QString(),
                             const QList<int>& anders = {});
    // Tells the user that the address file at pfad, written in UTF-8, was
    // converted while it was read (geoeffnet: it is the open file, which the
    // next save writes); nothing for a file of our own.
    void umwandlungMelden(const QString& pfad, const Adressdatei::Umwandlung& umwandlung, bool geoeffnet);
    void alterAnzeigen();
    // Tells (sound and status line) that the limit of field i refused or
    // cut what the user typed or pasted.
    void grenzeMelden(int i, const QString& gewollt, const QString& behalten);
    QString m_grenzHinweis;
    // Changes the list with the selection handling held back (the caller
    // selects afterwards); a failure of the change releases it too.
    template <class Aenderung>
    void listeAendern(Aenderung&& aenderung)
    {
        const QScopedValueRollback sperre(m_auswahlSperre, true);
        aenderung();
    }

    // The panels of the status bar, in their order there (objectName
    // "Panel_" and the key of each: "Panel_Status", ..., "Panel_Zeit").
    enum class StatusPanel { Status, Position, Index, Unsaved, Datum, Zeit, Anzahl };
    void PanelSetzen(StatusPanel panel, const QString& text);
    std::array<QLabel*, size_t(StatusPanel::Anzahl)> m_panels{};
    // Set while the program changes the list or its selection itself, so
    // that the selection handling runs once, when the change is complete.
    bool m_auswahlSperre = false;
};
