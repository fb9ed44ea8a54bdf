// A stand-in for an outside program that the address book types into: it
// shows its window (a text field with the focus) only after a wait, and
// writes every key press and the field's text to the file named by
// FENSTER_HELFER_LOG, one line each, at once:
//   "P <pid>"                  at the start
//   "K <key in hex> <text as UTF-16 codes in hex>"
//   "T <the field's text>"
// Arguments as the address book's settings hand them over: "/warten=<ms>",
// and "/ohneFenster" to end after the wait without showing a window.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QFile* g_log = nullptr;

void schreiben(const QString& zeile)
{
    g_log->write(zeile.toUtf8() + '\n');
    g_log->flush();
}

class Tastenschreiber : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            QStringList codes;
            for (const QChar c : k->text())
                codes << QString::number(c.unicode(), 16);
            schreiben(QStringLiteral("K %1 %2").arg(QString::number(k->key(), 16), codes.join(QLatin1Char(','))));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFile log(qEnvironmentVariable("FENSTER_HELFER_LOG"));
    if (!log.open(QIODevice::Append))
        return 2;
    g_log = &log;
    schreiben(QStringLiteral("P %1").arg(QCoreApplication::applicationPid()));
    int warten = 0;
    bool ohneFenster = false;
    for (const QString& a : app.arguments().mid(1)) {
        if (a.startsWith(QStringLiteral("/warten=")))
            warten = a.mid(8).toInt();
        ohneFenster = ohneFenster || a == QStringLiteral("/ohneFenster");
    }
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Telefonbuch-Helfer"));
    auto* feld = new QLineEdit(&fenster);
    (new QVBoxLayout(&fenster))->addWidget(feld);
    QObject::connect(feld, &QLineEdit::textChanged, [](const QString& t) { schreiben(QStringLiteral("T ") + t); });
    app.installEventFilter(new Tastenschreiber(&app));
    QTimer::singleShot(warten, [&] {
        if (ohneFenster) {
            app.quit();
            return;
        }
        fenster.show();
        fenster.activateWindow();
        feld->setFocus();
    });
    return app.exec();
}
