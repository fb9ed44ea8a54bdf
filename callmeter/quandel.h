#pragma once
// The call-charge meter "Telefon-Gebühren": tariff zone, day type and time
// band, the minutes of a call (typed, computed or timed), the charge in DM,
// and seven cost registers with monthly summaries in ZezeRera.ini.
//
// One window per run, created at its first use. Closing it unloads it: the
// next use builds fresh controls and runs the loading again, while the
// meter's own remembered values (the coin threshold) stay for the whole run.
// A caller prepares it through its controls (txtSucheTZ, mnuHilfe,
// strgMessung, the window state) and shows it modally (the address book) or
// not (the stand-alone program).
#include "platform/abbau.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

class Quandel : public QDialog, public plat::Fenster {
    Q_OBJECT
public:
    // Builds the controls in their design state and runs the loading.
    explicit Quandel(QWidget* parent = nullptr);
    PLAT_FENSTER(Quandel)

    // --- Controls ---
    QMenuBar* Menue = nullptr;
    QToolBar* Toolbar = nullptr;
    QStatusBar* StatusBar = nullptr;
    QGroupBox* rahmenGebühren = nullptr;
    QGroupBox* RahmenDate = nullptr;
    QGroupBox* RahmenTime = nullptr;
    QGroupBox* Rahmen1 = nullptr;
    QLabel* bezGebInfo = nullptr;
    QLineEdit* txtPreis = nullptr;
    QLineEdit* txtZeit = nullptr;
    QCheckBox* strgMessung = nullptr;
    std::array<QRadioButton*, 2> optTag{};
    std::array<QRadioButton*, 6> optZeit{};
    std::array<QRadioButton*, 11> optZone{};
    QLabel* bezMemo10 = nullptr;
    QLineEdit* txtSucheTZ = nullptr;
    // The quick-add buttons 100 to 102 of registers 0 to 2.
    std::array<QToolButton*, 3> SymbolM{};
    QTimer* zeitDatum = nullptr;
    QTimer* ZeitMessung = nullptr;

    QMenu* mnuSuche = nullptr;
    QAction* mnuSucheTZ = nullptr;
    QAction* mnuEditTZ = nullptr;
    QAction* mnuEnde = nullptr;
    QMenu* mnuRegSavX = nullptr;
    QMenu* mnuSumReg = nullptr;
    // Register names that cannot take bookings, told once while the window is loaded.
    QSet<QString> m_namenGemeldet;
    std::array<QAction*, 7> mnuRegSav{};
    QMenu* mnuRegClsX = nullptr;
    std::array<QAction*, 7> mnuRegCls{};
    QAction* mnuRegMemo = nullptr;
    QMenu* mnuRegMon0 = nullptr;
    std::array<QAction*, 6> mnuRegMon{};
    QMenu* mnuRegMonZeit = nullptr;
    std::array<QAction*, 6> mnuRegMonZ{};
    QMenu* mnuHilfe = nullptr;
    QAction* mnuAnleitung = nullptr;
    QAction* mnuInfo = nullptr;

    // A status panel by its key ("Status", "Datum", "Zeit").
    QLabel* Panel(const QString& schluessel) const;
    // A toolbar button by its key ("Ende", "Suchen", "InfoGeld", "InfoZeit").
    QAction* ToolbarKnopf(const QString& schluessel) const;

    // --- Per-instance values ---
    QString KostDatei;
    float DMproTakt = 0.12f;
    // The tick count at which the stopwatch was ticked, and the minutes (as
    // milliseconds) the field held then.
    std::uint32_t MessStart = 0;
    double MessVorlauf = 0;

    // --- The life cycle ---
    void Form_Load();
    void Form_Paint();
    // The unload steps; false when the user keeps the window open.
    bool Form_Unload();
    void mnuEnde_Click();
    void mnuAnleitung_Click();
    void mnuInfo_Click();
    void mnuEditTZ_Click();
    void Toolbar_ButtonClick(const QString& schluessel);

    // --- Tariff zones and special prefixes ---
    QString TarifDatei() const;
    void TarifzoneSuchen(QString& nummer);
    void optZone_Click(int Index);
    void mnuSucheTZ_Click();

    // --- Day type and time band ---
    void TarifzeitSetzen(const QString& was);
    void optTag_Click(int Index);
    void optZeit_Click(int Index);

    // --- The charge ---
    void KostenBerechnen();
    void ZeitenEinfaerben();

    // --- Stopwatch and clock ---
    void strgMessung_Click();
    void ZeitMessung_Timer();
    void txtZeit_Change();
    void txtZeit_DblClick();
    void txtZeit_KeyPress(int KeyAscii);
    void zeitDatum_Timer();

    // --- Cost registers ---
    void RegisterAnzeigen();
    void mnuRegSav_Click(int Index);
    void SymbolM_Click(int Index);
    void mnuRegCls_Click(int Index);
    void mnuRegMemo_Click();
    void mnuRegMon_Click(int Index);
    void mnuRegMonZ_Click(int Index);
    void DatenKonvertieren();

    // The selected option of a group, -1 when none is.
    static int gewaehlt(const QRadioButton* const* optionen, int anzahl);

signals:
    // The window went away after its unload steps.
    void entladen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void reject() override;

private:
    void aufbauen();
    void menueAufbauen();
    void toolbarAufbauen();
    // Selects an option or clears it; the click handler runs on a change to
    // selected.
    static void waehlen(QRadioButton* option, bool an);
    bool m_paintGeplant = false;
    bool m_erstesTicken = true;
};

// The meter window of the run, loaded at its first use after an unload.
Quandel& QuandelFenster(QWidget* eltern = nullptr);
// True while one is loaded.
bool QuandelGeladen();
// Unloads it without the unload steps (the caller closes it after use).
void QuandelEntladen();

// The amount at which the coin sound last played; it lives for the whole run.
extern float LetzteMuenze;