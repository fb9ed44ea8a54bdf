/*
 * Plays the program's dialogs from a queue of answers: the queuing methods append one variant
 * each, and each dialog method hands its record of what was shown to naechste, which stores it and
 * takes the front answer if it has the expected alternative. BeiOffenerBox forwards every dialog
 * to a Skript and runs the test's step first for message boxes. The answers are consumed strictly
 * in the order they were queued, so a test must queue them in the order the program opens its
 * boxes.
 */
#include "support/skript.h"

#include "platform/printer.h"

#include <gtest/gtest.h>

namespace testing_rz {

void Skript::meldung(int antwort) { m_antworten.emplace_back(antwort); }
void Skript::eingabe(std::optional<QString> antwort) { m_antworten.emplace_back(std::move(antwort)); }
void Skript::farbe(std::optional<QColor> antwort) { m_antworten.emplace_back(antwort); }
void Skript::schrift(std::optional<QFont> antwort) { m_antworten.emplace_back(antwort); }
void Skript::datei(std::optional<QString> antwort)
{
    // The file answer is wrapped in a pair with an int so that its alternative differs from an
    // input box's plain optional string; an input box cannot take a queued file answer or the
    // other way round.
    m_antworten.emplace_back(std::pair<int, std::optional<QString>>(0, std::move(antwort)));
}

void Skript::druckerWahl(std::optional<QString> geraet)
{
    // A pair with a char, again only so that the alternative differs from the file answer's pair.
    m_antworten.emplace_back(std::pair<char, std::optional<QString>>('D', std::move(geraet)));
}

void Skript::schriftFarbe(std::optional<plat::SchriftWahl> antwort)
{
    m_antworten.emplace_back(std::move(antwort));
}

QStringList Skript::meldungen() const
{
    QStringList out;
    // Only message boxes; the other kinds are in gezeigt().
    for (const Gezeigt& g : m_gezeigt)
        if (g.art == QLatin1String("MsgBox"))
            out << g.text;
    return out;
}

void Skript::leeren()
{
    m_antworten.clear();
    m_gezeigt.clear();
}

template <class T>
std::optional<T> Skript::naechste(const Gezeigt& g)
{
    // Every box is recorded, expected or not, so gezeigt() shows it even when the test fails.
    m_gezeigt.push_back(g);
    // An answer of the wrong kind stays at the front of the queue; the failing box takes nothing
    // from it, so alleVerbraucht then reports it as left over.
    if (m_antworten.empty() || !std::holds_alternative<T>(m_antworten.front())) {
        ADD_FAILURE() << "Unexpected " << g.art.toStdString() << " \"" << g.text.toStdString()
                      << "\" (title \"" << g.titel.toStdString() << "\")";
        return std::nullopt;
    }
    T t = std::get<T>(m_antworten.front());
    m_antworten.pop_front();
    return t;
}

int Skript::messageBox(const QString& text, int stil, const QString& titel)
{
    // An unexpected box answers Cancel (or the only button), never blocks.
    return naechste<int>({QStringLiteral("MsgBox"), text, stil, titel}).value_or((stil & 7) == 0 ? 1 : 2);
}

std::optional<QString> Skript::inputBox(const QString& prompt, const QString& titel, const QString&)
{
    return naechste<std::optional<QString>>({QStringLiteral("InputBox"), prompt, 0, titel}).value_or(std::nullopt);
}

std::optional<QColor> Skript::colorDialog(const QColor&, const QString& titel)
{
    return naechste<std::optional<QColor>>({QStringLiteral("Farbe"), QString(), 0, titel}).value_or(std::nullopt);
}

std::optional<QFont> Skript::fontDialog(const QFont&, const QString& titel)
{
    return naechste<std::optional<QFont>>({QStringLiteral("Schrift"), QString(), 0, titel}).value_or(std::nullopt);
}

std::optional<QString> Skript::fileDialog(bool speichern, const QString& titel, const QString& ordner,
                                          const QString&)
{
    auto a = naechste<std::pair<int, std::optional<QString>>>(
        {QStringLiteral("Datei"), ordner, speichern ? 1 : 0, titel});
    return a ? a->second : std::nullopt;
}

bool Skript::printerDialog(plat::Drucker& drucker, const QString& titel)
{
    // The record's text is the printer's device name before the choice.
    auto a = naechste<std::pair<char, std::optional<QString>>>(
        {QStringLiteral("Drucker"), drucker.deviceName(), 0, titel});
    // No answer or a Cancel answer returns false and leaves the printer's device untouched.
    if (!a || !a->second)
        return false;
    drucker.setDeviceName(*a->second);
    return true;
}

std::optional<plat::SchriftWahl> Skript::fontColorDialog(const plat::SchriftWahl&, int minPunkte, int maxPunkte,
                                                         const QString& titel)
{
    return naechste<std::optional<plat::SchriftWahl>>(
               {QStringLiteral("SchriftFarbe"), QStringLiteral("%1..%2").arg(minPunkte).arg(maxPunkte), 0, titel})
        .value_or(std::nullopt);
}

int BeiOffenerBox::messageBox(const QString& text, int stil, const QString& titel)
{
    // The step runs before the script is asked, so what it does happens while the box is still
    // open from the program's point of view; an empty step is skipped.
    if (vorher)
        vorher();
    return m_skript.messageBox(text, stil, titel);
}

std::optional<QString> BeiOffenerBox::inputBox(const QString& prompt, const QString& titel, const QString& vorgabe)
{
    // Every other dialog goes straight to the script, without the step.
    return m_skript.inputBox(prompt, titel, vorgabe);
}

std::optional<QColor> BeiOffenerBox::colorDialog(const QColor& start, const QString& titel)
{
    return m_skript.colorDialog(start, titel);
}

std::optional<QFont> BeiOffenerBox::fontDialog(const QFont& start, const QString& titel)
{
    return m_skript.fontDialog(start, titel);
}

std::optional<QString> BeiOffenerBox::fileDialog(bool speichern, const QString& titel, const QString& ordner,
                                                 const QString& filter)
{
    return m_skript.fileDialog(speichern, titel, ordner, filter);
}

bool BeiOffenerBox::printerDialog(plat::Drucker& drucker, const QString& titel)
{
    return m_skript.printerDialog(drucker, titel);
}

std::optional<plat::SchriftWahl> BeiOffenerBox::fontColorDialog(const plat::SchriftWahl& start, int minPunkte,
                                                               int maxPunkte, const QString& titel)
{
    return m_skript.fontColorDialog(start, minPunkte, maxPunkte, titel);
}

} // namespace testing_rz
