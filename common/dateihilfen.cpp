#include "common/dateihilfen.h"

#include "common/fehler.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/dateien/dateien.h"
#include "platform/runtime.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

bool DateiVorhanden(const QString& datei)
{
    if (datei.isEmpty() || datei.contains(QLatin1Char('*')) || datei.contains(QLatin1Char('?')))
        return false;
    return plat::lesbar(datei);
}

QString SicherungsName(const QString& datei)
{
    return DateiTeil(datei, 0) + DateiTeil(datei, 1) + QStringLiteral(".BAK");
}

bool SicherungAnlegen(const QString& datei, int modus, std::optional<plat::RtError>* fehler,
                      const std::function<bool(QByteArrayView)>& pruefen)
{
    const int zeiger = plat::mauszeiger();
    plat::setMauszeiger(plat::vbHourglass);
    const QString sicherung = SicherungsName(datei);
    // Skipped as the convention wants, yet the caller learns the cause.
    const auto schritt = [&](auto&& tun) {
        return Z::Ueberspringen([&] {
            try {
                tun();
            } catch (const plat::RtError& e) {
                if (fehler)
                    *fehler = e;
                throw;
            }
        });
    };
    bool ok = true;
    try {
        // A file that is there but cannot be read gets no backup: that is a
        // failure to tell, not a missing file.
        const bool kopieren = modus == 1 && plat::existiert(datei);
        // The copy replaces an old backup only once it is whole, so a copy
        // that fails part-way (disk full) leaves the old one as it was.
        if (DateiVorhanden(sicherung) && !(kopieren && QFileInfo(sicherung).isWritable()))
            ok = schritt([&] { plat::dateiLoeschen(sicherung); });
        if (kopieren)
            ok = schritt([&] { plat::dateiKopieren(datei, sicherung, pruefen); }) && ok;
    } catch (...) {
        plat::setMauszeiger(zeiger);
        throw;
    }
    plat::setMauszeiger(zeiger);
    return ok;
}

QString DateiTeil(const QString& pfad, int teil)
{
    QString s = rt::Trim(pfad);
    const qsizetype schalter = s.indexOf(QStringLiteral(" /"));
    if (schalter >= 0)
        s = s.left(schalter + 1);
    for (const char* laufwerk : {":\\", ":/"}) {
        const qsizetype p = s.indexOf(QLatin1String(laufwerk));
        if (p >= 1) {
            s = s.mid(p - 1);
            break;
        }
    }
    const qsizetype trenner = std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
    const QString ordner = trenner < 0 ? QString() : s.left(trenner + 1);
    const QString name = trenner < 0 ? s : s.mid(trenner + 1);
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    switch (teil) {
    case -1: return ordner.isEmpty() ? QString() : ordner.left(ordner.size() - 1);
    case 0: return ordner;
    case 1: return punkt < 0 ? name : name.left(punkt);
    case 2: return punkt < 0 ? QString() : name.mid(punkt + 1);
    case 3: return name;
    default: return QString();
    }
}

QString AppPfad()
{
    return plat::programmOrdner();
}

QString WindowsVerzeichnis()
{
    return plat::windowsOrdner();
}

QString SystemVerzeichnis()
{
    QString s;
    Z::Ueberspringen([&] { s = plat::systemOrdner(); });
    return s;
}

QString DosDateiName(const QString& inhalt)
{
    QString s = inhalt;
    for (const QString& zeichen : {QStringLiteral("?"), QStringLiteral("*"), QStringLiteral("."),
                                   QStringLiteral(","), QStringLiteral(";"), QStringLiteral(":"),
                                   QStringLiteral("\\"), QStringLiteral("/"), QString(QChar(0))})
        s = Ersetzen(s, zeichen, QStringLiteral(" "));
    return Ersetzen(s, QStringLiteral(" "), QStringLiteral("_"));
}

void Warten(double sekunden)
{
    const int ms = sekunden > 0 ? int(std::min(sekunden, 2e6) * 1000.0) : 0;
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // On a clock that a test holds the time passes at once: the clock moves
    // on, and the windows get their one pass of the events.
    if (plat::uhrGestellt()) {
        plat::uhrVorstellen(ms);
        QCoreApplication::processEvents();
        return;
    }
    // A nested loop that sleeps until the time is up: the windows keep
    // working, no core is kept busy, and the timer runs on a monotonic clock.
    QEventLoop schleife;
    QTimer::singleShot(ms, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
    schleife.exec();
}

QString DateiFilter(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList paare;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        if (teile[i].isEmpty() && teile[i + 1].isEmpty())
            continue;
        QString muster = teile[i + 1];
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        paare << teile[i] + QStringLiteral(" (") + muster + QLatin1Char(')');
    }
    return paare.join(QStringLiteral(";;"));
}

QString ProgrammFilter(const QString& filter)
{
    const QString alt = DateiFilter(filter);
    return alt.isEmpty() ? plat::ausfuehrbarFilter() : plat::ausfuehrbarFilter() + QStringLiteral(";;") + alt;
}
