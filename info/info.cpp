/*
 * Shows the program information box. The Info object comes from g_info, is filled once by
 * Form_Load and is then reused, because the Ok button, the close box and the keys Space, Esc and
 * Enter only hide it. Form_Load sets the title with the program file's date, the emblem from an
 * icon and the system lines, and paints the name and two grooves into m_bild, which paintEvent
 * draws beneath the child controls. Positions and sizes are given in twips and converted to
 * pixels. A double-click on the hint line shows the use statistics.
 */
#include "info/info.h"

#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/programm.h"
#include "common/statistik.h"
#include "common/waechter.h"
#include "platform/dialogs.h"
#include "platform/einzelfenster.h"
#include "platform/fensterrahmen.h"
#include "platform/dateien/dateien.h"
#include "platform/laufwerk.h"
#include "platform/twips.h"
#include "info/namenszug.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Holds the box between openings; InfoFenster fetches it and InfoFreigeben drops it.
plat::Einzelfenster<Info> g_info;

// All four values are in twips (1/1440 inch), each converted separately; for example, the button's
// rectangle lies inside the information block's rectangle.
QRect twipsRechteck(int links, int oben, int breite, int hoehe)
{
    return QRect(plat::twipsZuPixel(links), plat::twipsZuPixel(oben), plat::twipsZuPixel(breite),
                 plat::twipsZuPixel(hoehe));
}

QFont sansSerif(bool fett)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    // The style hint lets Qt pick a sans-serif face where this one is not installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(fett);
    return f;
}

} // namespace

Info::Info(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Programm-Informationen"));
    setFixedSize(plat::twipsZuPixel(6090), plat::twipsZuPixel(4245));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(30);
    f.setBold(true);
    // Form_Load hands this large bold font to NamenszugMalen through font(). Each child is
    // therefore given its own font, since it would otherwise inherit this one.
    setFont(f);

    befAbbrechen = new QPushButton(QStringLiteral("Ok"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setFont(sansSerif(false));
    befAbbrechen->setGeometry(twipsRechteck(4200, 3720, 1695, 375));
    befAbbrechen->setDefault(true);
    connect(befAbbrechen, &QPushButton::clicked, this, &Info::befAbbrechen_Click);

    Emblem = new QLabel(this);
    Emblem->setObjectName(QStringLiteral("Emblem"));
    Emblem->setGeometry(twipsRechteck(240, 360, 495, 495));

    bezHinweis = new QLabel(QStringLiteral("Ein Doppelklick auf diese Zeile zeigt, wie oft und wie lange\n"
                                           "das Programm auf diesem Rechner benutzt wurde."),
                            this);
    bezHinweis->setObjectName(QStringLiteral("bezHinweis"));
    bezHinweis->setAlignment(Qt::AlignCenter);
    bezHinweis->setFont(sansSerif(true));
    bezHinweis->setGeometry(twipsRechteck(120, 2040, 5895, 495));

    SysInfo = new QLabel(this);
    SysInfo->setObjectName(QStringLiteral("SysInfo"));
    SysInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SysInfo->setFont(sansSerif(false));
    // Needed for the grey background, because a label paints no background unless auto-fill is on.
    SysInfo->setAutoFillBackground(true);
    QPalette p = SysInfo->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, Qt::black);
    SysInfo->setPalette(p);
    SysInfo->setGeometry(twipsRechteck(120, 2760, 5895, 1455));
    // The button lies over the information block's lower right corner.
    befAbbrechen->raise();

    // Space, Esc and Enter close the box whichever control has the focus.
    installEventFilter(this);
    // Filtered on the children as well, because key presses go to the focused child first. Labels
    // also have no double-click signal, so the filter catches the double-click on bezHinweis.
    for (QWidget* w : {static_cast<QWidget*>(befAbbrechen), static_cast<QWidget*>(bezHinweis),
                       static_cast<QWidget*>(SysInfo), static_cast<QWidget*>(Emblem)})
        w->installEventFilter(this);
}


QString Info::OrdnerArt(const QString& ordner)
{
    // Maps the folder's drive type to the word placed before "-Ordner" in the system lines; for
    // example, type 3 gives "Aktueller Festplatten-Ordner: ...". Any other type gives an empty
    // word.
    switch (plat::laufwerksTyp(ordner)) {
    case 1:
        return QStringLiteral("?");
    case 2:
        return QStringLiteral("Disk");
    case 3:
        return QStringLiteral("Festplatten");
    case 4:
        return QStringLiteral("Netzwerk");
    case 5:
        return QStringLiteral("CD-ROM");
    case 6:
        return QStringLiteral("RAM-Disk");
    default:
        return QString();
    }
}

QString Info::Titelzeile(const QString& name, const QString& version, const QString& datum)
{
    // With name "X", version "1.2" and an empty date, the result is "X, Version 32-Bit 1.2",
    // without the " vom" part.
    return name + QStringLiteral(", Version 32-Bit ") + version
           + (datum.isEmpty() ? QString() : QStringLiteral(" vom ") + datum);
}

void Info::Form_Load()
{
    // Set first, so the box counts as loaded even when a later step fails.
    m_geladen = true;
    const QString name = Z::programmDateiName();
    // The date of the running program's own file.
    Z::Ueberspringen([&] {
        const QString programm = QCoreApplication::applicationFilePath();
        QString datum;
        if (DateiVorhanden(programm))
            datum = QFileInfo(programm).lastModified().toString(QStringLiteral("dd.MM.yyyy"));
        setWindowTitle(Titelzeile(name, VersionMitPunkten(), datum));
    });
    Z::Ueberspringen([&] {
        // Uses the parent's icon when there is a parent, otherwise the application's, scaled to
        // the label's size.
        const QIcon symbol = parentWidget() ? parentWidget()->windowIcon() : QApplication::windowIcon();
        Emblem->setPixmap(symbol.pixmap(Emblem->size()));
    });

    // Same size as the dialog and transparent, so only the name and the grooves cover the dialog's
    // background when paintEvent draws it.
    m_bild = QPixmap(size());
    m_bild.fill(Qt::transparent);
    QPainter maler(&m_bild);
    Z::Ueberspringen([&] {
        // The larger of the outer and the inner width.
        const int breite = frameGeometry().width() > width() ? frameGeometry().width() : width();
        NamenszugMalen(maler, breite, name, font(), 1800, 45);
    });
    Z::Ueberspringen([&] {
        QStringList zeilen;
        const QString benutzer = BenutzerName();
        if (!benutzer.isEmpty())
            zeilen << QStringLiteral("Benutzername oder Rechnerstation: ") + benutzer;
        const QString aktuell = plat::aktuellerOrdner();
        zeilen << QStringLiteral("Aktueller ") + OrdnerArt(aktuell) + QStringLiteral("-Ordner: ") + aktuell.toLower();
        zeilen << QStringLiteral("Programm ") + OrdnerArt(AppPfad()) + QStringLiteral("-Ordner: ")
                      + AppPfad().toLower();
        zeilen << QString() << QStringLiteral("Version 32-Bit");
        zeilen << QStringLiteral("Kombrel ")
                      + IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("Kombrel32"), QStringLiteral("?"));
        zeilen << VersionMitPunkten();
        // Each line followed by its break.
        SysInfo->setText(zeilen.join(QStringLiteral("\n")) + QStringLiteral("\n"));
    });
    Z::Ueberspringen([&] {
        const int x1 = bezHinweis->x();
        const int x2 = bezHinweis->x() + bezHinweis->width();
        // Both grooves span the hint line's width: one at 1220 twips from the top, the other 100
        // twips above the information block.
        RilleMalen(maler, x1, x2, plat::twipsZuPixel(1220));
        RilleMalen(maler, x1, x2, SysInfo->y() - plat::twipsZuPixel(100));
    });
    // The painter must finish before the pixmap is drawn; update then repaints the box with it.
    maler.end();
    update();
}

void Info::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Drawn at the top left, beneath the children, which paint over it.
    p.drawPixmap(0, 0, m_bild);
}

void Info::befAbbrechen_Click()
{
    // Hiding ends the modal exec in InfoZeigen and keeps the object for the next opening.
    hide();
}

void Info::bezHinweis_DblClick()
{
    plat::MsgBox(StatistikText(0), plat::vbOKOnly + plat::vbInformation,
                 Z::programmDateiName() + QStringLiteral(", Anwender-Statistik"));
}

void Info::closeEvent(QCloseEvent* ereignis)
{
    // The close box only hides the box: it is kept for the next opening.
    ereignis->ignore();
    hide();
}

bool Info::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        // Consumed here, so a Space on the focused button never reaches the button; each of these
        // keys just hides the box.
        if (taste == Qt::Key_Space || taste == Qt::Key_Escape || taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            hide();
            return true;
        }
    } else if (ereignis->type() == QEvent::MouseButtonDblClick && objekt == bezHinweis) {
        bezHinweis_DblClick();
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

Info& InfoFenster(QWidget* eltern)
{
    return g_info(eltern);
}

void InfoZeigen(QWidget* eltern)
{
    Info& info = InfoFenster(eltern);
    // Only the first opening loads; later openings show the pixmap and texts made then.
    if (!info.geladen())
        info.Form_Load();
    // Centred on the screen, frame included.
    plat::aufSchirmMitte(&info);
    info.exec();
}

void InfoFreigeben()
{
    g_info.verwerfen();
}
