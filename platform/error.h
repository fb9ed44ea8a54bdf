#pragma once
// The one failure type of the system: the old run-time's error number with
// its German text, and where the failure arose.
#include <QString>
#include <stdexcept>

namespace plat {

class RtError : public std::runtime_error {
public:
    RtError(int nummer, QString ort = QString(), QString text = QString());
    int nummer() const { return m_nummer; }
    const QString& text() const { return m_text; }
    const QString& ort() const { return m_ort; }

private:
    int m_nummer;
    QString m_text;
    QString m_ort;
};

// German text of an old run-time error number ("" for 0, a generic text for
// numbers without one of their own).
QString fehlerText(int nummer);

} // namespace plat
