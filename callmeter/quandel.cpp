/*
 * Builds and runs the call-charge window: one dialog holding the charge and minutes fields, the
 * day, time-of-day and tariff-zone options, a menu, a toolbar, a status bar with three panels, and
 * two timers. The constructor first builds every widget (aufbauen) and only then runs Form_Load,
 * which fixes the window's size, centres it, reads the tariff and cost files and fills the month
 * entries of the register menus. Each paint schedules Form_Paint to run once afterwards, and it
 * searches the zone for the number left in the hidden txtSucheTZ and recomputes the charge.
 * Closing goes through Form_Unload, which may keep the window open. At most one window exists per
 * run: it lives in a guarded pointer that QuandelFenster fills on demand and QuandelEntladen
 * clears.
 */
#include "callmeter/quandel.h"

#include "callmeter/quandelsymbol.h"
#include "callmeter/tarif.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/ton.h"
#include "info/info.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/fensterrahmen.h"
#include "platform/kuerzel.h"
#include "platform/prozess.h"
#include "platform/runtime.h"
#include "platform/startwerte.h"
#include "platform/statusfeld.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set back to 0 together with the window's removal by QuandelWerteZuruecksetzen.
float LetzteMuenze = 0;

namespace {

// A guarded pointer: it turns null by itself when the window is deleted, so QuandelFenster makes a
// new one and QuandelGeladen reports false.
QPointer<Quandel> g_fenster;

// Captions of the 11 zone options, in the order of optZone; '&' marks the mnemonic letter. The
// first four are placed in the "National" column, the other seven under "International".
const char* const ZONEN[11] = {
    "&City/Nah, bis 20 Km", "R&egional, 20-50 Km", "&Interregional, 50-200 Km", "Fer&n, ab 200 Km",
    "Euro 1", "Euro 2", "Welt 1", "Welt 2", "Welt 3", "Welt 4", "Sondervorwahl",
};
// Captions of the six time-of-day options, in the order of optZeit; in their grid index i goes to
// row i % 3, column i / 3, so 0 to 2 fill the left column and 3 to 5 the right.
const char* const ZEITEN[6] = {
    "Freizeit, 5-9", "Vormittag, 9-12", "Nachmittag, 12-18", "Freizeit, 18-21", "Mondschein, 21-2", "Nacht, 2-5",
};

// The panel is named "Panel_" plus its key, which is how Panel() finds it again. A width of 0 sets
// no minimum and keeps the panel's own size policy, so the date and time panels size to their
// placeholder text.
QLabel* panelAnlegen(QStatusBar* leiste, const QString& schluessel, const QString& text, const QString& tipp,
                     int breite, bool dehnen)
{
    auto* p = new plat::StatusFeld(text, tipp, leiste);
    p->setObjectName(QStringLiteral("Panel_") + schluessel);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    if (breite > 0) {
        p->setMinimumWidth(breite);
        // The charge line is cut at the window's edge, never widens it.
        p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // Stretch 1 lets the panel take the bar's spare width; 0 keeps it at its own size.
    leiste->addWidget(p, dehnen ? 1 : 0);
    return p;
}

// Starts from the widget's own font, so attributes other than family, size and weight are kept.
QFont arialFett(const QWidget* w)
{
    QFont f = w->font();
    f.setFamily(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

} // namespace

Quandel::Quandel(QWidget* parent) : QDialog(parent)
{
    aufbauen();
    Form_Load();
}


void Quandel::aufbauen()
{
    setObjectName(QStringLiteral("Quandel"));
    setWindowTitle(QStringLiteral("Telefon-Gebühren"));
    setWindowIcon(QuandelSymbol());
    // No maximise button: the window manager is told (Motif hints) to offer
    // minimising and closing only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Closing only hides the window; the object, and with it g_fenster, stays until
    // QuandelEntladen deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(4);
    menueAufbauen();
    haupt->setMenuBar(Menue);
    toolbarAufbauen();
    haupt->addWidget(Toolbar);

    // "Gebühren" on the left, "Tag" and "Uhrzeit" on the right.
    rahmenGebühren = new QGroupBox(QStringLiteral("Gebühren"), this);
    rahmenGebühren->setObjectName(QStringLiteral("rahmenGebühren"));
    bezGebInfo = new QLabel(rahmenGebühren);
    bezGebInfo->setObjectName(QStringLiteral("bezGebInfo"));
    bezGebInfo->setTextFormat(Qt::PlainText);
    bezGebInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two text lines plus 4 pixels, so the box keeps its height while empty.
    bezGebInfo->setMinimumHeight(2 * fontMetrics().height() + 4);
    // Texts that come with a zone (a special prefix of any length) are cut
    // at the window's edge: the window keeps its size.
    bezGebInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    txtPreis = new QLineEdit(QStringLiteral("99.99"), rahmenGebühren);
    txtPreis->setObjectName(QStringLiteral("txtPreis"));
    txtPreis->setReadOnly(true);
    txtPreis->setFont(arialFett(txtPreis));
    txtPreis->setAlignment(Qt::AlignRight);
    txtPreis->setCursor(Qt::ArrowCursor);
    // Read-only and without focus: Tab passes over the charge, and the arrow cursor shows it
    // cannot be edited.
    txtPreis->setFocusPolicy(Qt::NoFocus);
    {
        QPalette rot = txtPreis->palette();
        rot.setColor(QPalette::Text, Qt::red);
        txtPreis->setPalette(rot);
    }
    txtZeit = new QLineEdit(QStringLiteral("0.00"), rahmenGebühren);
    txtZeit->setObjectName(QStringLiteral("txtZeit"));
    txtZeit->setFont(arialFett(txtZeit));
    txtZeit->setAlignment(Qt::AlignRight);
    txtZeit->setToolTip(QStringLiteral("Geben Sie hier die Dauer des Telefonats in Minuten ein"));
    // Double-click and Enter on the minutes field reach this window's eventFilter before the field
    // handles them.
    txtZeit->installEventFilter(this);
    plat::setzeMaxLength(txtZeit, 10);
    strgMessung = new QCheckBox(QStringLiteral("S&topuhr"), rahmenGebühren);
    strgMessung->setObjectName(QStringLiteral("strgMessung"));
    strgMessung->setToolTip(QStringLiteral("Stopuhr an- und ausschalten"));
    auto* bezeichnung3 = new QLabel(QStringLiteral("DM"), rahmenGebühren);
    bezeichnung3->setObjectName(QStringLiteral("Bezeichnung3"));
    auto* bezeichnung2 = new QLabel(QStringLiteral("Min"), rahmenGebühren);
    bezeichnung2->setObjectName(QStringLiteral("Bezeichnung2"));
    {
        auto* g = new QGridLayout(rahmenGebühren);
        // Row 0: the info text across three columns; row 1: charge and "DM"; row 2: minutes, "Min"
        // and the stopwatch. Only column 0 stretches, so the fields take the spare width.
        g->addWidget(bezGebInfo, 0, 0, 1, 3);
        g->addWidget(txtPreis, 1, 0);
        g->addWidget(bezeichnung3, 1, 1);
        g->addWidget(txtZeit, 2, 0);
        g->addWidget(bezeichnung2, 2, 1);
        g->addWidget(strgMessung, 2, 2);
        g->setColumnStretch(0, 1);
    }

    RahmenDate = new QGroupBox(QStringLiteral("Tag"), this);
    RahmenDate->setObjectName(QStringLiteral("RahmenDate"));
    auto* gruppeTag = new QButtonGroup(this);
    {
        auto* v = new QVBoxLayout(RahmenDate);
        const char* const tage[2] = {"&Wochentags, Mo-Fr", "W&ochenende, Feiertag"};
        for (int i = 0; i < 2; ++i) {
            optTag[i] = new QRadioButton(QString::fromUtf8(tage[i]), RahmenDate);
            optTag[i]->setObjectName(QStringLiteral("optTag_%1").arg(i));
            // The button's id in the group is its index, the same index optTag_Click receives.
            gruppeTag->addButton(optTag[i], i);
            v->addWidget(optTag[i]);
        }
    }
    RahmenTime = new QGroupBox(QStringLiteral("Uhrzeit"), this);
    RahmenTime->setObjectName(QStringLiteral("RahmenTime"));
    auto* gruppeZeit = new QButtonGroup(this);
    {
        auto* g = new QGridLayout(RahmenTime);
        for (int i = 0; i < 6; ++i) {
            optZeit[i] = new QRadioButton(QString::fromUtf8(ZEITEN[i]), RahmenTime);
            optZeit[i]->setObjectName(QStringLiteral("optZeit_%1").arg(i));
            gruppeZeit->addButton(optZeit[i], i);
            g->addWidget(optZeit[i], i % 3, i / 3);
        }
    }

    Rahmen1 = new QGroupBox(QStringLiteral("Tarifzone"), this);
    Rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    // The zones are cleared by hand at times (a zone 0 of the tariff file),
    // so their group is not exclusive and waehlen() keeps one selected.
    {
        auto* g = new QGridLayout(Rahmen1);
        auto* bezeichnung5 = new QLabel(QStringLiteral("National"), Rahmen1);
        bezeichnung5->setObjectName(QStringLiteral("Bezeichnung5"));
        auto* bezeichnung4 = new QLabel(QStringLiteral("International"), Rahmen1);
        bezeichnung4->setObjectName(QStringLiteral("Bezeichnung4"));
        QFont fett = bezeichnung5->font();
        fett.setBold(true);
        bezeichnung5->setFont(fett);
        bezeichnung4->setFont(fett);
        g->addWidget(bezeichnung5, 0, 0);
        g->addWidget(bezeichnung4, 0, 1, 1, 2);
        for (int i = 0; i < 11; ++i) {
            optZone[i] = new QRadioButton(QString::fromUtf8(ZONEN[i]), Rahmen1);
            optZone[i]->setObjectName(QStringLiteral("optZone_%1").arg(i));
            optZone[i]->setAutoExclusive(false);
        }
        // The special-prefix option may carry a long text; with an ignored horizontal policy it
        // never widens the grid.
        optZone[10]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        for (int i = 0; i < 4; ++i)
            g->addWidget(optZone[i], 1 + i, 0);
        // Zones 4 to 9 fill three rows in two columns: row 1 + (i - 4) % 3, column 1 + (i - 4) /
        // 3, so zone 7 lands in row 1, column 2. Zone 10 then spans both columns in row 4, with
        // its hidden note below it in row 5.
        for (int i = 4; i < 10; ++i)
            g->addWidget(optZone[i], 1 + (i - 4) % 3, 1 + (i - 4) / 3);
        g->addWidget(optZone[10], 4, 1, 1, 2);
        bezMemo10 = new QLabel(Rahmen1);
        bezMemo10->setObjectName(QStringLiteral("bezMemo10"));
        QFont kursiv = bezMemo10->font();
        kursiv.setItalic(true);
        bezMemo10->setFont(kursiv);
        bezMemo10->hide();
        g->addWidget(bezMemo10, 5, 1, 1, 2);
    }
    // Never shown: it carries the number whose zone the next Form_Paint looks up, and that paint
    // empties it again.
    txtSucheTZ = new QLineEdit(this);
    txtSucheTZ->setObjectName(QStringLiteral("txtSucheTZ"));
    txtSucheTZ->hide();

    auto* oben = new QHBoxLayout;
    oben->setContentsMargins(6, 0, 6, 0);
    oben->addWidget(rahmenGebühren, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(RahmenDate);
    rechts->addWidget(RahmenTime);
    oben->addLayout(rechts);
    haupt->addLayout(oben);
    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(6, 0, 6, 0);
    mitte->addWidget(Rahmen1);
    haupt->addLayout(mitte);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The status panel has a minimum of 196 pixels and stretches; the date and time panels show
    // placeholders until zeitDatum's first tick.
    panelAnlegen(StatusBar, QStringLiteral("Status"), QStringLiteral("Status"), QStringLiteral("Allgemeiner Hinweis"),
                 196, true);
    panelAnlegen(StatusBar, QStringLiteral("Datum"), QStringLiteral("88.88.8888"), QStringLiteral("Aktuelles Datum"), 0,
                 false);
    panelAnlegen(StatusBar, QStringLiteral("Zeit"), QStringLiteral("88:88:88"), QStringLiteral("Aktuelle Uhrzeit"), 0,
                 false);
    haupt->addWidget(StatusBar);

    // Ticks every second once Form_Load starts it at its end; ZeitMessung's 600 ms timer is not
    // started here.
    zeitDatum = new QTimer(this);
    zeitDatum->setObjectName(QStringLiteral("zeitDatum"));
    zeitDatum->setInterval(1000);
    ZeitMessung = new QTimer(this);
    ZeitMessung->setObjectName(QStringLiteral("ZeitMessung"));
    ZeitMessung->setInterval(600);

    // The design state: the first option of each group.
    optTag[0]->setChecked(true);
    optZeit[0]->setChecked(true);
    optZone[0]->setChecked(true);

    for (int i = 0; i < 2; ++i)
        connect(optTag[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                optTag_Click(i);
        });
    for (int i = 0; i < 6; ++i)
        connect(optZeit[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                optZeit_Click(i);
        });
    for (int i = 0; i < 11; ++i) {
        // The zone options are not auto-exclusive, so this handler clears the others itself; the
        // one turned off returns at once.
        connect(optZone[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (!an)
                return;
            // One zone at a time, as an option group.
            for (int j = 0; j < 11; ++j)
                if (j != i && optZone[j]->isChecked()) {
                    // The cleared option emits no toggled while it is unchecked.
                    const QSignalBlocker sperre(optZone[j]);
                    optZone[j]->setChecked(false);
                }
            optZone_Click(i);
        });
        // A click on the selected option leaves it selected.
        connect(optZone[i], &QRadioButton::clicked, this, [this, i](bool an) {
            // A click on a checked non-exclusive option unchecks it, reported as false; it is
            // checked again with its signals blocked, so optZone_Click does not run again.
            if (!an) {
                const QSignalBlocker sperre(optZone[i]);
                optZone[i]->setChecked(true);
            }
        });
    }
    connect(strgMessung, &QCheckBox::toggled, this, &Quandel::strgMessung_Click);
    connect(txtZeit, &QLineEdit::textChanged, this, &Quandel::txtZeit_Change);
    connect(ZeitMessung, &QTimer::timeout, this, &Quandel::ZeitMessung_Timer);
    connect(zeitDatum, &QTimer::timeout, this, &Quandel::zeitDatum_Timer);

    plat::menueKuerzelVorrang(this);
    plat::menueZugriffVorrang();
}

void Quandel::menueAufbauen()
{
    Menue = new QMenuBar(this);
    Menue->setObjectName(QStringLiteral("Menue"));
    // An empty key sequence leaves the action without a shortcut.
    auto eintrag = [this](QMenu* menue, const char* name, const QString& text, const QKeySequence& kuerzel = {}) {
        auto* a = menue->addAction(text);
        a->setObjectName(QString::fromUtf8(name));
        if (!kuerzel.isEmpty())
            a->setShortcut(kuerzel);
        return a;
    };
    auto untermenue = [](QMenu* ueber, const char* name, const QString& text) {
        auto* m = ueber->addMenu(text);
        m->setObjectName(QString::fromUtf8(name));
        return m;
    };

    mnuSuche = Menue->addMenu(QStringLiteral("&Suche"));
    mnuSuche->setObjectName(QStringLiteral("mnuSuche"));
    mnuSucheTZ = eintrag(mnuSuche, "mnuSucheTZ", QStringLiteral("&Tarifzone..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuEditTZ = eintrag(mnuSuche, "mnuEditTZ", QStringLiteral("Tarifzonen &bearbeiten..."));
    mnuEnde = eintrag(mnuSuche, "mnuEnde", QStringLiteral("&Ende"), QKeySequence(Qt::Key_F12));
    connect(mnuSucheTZ, &QAction::triggered, this, &Quandel::mnuSucheTZ_Click);
    connect(mnuEditTZ, &QAction::triggered, this, &Quandel::mnuEditTZ_Click);
    connect(mnuEnde, &QAction::triggered, this, &Quandel::mnuEnde_Click);

    mnuRegSavX = Menue->addMenu(QStringLiteral("&Register"));
    mnuRegSavX->setObjectName(QStringLiteral("mnuRegSavX"));
    mnuSumReg = untermenue(mnuRegSavX, "mnuSumReg", QStringLiteral("&Summiere globales Register"));
    const Qt::Key fTasten[4] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    // Seven register entries; only the first four get F5 to F8. The shared name that eintrag sets
    // is replaced right away by one carrying the index.
    for (int i = 0; i < 7; ++i) {
        mnuRegSav[i] = eintrag(mnuSumReg, "mnuRegSav", QStringLiteral("Register"),
                               i < 4 ? QKeySequence(fTasten[i]) : QKeySequence());
        mnuRegSav[i]->setObjectName(QStringLiteral("mnuRegSav_%1").arg(i));
        connect(mnuRegSav[i], &QAction::triggered, this, [this, i] { mnuRegSav_Click(i); });
    }
    mnuRegClsX = untermenue(mnuRegSavX, "mnuRegClsX", QStringLiteral("&Lösche globales Register"));
    for (int i = 0; i < 7; ++i) {
        mnuRegCls[i] = eintrag(mnuRegClsX, "mnuRegCls", QStringLiteral("Register"));
        mnuRegCls[i]->setObjectName(QStringLiteral("mnuRegCls_%1").arg(i));
        connect(mnuRegCls[i], &QAction::triggered, this, [this, i] { mnuRegCls_Click(i); });
    }
    mnuRegMemo = eintrag(mnuRegSavX, "mnuRegMemo", QStringLiteral("&An's speichern der Gebühren erinnern?"));
    mnuRegMemo->setCheckable(true);
    connect(mnuRegMemo, &QAction::triggered, this, &Quandel::mnuRegMemo_Click);
    mnuRegSavX->addSeparator()->setObjectName(QStringLiteral("Strichj"));
    mnuRegMon0 = untermenue(mnuRegSavX, "mnuRegMon0", QStringLiteral("&Kosten-Übersicht monatliches Register"));
    for (int i = 0; i < 6; ++i) {
        // Empty texts here: Form_Load writes the month labels. Ctrl+A opens the current month and
        // Ctrl+L the month before.
        mnuRegMon[i] = eintrag(mnuRegMon0, "mnuRegMon", QString(),
                               i == 0   ? QKeySequence(Qt::CTRL | Qt::Key_A)
                               : i == 1 ? QKeySequence(Qt::CTRL | Qt::Key_L)
                                        : QKeySequence());
        mnuRegMon[i]->setObjectName(QStringLiteral("mnuRegMon_%1").arg(i));
        connect(mnuRegMon[i], &QAction::triggered, this, [this, i] { mnuRegMon_Click(i); });
    }
    mnuRegMonZeit = untermenue(mnuRegSavX, "mnuRegMonZeit", QStringLiteral("&Zeit-Übersicht monatliches Register"));
    for (int i = 0; i < 6; ++i) {
        mnuRegMonZ[i] = eintrag(mnuRegMonZeit, "mnuRegMonZ", QString());
        mnuRegMonZ[i]->setObjectName(QStringLiteral("mnuRegMonZ_%1").arg(i));
        connect(mnuRegMonZ[i], &QAction::triggered, this, [this, i] { mnuRegMonZ_Click(i); });
    }

    mnuHilfe = Menue->addMenu(QStringLiteral("&Hilfe"));
    mnuHilfe->setObjectName(QStringLiteral("mnuHilfe"));
    mnuAnleitung = eintrag(mnuHilfe, "mnuAnleitung", QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    mnuInfo = eintrag(mnuHilfe, "mnuInfo", QStringLiteral("&Info..."));
    connect(mnuAnleitung, &QAction::triggered, this, &Quandel::mnuAnleitung_Click);
    connect(mnuInfo, &QAction::triggered, this, &Quandel::mnuInfo_Click);
    // The window's own help topic answers F1 while the Help menu is hidden
    // (the address book hides it); otherwise the menu item owns the key.
    HilfeTasteEinrichten(this, 400);
    // The action is looked up by the name HilfeTasteEinrichten gives it; it starts disabled
    // because the Help menu is visible at this point.
    QAction* hilfeTaste = findChild<QAction*>(QStringLiteral("HilfeTaste"));
    hilfeTaste->setEnabled(false);
    // Keeps F1 with exactly one owner: the menu items while the menu is visible, the window's help
    // action while it is hidden.
    connect(mnuHilfe->menuAction(), &QAction::visibleChanged, this, [this, hilfeTaste] {
        const bool sichtbar = mnuHilfe->menuAction()->isVisible();
        mnuAnleitung->setEnabled(sichtbar);
        mnuInfo->setEnabled(sichtbar);
        hilfeTaste->setEnabled(!sichtbar);
    });
}

void Quandel::toolbarAufbauen()
{
    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setIconSize(QSize(22, 20));
    Toolbar->setMovable(false);
    // The key is stored as the action's data, which ToolbarKnopf searches, and is passed unchanged
    // to Toolbar_ButtonClick.
    auto knopf = [this](const QString& schluessel, const QString& tipp, const QString& bild) {
        auto* a = Toolbar->addAction(QuandelBild(bild, style()), QString());
        a->setObjectName(QStringLiteral("Knopf_") + schluessel);
        a->setToolTip(tipp);
        a->setData(schluessel);
        connect(a, &QAction::triggered, this, [this, schluessel] { Toolbar_ButtonClick(schluessel); });
    };
    knopf(QStringLiteral("Ende"), QStringLiteral("Zurück"), QStringLiteral("Ende"));
    Toolbar->addSeparator();
    knopf(QStringLiteral("Suchen"), QStringLiteral("Tarifzone suchen"), QStringLiteral("Suchen"));
    Toolbar->addSeparator();
    knopf(QStringLiteral("InfoGeld"), QStringLiteral("Gebühren-Übersicht für diesen Monat"), QStringLiteral("Geld"));
    knopf(QStringLiteral("InfoZeit"), QStringLiteral("Zeit-Übersicht für diesen Monat"), QStringLiteral("Uhr"));
    Toolbar->addSeparator();
    for (int i = 0; i < 3; ++i) {
        // Three text buttons, named and reported to SymbolM_Click with the numbers 100, 101 and
        // 102.
        SymbolM[i] = new QToolButton(Toolbar);
        SymbolM[i]->setObjectName(QStringLiteral("SymbolM_%1").arg(100 + i));
        SymbolM[i]->setText(QStringLiteral("XXX"));
        SymbolM[i]->setToolButtonStyle(Qt::ToolButtonTextOnly);
        SymbolM[i]->setMinimumWidth(40);
        Toolbar->addWidget(SymbolM[i]);
        connect(SymbolM[i], &QToolButton::clicked, this, [this, i] { SymbolM_Click(100 + i); });
    }
}

// Null when no panel of that name was created.
QLabel* Quandel::Panel(const QString& schluessel) const
{
    return StatusBar->findChild<QLabel*>(QStringLiteral("Panel_") + schluessel);
}

// Compares each action's data with the key; separators and the SymbolM buttons carry no data, so
// they match no key made by knopf. Null when nothing matches.
QAction* Quandel::ToolbarKnopf(const QString& schluessel) const
{
    for (QAction* a : Toolbar->actions())
        if (a->data().toString() == schluessel)
            return a;
    return nullptr;
}

// Gives -1 when none is checked; if options 2 and 5 were both checked, the result is 5.
int Quandel::gewaehlt(const QRadioButton* const* optionen, int anzahl)
{
    // The last selected in index order.
    int wahl = -1;
    for (int i = 0; i < anzahl; ++i)
        if (optionen[i]->isChecked())
            wahl = i;
    return wahl;
}

// Does nothing when the option already has the wanted state, so no toggled signal and no handler
// runs.
void Quandel::waehlen(QRadioButton* option, bool an)
{
    if (option->isChecked() == an)
        return;
    if (!an && option->autoExclusive()) {
        // An exclusive option cannot be cleared alone.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        return;
    }
    option->setChecked(an);
}

// --- Life cycle ---

void Quandel::Form_Load()
{
    // A fixed size, as the layout gives it: the window can neither be drawn
    // smaller (the charge would be cut) nor be maximised.
    // The layout's own size, whatever the screen (adjustSize would keep it
    // within two thirds of the screen and squeeze the options); a screen too
    // small for it gets it fitted when shown.
    resize(sizeHint().expandedTo(minimumSizeHint()));
    // Fixing the size makes the layout's size both the minimum and the maximum.
    setFixedSize(size());
    // Centred on the free part of the screen, without panels, and inside it.
    QRect schirm = plat::arbeitsFlaeche(this);
    // A screen whose free area is unknown is taken as 1024 by 768.
    if (schirm.isEmpty())
        schirm = QRect(0, 0, 1024, 768);
    // Centring: on a 1024 by 768 area at 0,0, a window of 400 by 300 goes to 312, 234.
    const QRect mitte(schirm.x() + (schirm.width() - width()) / 2, schirm.y() + (schirm.height() - height()) / 2,
                      width(), height());
    move(plat::inFlaecheEinpassen(mitte, schirm).topLeft());
    // Once framed, the frame is centred.
    plat::aufSchirmMitte(this);

    // The cost file in the program's directory; RegMemo is read from it below and written back by
    // Form_Unload.
    KostDatei = AppPfad() + QStringLiteral("/ZezeRera.ini");
    // Runs before any value is read from the tariff or cost file.
    DatenKonvertieren();

    // The charge per unit; "0.12" is used and written when the file has no entry, and a text that
    // is not a number gives 0.
    const QString takt = IniLesenUndEintragen(TarifDatei(), QStringLiteral("Allgemein"), QStringLiteral("DMproTakt"),
                                              QStringLiteral("0.12"));
    DMproTakt = Einfach(rt::ValOderNull(takt));

    RegisterAnzeigen();

    const QDate heute = plat::heute();
    const QDate ersterTag(heute.year(), heute.month(), 1);
    // Entry i names the month i months before the current one, counted from its first day, so a
    // current month 01 gives 12 of the previous year for i = 1. "&1" to "&6" are the mnemonics.
    for (int i = 0; i < 6; ++i) {
        const QString text = QStringLiteral("&%1   ").arg(i + 1)
                             + ersterTag.addMonths(-i).toString(QStringLiteral("MM.yyyy"));
        mnuRegMon[i]->setText(text);
        mnuRegMonZ[i]->setText(text);
    }

    ZeitenEinfaerben();
    Panel(QStringLiteral("Status"))->setText(QStringLiteral("Bereit"));
    // Any value other than 0 ticks the reminder; a missing entry counts as "0".
    mnuRegMemo->setChecked(
        rt::ValOderNull(IniLesen(KostDatei, QStringLiteral("TeleGebühr"), QStringLiteral("RegMemo"), QStringLiteral("0")))
        != 0);
    TarifzeitSetzen(QStringLiteral("Tag"));
    TarifzeitSetzen(QStringLiteral("Zeit"));
    // Through textChanged this also runs txtZeit_Change, after day and time have been set.
    txtZeit->setText(QString());
    zeitDatum->start();
}

void Quandel::Form_Paint()
{
    // Cleared first, so a paint during the work below can schedule the next run.
    m_paintGeplant = false;
    QString nummer = txtSucheTZ->text();
    // The number is taken once: it is emptied before the search, so later paints do not search
    // again.
    txtSucheTZ->setText(QString());
    TarifzoneSuchen(nummer);
    KostenBerechnen();
}

bool Quandel::Form_Unload()
{
    // The charge is read back from its field, comma or point alike; an empty or zero charge asks
    // nothing.
    const float kosten = Einfach(ZahlMitKomma(txtPreis->text()));
    bool bleiben = false;
    if (mnuRegMemo->isChecked() && kosten > 0) {
        const QString betrag = rt::Format(kosten, QStringLiteral("#0.00"));
        if (plat::niemandDa()) {
            // Ended from outside (a signal, the session's end): nobody can
            // choose the register, and a charge booked into a guessed one
            // would falsify the user's totals. The registers stay as they
            // are; the charge is told where the end was asked for.
            qWarning("%s", qPrintable(QStringLiteral("Quandel: Kosten in Höhe von ") + betrag
                                      + QStringLiteral(" DM nicht gespeichert (Ende von außen).")));
        } else {
            const int antwort = plat::MsgBox(QStringLiteral("Sollen die Kosten in Höhe von ") + betrag
                                                 + QStringLiteral(" DM noch gespeichert werden?"),
                                             plat::vbYesNo | plat::vbQuestion, QStringLiteral("Kosten speichern?"));
            // Yes keeps the window open so the charge can still be booked; No closes without
            // booking it.
            bleiben = antwort == plat::vbYes;
        }
    }
    // The reminder setting is written on every close attempt, also when the window stays.
    IniSchreiben(KostDatei, QStringLiteral("TeleGebühr"), QStringLiteral("RegMemo"),
                 mnuRegMemo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // True lets the window close.
    return !bleiben;
}

void Quandel::closeEvent(QCloseEvent* ereignis)
{
    // When Form_Unload keeps the window, the timers keep running and nothing is emitted.
    if (!Form_Unload()) {
        ereignis->ignore();
        return;
    }
    ereignis->accept();
    zeitDatum->stop();
    ZeitMessung->stop();
    // Hides the window and ends a modal showing.
    QDialog::done(QDialog::Rejected);
    // Emitted only after the window is hidden and its timers are stopped.
    emit entladen();
}

void Quandel::reject()
{
    // Esc: the window has no cancel button; it closes only by its commands
    // and its close box.
}

void Quandel::paintEvent(QPaintEvent* ereignis)
{
    QDialog::paintEvent(ereignis);
    // The paint's work may show an input box: it runs right after the paint.
    if (!m_paintGeplant) {
        m_paintGeplant = true;
        // A zero-time single shot runs once control is back in the event loop; the flag folds
        // several paints before it into one Form_Paint.
        QTimer::singleShot(0, this, &Quandel::Form_Paint);
    }
}

void Quandel::changeEvent(QEvent* ereignis)
{
    QDialog::changeEvent(ereignis);
    // Restoring the window repaints it, and the paint recomputes the caption.
    if (ereignis->type() == QEvent::WindowStateChange && !isMinimized() && isVisible() && !m_paintGeplant) {
        m_paintGeplant = true;
        QTimer::singleShot(0, this, &Quandel::Form_Paint);
    }
}

bool Quandel::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == txtZeit) {
        if (ereignis->type() == QEvent::MouseButtonDblClick) {
            txtZeit_DblClick();
            return true;
        }
        if (ereignis->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            // The key is reported but not swallowed: the filter returns the base class's answer,
            // so the field still gets its Enter.
            if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter)
                txtZeit_KeyPress(13);
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Quandel::mnuEnde_Click()
{
    close();
}

void Quandel::mnuAnleitung_Click()
{
    HilfeZeigen(QStringLiteral("Ruradizo.hlp"), 400);
}

void Quandel::mnuInfo_Click()
{
    InfoZeigen(this);
}

void Quandel::mnuEditTZ_Click()
{
    // Notepad on the old system; here the desktop's editor for text files.
    // A desktop without one is told with the file's name and the opener.
    plat::adresseOeffnen(TarifDatei());
}

void Quandel::Toolbar_ButtonClick(const QString& schluessel)
{
    // Each key is compared on its own; an unknown key does nothing.
    if (schluessel == QLatin1String("Ende"))
        mnuEnde_Click();
    if (schluessel == QLatin1String("Suchen"))
        mnuSucheTZ_Click();
    if (schluessel == QLatin1String("InfoGeld"))
        mnuRegMon_Click(0);
    if (schluessel == QLatin1String("InfoZeit"))
        mnuRegMonZ_Click(0);
}

// --- The one window of the run ---

Quandel& QuandelFenster(QWidget* eltern)
{
    // The parent counts only when the window is created; later calls return the existing window
    // and ignore it.
    if (!g_fenster)
        g_fenster = new Quandel(eltern);
    return *g_fenster;
}

bool QuandelGeladen()
{
    return !g_fenster.isNull();
}

void QuandelEntladen()
{
    // Deleting through a null pointer does nothing, so this may run when no window exists.
    delete g_fenster.data();
    g_fenster = nullptr;
}

namespace {

// Deletes the window and sets the last coin back to 0.
void QuandelWerteZuruecksetzen()
{
    QuandelEntladen();
    LetzteMuenze = 0;
}
// The registration runs during static initialisation; the flag exists only to make that call
// happen.
[[maybe_unused]] const bool g_startwerte = plat::startwerteAnmelden(&QuandelWerteZuruecksetzen);

} // namespace
