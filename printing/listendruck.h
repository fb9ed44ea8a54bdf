#pragma once
// The list printing window: the user marks addresses of a copy of the main
// list and prints them through a layout mask page by page, prints the
// personal sheet of the current address, or writes the marked addresses to
// an extract file. The main window opens it modally and closes it after it
// has been hidden, so every opening starts afresh.
#include "platform/abbau.h"
#include "platform/dialogfenster.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KartenFenster;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QTabWidget;
class QTimer;
class TabSpaltenDelegate;
namespace Z {
class Druckjob;
}

class Listendruck : public plat::Dialog, public plat::Fenster {
    Q_OBJECT
public:
    explicit Listendruck(KartenFenster& hauptfenster);
    PLAT_FENSTER(Listendruck)

    // --- Controls ---
    QLabel* bezDrucker = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QComboBox* KombiName = nullptr;
    QPushButton* BefLöscheNamen = nullptr;
    QComboBox* KombiFilter = nullptr;
    QPushButton* BefLöscheFilter = nullptr;
    // "Ke&ine wählen", "A&lle wählen", "&Neuwahl".
    std::array<QPushButton*, 3> BefAuswahl{};
    QGroupBox* RahmenListe = nullptr;
    QListView* Liste = nullptr;
    QComboBox* ComboMasken = nullptr;
    QLineEdit* TxtÜberschrift = nullptr;
    QLineEdit* TDruckenRandLinks = nullptr;
    QCheckBox* ODruckenSeiteProAdr = nullptr;
    QCheckBox* ODruckenWaitForPage = nullptr;
    QPushButton* BefOk = nullptr;
    QPushButton* BefDruckereinrichtung = nullptr;
    QPushButton* Bef2Datei = nullptr;
    QPushButton* BefAbbruch = nullptr;
    QProgressBar* ProgressBar = nullptr;
    // Hidden: its font and text colour carry the print font of a run.
    QLineEdit* TextPrnFont = nullptr;
    QTimer* ZeitAutoPersBogen = nullptr;

    // Advanced with every heading line printed; 0 at each opening.
    std::int32_t SeitenZaehler = 0;
    // 1 once a page's confirmation was answered with Cancel.
    bool DruckAbgebrochen = false;

    // --- The rows and their marks ---
    int ListCount() const;
    QString Zeile(int i) const;
    bool Selected(int i) const;
    void setSelected(int i, bool an);
    int MarkierteAnzahl() const;
    // The marks of all rows at once (a look-up per row costs a walk through
    // the marked ranges).
    std::vector<bool> Markierungen() const;
    // The focus row, -1 for none; it has nothing to do with the marks.
    int ListIndex() const;
    void setListIndex(int i);

    // --- Opening, selection, closing ---
    void Form_Load();
    void Form_Unload();
    void BefAuswahl_Click(int Index);
    void DruckAuswahlAnzeigen();
    void BefLöscheNamen_Click();
    void BefLöscheFilter_Click();
    void ComboMasken_Click();
    void ODruckenSeiteProAdr_Click();
    void befAbbruch_Click();
    void BefDruckereinrichtung_Click();
    void bezDrucker_DblClick();

    // --- Printing, preview, personal sheet, extract ---
    void befOk_Click();
    void SeiteBeginnen();
    void Liste_DblClick();
    void ZeitAutoPersBogen_Timer();
    void Bef2Datei_Click();

    // Esc and the close box hide the window through "&Abbrechen".
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void oberflaecheAufbauen();
    void fortschritt(int i, int anzahl);
    void maskeWaehlen();
    // The print run's steps between the page starts.
    bool druckLauf(Z::Druckjob& job);

    KartenFenster& m_main;
    QStringListModel* m_zeilen = nullptr;
    TabSpaltenDelegate* m_delegate = nullptr;
    // The run's job while a print run goes on (the page start runs in it).
    Z::Druckjob* m_job = nullptr;
    // The run's left margin in centimetres, for every page it begins.
    double m_randCm = 0;
};

// The main window's commands: the list printing, and the personal sheet of
// the current address (the window prints it by itself on its timer).
void ListendruckZeigen(KartenFenster& hauptfenster);
void PersonenbogenZeigen(KartenFenster& hauptfenster);
