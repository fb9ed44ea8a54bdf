#pragma once
// Typing into a window's box as a keyboard does, and the text the tests of
// the ANSI files type: what Windows-1252 holds and what it cannot.
#include "platform/eingabegrenze.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace testing_rz {

// Replaces the box's text by text, typed a character at a time (a
// character beyond 16 bits comes as one key's text).
inline void tippen(QWidget* kasten, const QString& text)
{
    if (auto* kombi = qobject_cast<QComboBox*>(kasten))
        kasten = kombi->lineEdit();
    if (auto* zeile = qobject_cast<QLineEdit*>(kasten))
        zeile->clear();
    else
        static_cast<plat::MehrzeilenFeld*>(kasten)->clear();
    for (const char32_t c : text.toUcs4()) {
        const QString zeichen = QString::fromUcs4(&c, 1);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QApplication::sendEvent(kasten, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QApplication::sendEvent(kasten, &los);
    }
}

inline QString kastenText(QWidget* kasten)
{
    if (auto* kombi = qobject_cast<QComboBox*>(kasten))
        return kombi->currentText();
    if (auto* zeile = qobject_cast<QLineEdit*>(kasten))
        return zeile->text();
    return static_cast<plat::MehrzeilenFeld*>(kasten)->text();
}

// The no-break space, the euro sign and the rest of Windows-1252 stay;
// Greek, an arrow and a character beyond 16 bits cannot.
inline const QString FREMD = QStringLiteral("A\u00a0B \u03a9\u20ac\u2013\u00f1\u2192\U0001D11E");
inline const QByteArray FREMD_GESPEICHERT("A\xa0" "B ?\x80\x96\xf1??");
inline const QString ANSI = QStringLiteral("A\u00a0B \u20ac\u2013\u00f1");
inline const QByteArray ANSI_GESPEICHERT("A\xa0" "B \x80\x96\xf1");
// The same for a box of eight characters.
inline const QString FREMD_KURZ = QStringLiteral("B\u03a9\u20ac\u2192\U0001D11E");
inline const QByteArray FREMD_KURZ_GESPEICHERT("B?\x80??");
inline const QString ANSI_KURZ = QStringLiteral("\u00a0\u20ac\u2013\u00f1");
inline const QByteArray ANSI_KURZ_GESPEICHERT("\xa0\x80\x96\xf1");

// What the user is told when FREMD is stored in datei.
inline QString fremdHinweis(const QString& datei)
{
    return QStringLiteral("Diese Zeichen kann ") + datei
           + QStringLiteral(" nicht speichern: \u00bb\u03a9\u00ab (U+03A9), \u00bb\u2192\u00ab (U+2192), "
                            "\u00bb\U0001D11E\u00ab (U+1D11E).\r\rSie werden als \u00bb?\u00ab gespeichert.");
}

} // namespace testing_rz
