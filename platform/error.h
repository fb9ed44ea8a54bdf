#pragma once
// The one failure type of the system: the old run-time's error number with
// its German text, and where the failure arose.
#include <QString>
#include <stdexcept>

namespace plat {

class RtError : public std::runtime_error {
public:
    // What the failing step was doing, where the number alone does not tell
    // (a denied permission on reading wants another tip than on writing; a
    // printer that is not set up, another than one that is off or one that
    // refuses jobs).
    enum class Zugriff { Sonst, Lesen, Ordner, Einrichtung, Annahme };

    RtError(int nummer, QString ort = QString(), QString text = QString(), Zugriff zugriff = Zugriff::Sonst);
    int nummer() const { return m_nummer; }
    const QString& text() const { return m_text; }
    const QString& ort() const { return m_ort; }
    Zugriff zugriff() const { return m_zugriff; }

private:
    int m_nummer;
    Zugriff m_zugriff;
    QString m_text;
    QString m_ort;
};

// German text of an old run-time error number ("" for 0, a generic text for
// numbers without one of their own).
QString fehlerText(int nummer);

} // namespace plat
