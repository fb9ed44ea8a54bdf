#pragma once
// The title screen, the start window of Ruradizo: the name, the version
// line, an emblem by the display's colours and a picture on holidays. Its
// first tick creates and shows the main window, its second one closes it.
#include "platform/abbau.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class Main;
namespace Z {
class FehlerMelder;
}
class QLabel;
class QTimer;

class Titel : public QWidget, public plat::Fenster {
    Q_OBJECT
public:
    explicit Titel(QWidget* parent = nullptr);
    PLAT_FENSTER(Titel)

    QTimer* Zeit = nullptr;
    QLabel* bezInfoDo = nullptr;
    QLabel* BezAutor = nullptr;
    std::array<QLabel*, 2> Emblem{};
    std::array<QLabel*, 8> ImageFeier{};
    QLabel* Anzeige = nullptr;

    // Ticks counted; the state the program was started in (0 normal,
    // 1 minimised, 2 maximised).
    float TitelZaehler = 0;
    int StartFensterStatus = 0;

    // Builds the window; runs both ticks at once when the wait is skipped.
    void Form_Load();
    void Form_Resize();
    void Zeit_Timer();

    // The main window once the first tick has created it.
    Main* hauptfenster() const { return m_main; }
    // True once the second tick has closed the title screen.
    bool geschlossen() const { return m_geschlossen; }

    // Tests: how the Ctrl key is read, how the main window is made, and how
    // the first tick's pause waits.
    static void setStrgAbfrage(std::function<int()> abfrage);
    static void setMainErzeugen(std::function<Main*()> erzeugen);
    static void setPause(std::function<void()> pause);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    // The version or statistics line, whole.
    void infoZeigen(const QString& text);
    void hauptfensterStarten(Z::FehlerMelder& melder);
    // The pictures and the drawn name, at the first showing.
    void bilderMalen();
    [[noreturn]] void ohneHauptfensterBeenden();
    QPixmap m_bild;
    bool m_gemalt = false;
    // The groove's line, -1 before the window is laid out.
    int m_rille = -1;
    Main* m_main = nullptr;
    bool m_geschlossen = false;
    bool m_erstesResize = true;
    Qt::WindowStates m_verlangt;
};

// Starts the program: the title screen is loaded and, unless it was passed
// over, shown. Returns it (it deletes itself when it closes).
Titel* TitelStarten();
