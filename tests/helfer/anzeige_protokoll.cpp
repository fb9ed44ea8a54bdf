// Linked into the copy of the address book for the desktop tests: with
// ANZEIGE_LOG set, what the user sees come and go that the window manager
// does not list is written to that file, one line each:
//     BOX TAB <title> TAB <text, line breaks as "|">     a message box shown
//     MENU TAB <the menu's title> TAB show|hide          a menu opened or closed
// so that a test waits for a box and reads what it says, and knows when a
// menu is open, without looking at the screen.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>

namespace {

class Anzeige : public QObject {
public:
    explicit Anzeige(const QString& pfad) : QObject(qApp), m_pfad(pfad) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        if (auto* box = qobject_cast<QMessageBox*>(o); box && e->type() == QEvent::Show) {
            QString text = box->text();
            text.replace(QLatin1String("\r\n"), QLatin1String("|")).replace(QLatin1Char('\r'), QLatin1Char('|'))
                .replace(QLatin1Char('\n'), QLatin1Char('|'));
            schreiben("BOX\t" + box->windowTitle().toUtf8() + '\t' + text.toUtf8());
        } else if (auto* menue = qobject_cast<QMenu*>(o)) {
            schreiben("MENU\t" + menue->title().toUtf8() + '\t' + (e->type() == QEvent::Show ? "show" : "hide"));
        }
        return false;
    }

private:
    void schreiben(const QByteArray& zeile)
    {
        QFile f(m_pfad);
        if (f.open(QIODevice::Append))
            f.write(zeile + '\n');
    }
    QString m_pfad;
};

void protokollieren()
{
    const QString pfad = qEnvironmentVariable("ANZEIGE_LOG");
    if (!pfad.isEmpty())
        qApp->installEventFilter(new Anzeige(pfad));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(protokollieren)
