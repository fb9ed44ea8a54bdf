/*
 * The options dialog on three tab pages. On construction it loads its five switches from the
 * program's own ini, and every way of closing writes them back. The font and colour buttons change
 * the main window's field editors at once through KartenFenster. The outside-program buttons store
 * the chosen program's path in the ini. SetupZeigen builds a fresh dialog on the stack for each
 * opening, so the switches are read anew every time.
 */
#include "shell/setup.h"

#include "addressbook/kartenfenster.h"
#include "common/fehler.h"
#include "shell/fenster.h"
#include "common/ini.h"
#include "platform/dialogs.h"
#include "platform/farben.h"
#include "platform/festegroesse.h"
#include "platform/runtime.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One switch: the Setup member holding its box, its ini key, and the text used when the key is
// missing.
struct Schalter {
    QCheckBox* Setup::*feld;
    const char* schluessel;
    const char* vorgabe;
};

// Reads a key of the program's own ini (empty file and section names), returned as text.
QString ini(const char* schluessel, const char* vorgabe)
{
    return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), QString::fromUtf8(vorgabe));
}

void iniSchreiben(const QString& schluessel, const QString& wert)
{
    IniSchreiben(QString(), QString(), schluessel, wert);
}

// A page of the tab control: its line of text, a 32 x 32 picture and what
// the page holds.
QWidget* seite(QTabWidget* tab, const QString& titel, const QString& text, QStyle::StandardPixmap bild)
{
    auto* w = new QWidget(tab);
    auto* l = new QVBoxLayout(w);
    auto* kopf = new QHBoxLayout;
    auto* b = new QLabel(w);
    b->setPixmap(tab->style()->standardIcon(bild).pixmap(32, 32));
    kopf->addWidget(b);
    kopf->addWidget(new QLabel(text, w), 1);
    l->addLayout(kopf);
    tab->addTab(w, titel);
    return w;
}

} // namespace

Setup::Setup(KartenFenster& main) : plat::Dialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    plat::festeGroesse(this);

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    auto knopf = [this](QWidget* auf, const QString& name, const QString& text) {
        auto* b = new QPushButton(text, auf);
        b->setObjectName(name);
        // Auto-default is off so that Enter in the dialog reaches only "&Ok", the one default
        // button.
        b->setAutoDefault(false);
        return b;
    };
    auto box = [](QWidget* auf, const char* name, const QString& text) {
        auto* c = new QCheckBox(text, auf);
        c->setObjectName(QString::fromUtf8(name));
        return c;
    };

    {
        QWidget* s = seite(SSTab, QStringLiteral("Allgemeines"), QStringLiteral("Allgemeine Einstellungen."),
                           QStyle::SP_ComputerIcon);
        Rahmen2 = new QGroupBox(QStringLiteral("Beim Programmstart..."), s);
        Rahmen2->setObjectName(QStringLiteral("Rahmen2"));
        StrgAuswahl = box(Rahmen2, "StrgAuswahl", QStringLiteral("Adressdateiauswahl &starten"));
        (new QVBoxLayout(Rahmen2))->addWidget(StrgAuswahl);
        auto* rahmen = new QGroupBox(QStringLiteral("Automatische Formatierungen und Funktionen"), s);
        rahmen->setObjectName(QStringLiteral("Rahmen1"));
        StrgOrtPlz = box(rahmen, "StrgOrtPlz", QStringLiteral("Ort aus &PLZ ermitteln"));
        StrgAutoNameDoppelt = box(rahmen, "StrgAutoNameDoppelt", QStringLiteral("Doppelte &Namen suchen"));
        strgAutoFormatUcase = box(rahmen, "strgAutoFormatUcase", QStringLiteral("Wortanfänge in &Großschrift"));
        strgAutoFormatTrim = box(rahmen, "strgAutoFormatTrim", QStringLiteral("&Leerzeichen abschneiden"));
        auto* r = new QVBoxLayout(rahmen);
        for (QCheckBox* c : {StrgOrtPlz, StrgAutoNameDoppelt, strgAutoFormatUcase, strgAutoFormatTrim})
            r->addWidget(c);
        s->layout()->addWidget(Rahmen2);
        s->layout()->addWidget(rahmen);
    }
    {
        QWidget* s = seite(SSTab, QStringLiteral("Schriften"),
                           QStringLiteral("Legen Sie die Schriften für verschiedene Eingabefelder fest."),
                           QStyle::SP_FileDialogDetailedView);
        BefSetFont[0] = knopf(s, QStringLiteral("BefSetFont(0)"), QStringLiteral("&Eingabefelder"));
        BefSetFont[1] = knopf(s, QStringLiteral("BefSetFont(1)"), QStringLiteral("&Bemerkungsfeld"));
        BefSetBackCol = knopf(s, QStringLiteral("BefSetBackCol"), QStringLiteral("&Hintergrundfarbe"));
        for (QPushButton* b : {BefSetFont[0], BefSetFont[1], BefSetBackCol})
            s->layout()->addWidget(b);
    }
    {
        QWidget* s = seite(SSTab, QStringLiteral("Externes"), QStringLiteral("Melden Sie externe Programme an."),
                           QStyle::SP_DriveCDIcon);
        // They are laid out as 0, 2, 1 so the two D-Info buttons sit together. Each index still
        // matches its row of the EXTERN table in befExtern_Click: 0 is D-Info 3.0, 1 is the PLZ
        // program, 2 is D-Info 97.
        befExtern[0] = knopf(s, QStringLiteral("befExtern(0)"), QStringLiteral("&D-Info 3.0 anmelden"));
        befExtern[2] = knopf(s, QStringLiteral("befExtern(2)"), QStringLiteral("D-&Info 97 anmelden"));
        befExtern[1] = knopf(s, QStringLiteral("befExtern(1)"), QStringLiteral("E&xternes PLZ-Programm"));
        for (QPushButton* b : {befExtern[0], befExtern[2], befExtern[1]})
            s->layout()->addWidget(b);
    }
    // The cast holds because seite gives every page a QVBoxLayout. The stretch pushes each page's
    // content to the top.
    for (int i = 0; i < SSTab->count(); ++i)
        static_cast<QVBoxLayout*>(SSTab->widget(i)->layout())->addStretch(1);

    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setDefault(true);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(befOk);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(SSTab, 1);
    ganz->addLayout(unten);

    connect(befOk, &QPushButton::clicked, this, &Setup::befOk_Click);
    for (int i = 0; i < 2; ++i)
        connect(BefSetFont[i], &QPushButton::clicked, this, [this, i] { BefSetFont_Click(i); });
    connect(BefSetBackCol, &QPushButton::clicked, this, &Setup::BefSetBackCol_Click);
    for (int i = 0; i < 3; ++i)
        connect(befExtern[i], &QPushButton::clicked, this, [this, i] { befExtern_Click(i); });

    HilfeTasteEinrichten(this, 301);
    // Runs last, because it sets check boxes that must all exist by now.
    Form_Load();
}


void Setup::Form_Load()
{
    Z::Ueberspringen([&] { setWindowIcon(m_main.Fenster()->windowIcon()); });
    Z::Ueberspringen([&] { SSTab->setCurrentIndex(0); });
    // The keys here must match those written by befOk_Click, or a switch would not survive a
    // restart.
    const Schalter schalter[] = {
        {&Setup::StrgAuswahl, "AuswahlÖffnen", "0"},
        {&Setup::StrgOrtPlz, "OrtAusPlz", "1"},
        {&Setup::strgAutoFormatUcase, "AutoFormatUCase", "0"},
        {&Setup::strgAutoFormatTrim, "AutoFormatTrim", "0"},
        {&Setup::StrgAutoNameDoppelt, "AutoSucheDoppeltenNamen", "0"},
    };
    for (const Schalter& s : schalter)
        Z::Ueberspringen([&] { (this->*s.feld)->setChecked(rt::ValOderNull(ini(s.schluessel, s.vorgabe)) != 0); });
}

void Setup::befOk_Click()
{
    const std::pair<const char*, QCheckBox*> werte[] = {
        {"AuswahlÖffnen", StrgAuswahl},
        {"OrtAusPlz", StrgOrtPlz},
        {"AutoSucheDoppeltenNamen", StrgAutoNameDoppelt},
        {"AutoFormatUCase", strgAutoFormatUcase},
        {"AutoFormatTrim", strgAutoFormatTrim},
    };
    for (const auto& [schluessel, box] : werte)
        iniSchreiben(QString::fromUtf8(schluessel), box->isChecked() ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    // hide ends the modal exec in SetupZeigen, which then destroys the dialog.
    hide();
}

void Setup::reject()
{
    // Esc and the close box keep the switches, as "&Ok" does.
    befOk_Click();
}

void Setup::BefSetFont_Click(int index)
{
    // Button 0 changes editor 0 and button 1 changes editor 11. Only button 0 spreads its font
    // further.
    const int feld = index == 0 ? 0 : 11;
    m_main.FeldSchriftWaehlen(feld, 16, 4);
    if (index != 0)
        return;
    // The single-line editors take editor 0's font text; the remarks and the
    // two dates keep their own fonts.
    QString text;
    Z::Ueberspringen([&] { text = m_main.FeldSchrift(feld); });
    // Editor 0 is the source, so the copy starts at 1.
    for (int i = 1; i < AnzahlFelder; ++i) {
        if (i == 15 || i == 16 || !m_main.FeldEinzeilig(i))
            continue;
        Z::Ueberspringen([&] { m_main.FeldSchriftSetzen(i, text, QStringLiteral("Alles")); });
    }
}

void Setup::BefSetBackCol_Click()
{
    Z::Ueberspringen([&] {
        // The colour is kept as a number, so it is turned into a QColor for the dialog and back
        // again. A cancelled colour dialog gives no value and leaves the background as it is.
        const QColor start = plat::farbeAusNummer(m_main.FeldHintergrund(0));
        if (const auto farbe = plat::dialoge().colorDialog(start, QStringLiteral("Farbe")))
            m_main.FeldHintergrundSetzen(0, plat::nummerAusFarbe(*farbe));
    });
}

void Setup::befExtern_Click(int index)
{
    struct Extern {
        const char* titel;
        const char* filter;
        const char* version;
    } static const EXTERN[] = {
        {"Wo ist das D-Info 3.0 Startprogramm?", "D-Info 3.0|DINFOWIN.EXE|Programm|*.exe;*.com;*.bat;*.pif|", "3.0"},
        {"Wählen Sie ein externes PLZ-Programm", "Programm|*.exe;*.com;*.bat;*.pif|", nullptr},
        {"Wo ist das D-Info 97 Startprogramm?", "D-Info 97|Dinfo32.exe|Programm|*.exe;*.com;*.bat;*.pif|", "97"},
    };
    // index comes only from the three button connections in the constructor, 0 to 2.
    const Extern& e = EXTERN[index];
    // Any failure, the dialog's cancel included, ends the command without
    // writing anything.
    try {
        const auto datei = plat::dialoge().fileDialog(false, QString::fromUtf8(e.titel), QString(),
                                                      ProgrammFilter(QString::fromUtf8(e.filter)));
        if (!datei || datei->isEmpty())
            return;
        // Both D-Info rows write the same two keys, so registering one replaces the other. The PLZ
        // program has no version and goes to its own key.
        if (e.version) {
            iniSchreiben(QStringLiteral("DInfoPrg"), *datei);
            iniSchreiben(QStringLiteral("DInfoVer"), QString::fromUtf8(e.version));
        } else {
            iniSchreiben(QStringLiteral("ExtPlzSuche"), *datei);
        }
    } catch (const std::exception&) {
    }
}

void SetupZeigen(KartenFenster& main)
{
    // Lives on the stack: built and loaded from the ini, shown modally, and destroyed on return.
    Setup setup(main);
    setup.exec();
}
