// Linked into a copy of a program for the desktop tests, with MENUE_LOG set:
// a walk through the menus of the active window begins when the file
// MENUE_LOG.gang appears and ends when it goes. As it begins, the window's
// menus as they would open now are written to MENUE_LOG after a line
//     MENUS TAB <window title>
// one line per item (separators and hidden items left out):
//     ITEM TAB <window title> TAB <menu|item|...> TAB <1 enabled, 0 not>
// During the walk, a menu item run from an open menu (as the window's menu
// bar hears of it) is written as
//     RUN TAB <window title> TAB <menu|item|...>
// and does nothing else, so that a test can run every item by its keys
// without the items' work (dialogs, printing, the end of the program). The
// walk's end is written as a line "ENDE".
// Item texts are written as they stand, access keys ("&") included.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

QString logPfad()
{
    return qEnvironmentVariable("MENUE_LOG");
}

bool gang()
{
    return QFile::exists(logPfad() + QStringLiteral(".gang"));
}

void schreiben(const QByteArray& text)
{
    QFile f(logPfad());
    if (f.open(QIODevice::Append))
        f.write(text);
}

QMenuBar* leisteVon(QWidget* fenster)
{
    const auto leisten = fenster->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    return leisten.isEmpty() ? nullptr : leisten.first();
}

// A menu's items as it shows them when opened: what the window does on
// opening a menu (enabling, hiding) first.
void oeffnen(const QList<QAction*>& punkte)
{
    for (QAction* a : punkte) {
        if (a->menu() && a->isVisible()) {
            Q_EMIT a->menu()->aboutToShow();
            oeffnen(a->menu()->actions());
        }
    }
}

void auflisten(const QString& titel, const QString& oben, const QList<QAction*>& punkte, QByteArray& aus)
{
    for (QAction* a : punkte) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString pfad = oben.isEmpty() ? a->text() : oben + QLatin1Char('|') + a->text();
        aus += "ITEM\t" + titel.toUtf8() + '\t' + pfad.toUtf8() + '\t' + (a->isEnabled() ? '1' : '0') + '\n';
        if (a->menu())
            auflisten(titel, pfad, a->menu()->actions(), aus);
    }
}

// The path to Ziel among these items and their submenus, as auflisten()
// writes it.
bool suchen(const QList<QAction*>& punkte, const QAction* ziel, QStringList& weg)
{
    for (QAction* a : punkte) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        weg.append(a->text());
        if (a == ziel || (a->menu() && suchen(a->menu()->actions(), ziel, weg)))
            return true;
        weg.removeLast();
    }
    return false;
}

// Lists the menus of the active window (none without a menu bar) and hears
// of the items it runs.
void menuesListen()
{
    QWidget* w = QApplication::activeWindow();
    if (!w)
        return;
    QByteArray aus = "MENUS\t" + w->windowTitle().toUtf8() + '\n';
    QMenuBar* bar = leisteVon(w);
    if (!bar) {
        schreiben(aus);
        return;
    }
    oeffnen(bar->actions());
    auflisten(w->windowTitle(), QString(), bar->actions(), aus);
    schreiben(aus);
    // The bar hears of every item run from its menus (the item itself and
    // its menu say nothing while held).
    if (!bar->property("menue_protokoll").toBool()) {
        bar->setProperty("menue_protokoll", true);
        QObject::connect(bar, &QMenuBar::triggered, bar, [bar](QAction* a) {
            QStringList weg;
            if (gang() && suchen(bar->actions(), a, weg))
                schreiben("RUN\t" + bar->window()->windowTitle().toUtf8() + '\t' + weg.join(QLatin1Char('|')).toUtf8()
                          + '\n');
        });
    }
}

class MenueFilter : public QObject {
public:
    explicit MenueFilter(QObject* parent) : QObject(parent)
    {
        // A walk begins when its file appears.
        m_ordner.addPath(QFileInfo(logPfad()).absolutePath());
        QObject::connect(&m_ordner, &QFileSystemWatcher::directoryChanged, this, [this] {
            const bool jetzt = gang();
            if (jetzt && !m_gang)
                menuesListen();
            else if (!jetzt && m_gang)
                schreiben("ENDE\n");
            m_gang = jetzt;
        });
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* menue = qobject_cast<QMenu*>(o);
        if (!menue)
            return false;
        if (e->type() == QEvent::Show && gang()) {
            // The item's own work stays undone: its signals are held while
            // its menu is open and a moment after (a menu closes before its
            // item runs).
            for (QAction* a : menue->actions()) {
                if (!a->menu() && !a->signalsBlocked()) {
                    a->blockSignals(true);
                    m_gehalten.append(a);
                }
            }
        } else if (e->type() == QEvent::Hide && !m_gehalten.isEmpty()) {
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activePopupWidget())
                    return; // a menu of the chain is still open
                for (const QPointer<QAction>& a : std::exchange(m_gehalten, {}))
                    if (a)
                        a->blockSignals(false);
            });
        }
        return false;
    }

private:
    QFileSystemWatcher m_ordner;
    bool m_gang = false;
    QList<QPointer<QAction>> m_gehalten;
};

void protokollieren()
{
    if (logPfad().isEmpty())
        return;
    qApp->installEventFilter(new MenueFilter(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(protokollieren)
