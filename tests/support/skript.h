#pragma once
// Scripted message, input and common dialogs: the test queues the answers,
// the program's boxes take them in order, and the test reads back what was
// shown. A box the test did not expect fails the test and never blocks.
#include "platform/dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace testing_rz {

struct Gezeigt {
    QString art;   // "MsgBox", "InputBox", "Farbe", "Schrift", "Datei", "Drucker", "SchriftFarbe"
    QString text;  // message text or prompt
    int stil = 0;  // style number of a message box
    QString titel;
};

class Skript final : public plat::DialogProvider {
public:
    // Answers, taken in the order they are queued.
    void meldung(int antwort);                             // a message box
    void eingabe(std::optional<QString> antwort);          // an input box (nullopt = Cancel)
    void farbe(std::optional<QColor> antwort);
    void schrift(std::optional<QFont> antwort);
    void datei(std::optional<QString> antwort);
    // The printer setup: the device chosen, nullopt = Cancel.
    void druckerWahl(std::optional<QString> geraet);
    // The font dialog with colour; shown as text "min..max" of its limits.
    void schriftFarbe(std::optional<plat::SchriftWahl> antwort);

    const std::vector<Gezeigt>& gezeigt() const { return m_gezeigt; }
    // The message texts shown, in order.
    QStringList meldungen() const;
    bool alleVerbraucht() const { return m_antworten.empty(); }
    void leeren();

    int messageBox(const QString& text, int stil, const QString& titel) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& titel,
                                    const QString& vorgabe) override;
    std::optional<QColor> colorDialog(const QColor& start, const QString& titel) override;
    std::optional<QFont> fontDialog(const QFont& start, const QString& titel) override;
    std::optional<QString> fileDialog(bool speichern, const QString& titel, const QString& ordner,
                                      const QString& filter) override;
    bool printerDialog(plat::Drucker& drucker, const QString& titel) override;
    std::optional<plat::SchriftWahl> fontColorDialog(const plat::SchriftWahl& start, int minPunkte,
                                                     int maxPunkte, const QString& titel) override;

private:
    using Antwort = std::variant<int, std::optional<QString>, std::optional<QColor>,
                                 std::optional<QFont>, std::pair<int, std::optional<QString>>, std::pair<char, std::optional<QString>>,
                                 std::optional<plat::SchriftWahl>>;
    template <class T>
    std::optional<T> naechste(const Gezeigt& g);

    std::deque<Antwort> m_antworten;
    std::vector<Gezeigt> m_gezeigt;
};

// Every dialog goes to the script; before a message box takes its answer,
// the test's step runs (what happens while the box is open).
class BeiOffenerBox final : public plat::DialogProvider {
public:
    explicit BeiOffenerBox(Skript& skript) : m_skript(skript) {}
    std::function<void()> vorher;

    int messageBox(const QString& text, int stil, const QString& titel) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& titel,
                                    const QString& vorgabe) override;
    std::optional<QColor> colorDialog(const QColor& start, const QString& titel) override;
    std::optional<QFont> fontDialog(const QFont& start, const QString& titel) override;
    std::optional<QString> fileDialog(bool speichern, const QString& titel, const QString& ordner,
                                      const QString& filter) override;
    bool printerDialog(plat::Drucker& drucker, const QString& titel) override;
    std::optional<plat::SchriftWahl> fontColorDialog(const plat::SchriftWahl& start, int minPunkte,
                                                     int maxPunkte, const QString& titel) override;

private:
    Skript& m_skript;
};

} // namespace testing_rz
