/*
 * Maps the old run-time's error numbers to their German texts and builds RtError, whose what()
 * message joins the number, the text and the place. The constructor falls back to fehlerText
 * whenever it is given an empty text, so a thrown error always carries some text.
 */
#include "platform/error.h"

#include <QHash>

namespace plat {

QString fehlerText(int nummer)
{
    // Built once, on the first call, as a function-local static. Numbers without an entry get the
    // generic text below.
    static const QHash<int, QString> texte = {
        {3, QStringLiteral("Return ohne GoSub")},
        {5, QStringLiteral("Unzulässiger Prozeduraufruf oder ungültiges Argument")},
        {6, QStringLiteral("Überlauf")},
        {7, QStringLiteral("Nicht genügend Speicher")},
        {9, QStringLiteral("Index außerhalb des gültigen Bereichs")},
        {11, QStringLiteral("Division durch Null")},
        {13, QStringLiteral("Typen unverträglich")},
        {28, QStringLiteral("Nicht genügend Stapelspeicher")},
        {52, QStringLiteral("Dateiname oder -nummer falsch")},
        {53, QStringLiteral("Datei nicht gefunden")},
        {54, QStringLiteral("Dateimodus falsch")},
        {55, QStringLiteral("Datei bereits geöffnet")},
        {57, QStringLiteral("Fehler beim Lesen von/Schreiben auf Gerät")},
        {58, QStringLiteral("Datei existiert bereits")},
        {61, QStringLiteral("Datenträger voll")},
        {62, QStringLiteral("Einlesen hinter Dateiende")},
        {63, QStringLiteral("Falsche Datensatznummer")},
        {64, QStringLiteral("Dateiname falsch")},
        {67, QStringLiteral("Zu viele Dateien")},
        {68, QStringLiteral("Gerät nicht verfügbar")},
        {70, QStringLiteral("Zugriff verweigert")},
        {71, QStringLiteral("Datenträger nicht bereit")},
        {74, QStringLiteral("Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich")},
        {75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei")},
        {76, QStringLiteral("Pfad nicht gefunden")},
        {91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt")},
        {94, QStringLiteral("Unzulässige Verwendung von Null")},
        {380, QStringLiteral("Unzulässiger Eigenschaftswert")},
        {381, QStringLiteral("Unzulässiger Index für Eigenschaftenfeld")},
        {482, QStringLiteral("Druckerfehler")},
        {8005, QStringLiteral("Anschluss bereits geöffnet")},
        {8002, QStringLiteral("Ungültige Anschlussnummer")},
        {8012, QStringLiteral("Anschluss nicht geöffnet")},
    };
    // 0 means no error, so it gives an empty text rather than the generic one.
    if (nummer == 0)
        return QString();
    const auto it = texte.constFind(nummer);
    return it != texte.constEnd() ? *it : QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
}

// The message handed to std::runtime_error. For number 53 with an empty place it reads "Fehler 53:
// Datei nicht gefunden". A place is added in parentheses only when it is not empty.
static std::string beschreibung(int nummer, const QString& ort, const QString& text)
{
    QString s = QStringLiteral("Fehler %1: %2").arg(nummer).arg(text);
    if (!ort.isEmpty())
        s += QStringLiteral(" (") + ort + QLatin1Char(')');
    return s.toStdString();
}

// The empty-text fallback is worked out twice: once for the base's message, which is built before
// any member exists, and once for m_text. This way what() and text() agree. The base reads ort
// before m_ort moves it.
RtError::RtError(int nummer, QString ort, QString text, Zugriff zugriff)
    : std::runtime_error(beschreibung(nummer, ort, text.isEmpty() ? fehlerText(nummer) : text))
    , m_nummer(nummer)
    , m_zugriff(zugriff)
    , m_text(text.isEmpty() ? fehlerText(nummer) : std::move(text))
    , m_ort(std::move(ort))
{
}

} // namespace plat
