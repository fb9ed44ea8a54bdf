#include "platform/anwendung.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fensterrahmen.h"
#include "platform/dateien/dateien.h"
#include "platform/terminate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <QTimer>

#include <csignal>
#include <malloc.h>

namespace plat {

namespace {

std::function<void(const std::exception_ptr&)>& melder()
{
    static std::function<void(const std::exception_ptr&)> f;
    return f;
}

// True while a failure is being reported: the report's own loop delivers
// further events (a timer that fails at every tick), whose failures are
// dropped instead of stacking one report on the other.
bool g_meldetGerade = false;

void melden(const std::exception_ptr& fehler)
{
    if (g_meldetGerade) {
        try {
            std::rethrow_exception(fehler);
        } catch (const std::exception& e) {
            qWarning("Fehler während einer Fehlermeldung übergangen: %s", e.what());
        }
        return;
    }
    const QScopedValueRollback meldet(g_meldetGerade, true);
    try {
        if (melder()) {
            melder()(fehler);
        } else {
            try {
                std::rethrow_exception(fehler);
            } catch (const std::exception& e) {
                MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly | vbExclamation);
            }
        }
    } catch (const std::exception& e) {
        qWarning("Fehler beim Melden eines Fehlers: %s", e.what());
    }
}

} // namespace

Anwendung::Anwendung(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // A write beyond the file-size limit (ulimit -f) must fail with its
    // error, to be reported with the cards still in the list, instead of
    // ending the process by the signal's default.
    struct sigaction ignorieren = {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    ::sigaction(SIGXFSZ, &ignorieren, nullptr);
    // Blocks of a megabyte and more (the whole list's lower-case texts, the
    // sort keys) are mapped on their own and go back to the system when
    // freed; glibc's moving threshold would soon keep them in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Every window of the program opens, and comes back from maximised,
    // wholly on the screen.
    fensterImSchirmHalten(this);
    // What the file code took back of a save that was killed is told where
    // the user is (a window of the program may tell it its own way).
    setZuruecknahmeMelder(&zuruecknahmeMelden);
}

void zuruecknahmeMelden(const QString& hinweis)
{
    if (niemandDa()) {
        qWarning("%s", qPrintable(programmTitel() + QStringLiteral(": ") + hinweis));
        return;
    }
    MsgBox(hinweis, vbOKOnly + vbExclamation, programmTitel() + QStringLiteral(" meldet abgebrochenes Speichern"));
}

namespace {

// Alt with a character is an access key. One that no control took types
// nothing into a text field: "Müller" and Alt+Q stays "Müller". The key
// still goes its way (filters that open a menu by it) without its text.
// Ctrl+Alt is left alone, as it is AltGr on some keyboards.
bool altInTextfeld(QObject* empfaenger, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::KeyPress || !empfaenger->isWidgetType())
        return false;
    const auto* taste = static_cast<const QKeyEvent*>(ereignis);
    const Qt::KeyboardModifiers mod = taste->modifiers();
    if (!(mod & Qt::AltModifier) || (mod & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString text = taste->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // The widgets that take typed text are those that take text from an
    // input method: line, text and spin box editors.
    return static_cast<const QWidget*>(empfaenger)->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    std::exception_ptr fehler;
    try {
        if (altInTextfeld(empfaenger, ereignis)) {
            const auto* k = static_cast<const QKeyEvent*>(ereignis);
            QKeyEvent ohneText(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                               k->nativeModifiers(), QString(), k->isAutoRepeat(), k->count(), k->device());
            ohneText.setAccepted(false);
            const bool ergebnis = QApplication::notify(empfaenger, &ohneText);
            ereignis->setAccepted(ohneText.isAccepted());
            return ergebnis;
        }
        return QApplication::notify(empfaenger, ereignis);
    } catch (const RtError&) {
        fehler = std::current_exception();
    } catch (const std::exception&) {
        fehler = std::current_exception();
    }
    // The ending of the program (ProgrammBeendet) is no failure: it passes.
    if (ereignis->type() == QEvent::Paint || ereignis->type() == QEvent::UpdateRequest)
        // No dialog inside a paint: the report comes right after it.
        QTimer::singleShot(0, this, [fehler] { melden(fehler); });
    else
        melden(fehler);
    return false;
}

void setEreignisFehlerMelder(std::function<void(const std::exception_ptr&)> f)
{
    melder() = std::move(f);
}

} // namespace plat
