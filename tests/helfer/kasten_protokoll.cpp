// Linked into the copy of the address book that writes where the focus goes:
// with KASTEN_LOG set, every change of a multi-line box that has the focus
// is written to that file as one line:
//     <window title> TAB <class:object name> TAB <the box's text as the
//     windows read it, UTF-16 in hex>
// A box that is no plat::MehrzeilenFeld has no such reading: "-" stands
// for its text.
#include "platform/eingabegrenze.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

void schreiben(const QString& pfad, QWidget* box, const QByteArray& text)
{
    QFile f(pfad);
    if (f.open(QIODevice::Append))
        f.write(box->window()->windowTitle().toUtf8() + '\t' + box->metaObject()->className() + ':'
                + box->objectName().toUtf8() + '\t' + text + '\n');
}

void protokollieren()
{
    const QString pfad = qEnvironmentVariable("KASTEN_LOG");
    if (pfad.isEmpty())
        return;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [pfad](QWidget*, QWidget* neu) {
        if (!neu || neu->property("kastenProtokoll").toBool())
            return;
        if (auto* feld = qobject_cast<plat::MehrzeilenFeld*>(neu)) {
            feld->setProperty("kastenProtokoll", true);
            QObject::connect(feld, &QPlainTextEdit::textChanged, feld, [pfad, feld] {
                const QString t = feld->text();
                schreiben(pfad, feld, QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2).toHex());
            });
        } else if (qobject_cast<QPlainTextEdit*>(neu) || qobject_cast<QTextEdit*>(neu)) {
            neu->setProperty("kastenProtokoll", true);
            schreiben(pfad, neu, "-");
        }
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(protokollieren)
