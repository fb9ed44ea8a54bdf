#include "printing/ueberweisung.h"

#include "addressbook/kartenfenster.h"
#include "common/berechnen.h"
#include "common/drucken.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/listen.h"
#include "common/programm.h"
#include "common/text.h"
#include "common/ton.h"
#include "common/waechter.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/kuerzel.h"
#include "platform/runtime.h"
#include "platform/sortierung.h"
#include "platform/zahlen.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

const QString kWaehrungen = QStringLiteral("DM;DEM;EUR;ECU;BEF;DKK;NLG;ATS;CHF;HUF;");

// The per-user key of a suffix ("_KontoNr" -> "User_anna_KontoNr").
QString benutzerSchluessel(const QString& suffix)
{
    return QStringLiteral("User_") + BenutzerName() + suffix;
}

QString lesen(const QString& suffix, const QString& vorgabe)
{
    return IniLesen(QString(), QString(), benutzerSchluessel(suffix), vorgabe);
}

QString randText(const QString& was, int mm)
{
    return was + rt::Format(mm / 10.0, QStringLiteral("0.0")) + QStringLiteral(" cm");
}

// A stored margin as the scroll bar takes it: at most 50, whole
// millimetres, halves to the even neighbour.
int randWert(double wert)
{
    return rt::CInt(std::min(wert, 50.0));
}

// Sorts the entries of a combo box the way a sorted list files them,
// keeping its text.
void sortieren(QComboBox* c)
{
    QStringList texte;
    for (int i = 0; i < c->count(); ++i)
        texte << c->itemText(i);
    QStringList sortiert;
    for (int i : plat::sortierteReihenfolge(texte))
        sortiert << texte[i];
    Liste(c)->alleSetzen(sortiert);
}

QComboBox* eingabeListe(QWidget* auf, const QString& name)
{
    auto* c = new QComboBox(auf);
    c->setObjectName(name);
    c->setEditable(true);
    // Enter moves on or does nothing; it never files the text as an entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setDuplicatesEnabled(true);
    return c;
}

QLineEdit* eingabeZeile(QWidget* auf, const QString& name, int grenze)
{
    auto* e = new QLineEdit(auf);
    e->setObjectName(name);
    // Also the program's texts are cut to the field's limit: the paper has
    // no room for more.
    plat::setzeFesteMaxLength(e, grenze);
    return e;
}

QLabel* beschriftung(const QString& text, QWidget* fuer, Qt::GlobalColor farbe)
{
    auto* l = new QLabel(text, fuer->parentWidget());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    l->setBuddy(fuer);
    return l;
}

} // namespace

Überweisung::Überweisung(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("Überweisung"));
    setWindowTitle(QStringLiteral("Überweisung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // Created in the tab order: the entry fields first.
    TxtEmpfängerName = eingabeZeile(this, QStringLiteral("TxtEmpfängerName"), 27);
    TxtEmpfängerKontoNr = eingabeZeile(this, QStringLiteral("TxtEmpfängerKontoNr"), 10);
    TxtEmpfängerBLZ = eingabeZeile(this, QStringLiteral("TxtEmpfängerBLZ"), 8);
    TxtEmpfängerBank = eingabeZeile(this, QStringLiteral("TxtEmpfängerBank"), 50);
    TxtWährung = eingabeListe(this, QStringLiteral("TxtWährung"));
    TxtBetrag = new QLineEdit(this);
    TxtBetrag->setObjectName(QStringLiteral("TxtBetrag"));
    // Only typing is limited: the computed amount is shown whole, never cut
    // into another number.
    plat::setzeMaxLength(TxtBetrag, 12);
    // A longer amount is never cut into another number: a plain amount
    // that fits in its two-decimal form takes that form, anything else is
    // refused as a whole, quoting what was typed or pasted.
    plat::setzeUeberlauf(TxtBetrag, [this](const QString& vorher, const QString& gewollt, const QString&) {
        betragZuLang(vorher, gewollt);
    });
    TxtVerwendung1 = eingabeZeile(this, QStringLiteral("TxtVerwendung1"), 50);
    TxtVerwendung2 = eingabeZeile(this, QStringLiteral("TxtVerwendung2"), 50);
    TxtAuftraggeberName = eingabeListe(this, QStringLiteral("TxtAuftraggeberName"));
    TxtAuftraggeberKontoNr = eingabeListe(this, QStringLiteral("TxtAuftraggeberKontoNr"));
    TxtAuftraggeberBLZ = eingabeListe(this, QStringLiteral("TxtAuftraggeberBLZ"));
    TxtAuftraggeberBank = eingabeListe(this, QStringLiteral("TxtAuftraggeberBank"));

    auto* rahmenFormular = new QGroupBox(QStringLiteral("Formular-Typ"), this);
    rahmenFormular->setObjectName(QStringLiteral("RahmenFormular"));
    optFormular[0] = new QRadioButton(QStringLiteral("&Klassisch mit Durchschlag"), rahmenFormular);
    optFormular[1] = new QRadioButton(QStringLiteral("&Laserware (LW0101)"), rahmenFormular);
    auto* gruppe = new QButtonGroup(this);
    auto* lf = new QVBoxLayout(rahmenFormular);
    for (int i = 0; i < 2; ++i) {
        optFormular[i]->setObjectName(QStringLiteral("optFormular(%1)").arg(i));
        gruppe->addButton(optFormular[i], i);
        lf->addWidget(optFormular[i]);
    }

    auto* rahmenOptionen = new QGroupBox(QStringLiteral("Druck-Optionen"), this);
    rahmenOptionen->setObjectName(QStringLiteral("RahmenOptionen"));
    strgPrintDate = new QCheckBox(QStringLiteral("Datum drucken"), rahmenOptionen);
    strgPrintDate->setObjectName(QStringLiteral("strgPrintDate"));
    ComboSchrift = new QComboBox(rahmenOptionen);
    ComboSchrift->setObjectName(QStringLiteral("ComboSchrift"));
    auto* lo = new QVBoxLayout(rahmenOptionen);
    lo->addWidget(strgPrintDate);
    lo->addWidget(new QLabel(QStringLiteral("Schriftart"), rahmenOptionen));
    lo->addWidget(ComboSchrift);

    auto* rahmenRand = new QGroupBox(QStringLiteral("Druck-Positionierung"), this);
    rahmenRand->setObjectName(QStringLiteral("RahmenPositionierung"));
    laufRandLR = new QScrollBar(Qt::Horizontal, rahmenRand);
    laufRandLR->setObjectName(QStringLiteral("laufRandLR"));
    laufRandOU = new QScrollBar(Qt::Vertical, rahmenRand);
    laufRandOU->setObjectName(QStringLiteral("laufRandOU"));
    for (QScrollBar* s : {laufRandLR, laufRandOU}) {
        s->setRange(0, 50);
        s->setSingleStep(1);
        s->setPageStep(5);
    }
    laufRandOU->setMinimumHeight(60);
    bezRandLR = new QLabel(rahmenRand);
    bezRandLR->setObjectName(QStringLiteral("bezRandLR"));
    bezRandOU = new QLabel(rahmenRand);
    bezRandOU->setObjectName(QStringLiteral("bezRandOU"));
    auto* lr = new QGridLayout(rahmenRand);
    lr->addWidget(bezRandLR, 0, 0);
    lr->addWidget(laufRandLR, 1, 0);
    lr->addWidget(bezRandOU, 2, 0);
    lr->addWidget(laufRandOU, 0, 1, 3, 1);

    befDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    befDrucken->setObjectName(QStringLiteral("befDrucken"));
    befZurück = new QPushButton(QStringLiteral("&Zurück"), this);
    befZurück->setObjectName(QStringLiteral("befZurück"));
    // Enter belongs to the entry fields (it moves on), never to a button.
    for (QPushButton* b : {befDrucken, befZurück}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    bezDrucker = new QLabel(this);
    bezDrucker->setObjectName(QStringLiteral("bezDrucker"));
    bezDrucker->setCursor(Qt::PointingHandCursor);

    // The menus.
    auto* leiste = new QMenuBar(this);
    leiste->setObjectName(QStringLiteral("Menü"));
    auto aktion = [this](QMenu* m, const QString& name, const QString& text, const QKeySequence& taste) {
        QAction* a = m->addAction(text);
        a->setObjectName(name);
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    QMenu* mnuUeberweisung = leiste->addMenu(QStringLiteral("Über&weisung"));
    mnuUeberweisung->setObjectName(QStringLiteral("mnuÜberweisung"));
    mnuDrucken = aktion(mnuUeberweisung, QStringLiteral("mnuDrucken"), QStringLiteral("&Drucken"),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuProtokoll = aktion(mnuUeberweisung, QStringLiteral("mnuProtokoll"), QStringLiteral("&Protokoll...."),
                          QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuFlipEA = aktion(mnuUeberweisung, QStringLiteral("mnuFlipEA"),
                       QStringLiteral("Empfänger und Auftraggeber &vertauschen"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuUeberweisung->addSeparator();
    mnuEnde = aktion(mnuUeberweisung, QStringLiteral("mnuEnde"), QStringLiteral("&Zurück"), QKeySequence(Qt::Key_F12));
    QMenu* mnuEinstellungen = leiste->addMenu(QStringLiteral("&Einstellungen"));
    mnuEinstellungen->setObjectName(QStringLiteral("mnuEinstellungen"));
    mniEinstellSichern = aktion(mnuEinstellungen, QStringLiteral("mniEinstellSichern"),
                                QStringLiteral("Einstellungen &sichern"), QKeySequence());
    mnuDruckerEinrichten = aktion(mnuEinstellungen, QStringLiteral("mnuDruckerEinrichten"),
                                  QStringLiteral("Drucker&einrichtung..."), QKeySequence());

    // Layout: the transfer on the left, payee and amount in red, the payer
    // in blue; the options on the right.
    auto* felder = new QGridLayout;
    int zeile = 0;
    auto feld = [&](const QString& text, QWidget* w, Qt::GlobalColor farbe, int spalte = 0, int breite = 2) {
        felder->addWidget(beschriftung(text, w, farbe), zeile, spalte);
        felder->addWidget(w, zeile + 1, spalte, 1, breite);
    };
    feld(QStringLiteral("Empfänger"), TxtEmpfängerName, Qt::red, 0, 3);
    zeile += 2;
    feld(QStringLiteral("Konto-Nr. des Empfängers"), TxtEmpfängerKontoNr, Qt::red, 0, 1);
    feld(QStringLiteral("Bankleitzahl"), TxtEmpfängerBLZ, Qt::red, 1, 2);
    zeile += 2;
    feld(QStringLiteral("Kreditinstitut"), TxtEmpfängerBank, Qt::red, 0, 3);
    zeile += 2;
    feld(QStringLiteral("Währung"), TxtWährung, Qt::red, 1, 1);
    feld(QStringLiteral("Betrag"), TxtBetrag, Qt::red, 2, 1);
    zeile += 2;
    feld(QStringLiteral("Verwendungszweck"), TxtVerwendung1, Qt::red, 0, 3);
    zeile += 2;
    feld(QStringLiteral("noch Verwendungszweck"), TxtVerwendung2, Qt::red, 0, 3);
    zeile += 2;
    feld(QStringLiteral("Auftraggeber"), TxtAuftraggeberName, Qt::blue, 0, 3);
    zeile += 2;
    feld(QStringLiteral("Konto-Nr. des Auftraggebers"), TxtAuftraggeberKontoNr, Qt::blue, 0, 1);
    feld(QStringLiteral("Bankleitzahl"), TxtAuftraggeberBLZ, Qt::blue, 1, 2);
    zeile += 2;
    feld(QStringLiteral("Kreditinstitut"), TxtAuftraggeberBank, Qt::blue, 0, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtEmpfängerName, TxtEmpfängerBank, TxtVerwendung1,
                                                      TxtVerwendung2, TxtAuftraggeberName, TxtAuftraggeberBank})
        w->setMinimumWidth(360);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(rahmenFormular);
    rechts->addWidget(rahmenOptionen);
    rechts->addWidget(rahmenRand);
    rechts->addStretch(1);
    rechts->addWidget(befDrucken);
    rechts->addWidget(befZurück);
    auto* oben = new QHBoxLayout;
    oben->addLayout(felder, 1);
    oben->addLayout(rechts);
    auto* ganz = new QVBoxLayout(this);
    ganz->setMenuBar(leiste);
    ganz->addLayout(oben);
    ganz->addWidget(bezDrucker);
    ganz->setSizeConstraint(QLayout::SetFixedSize);

    const QList<QWidget*> reihe = {TxtEmpfängerName, TxtEmpfängerKontoNr, TxtEmpfängerBLZ, TxtEmpfängerBank,
                                   TxtWährung, TxtBetrag, TxtVerwendung1, TxtVerwendung2,
                                   TxtAuftraggeberName, TxtAuftraggeberKontoNr, TxtAuftraggeberBLZ,
                                   TxtAuftraggeberBank, optFormular[0], optFormular[1], strgPrintDate,
                                   ComboSchrift, laufRandLR, laufRandOU, befDrucken, befZurück};
    for (int i = 0; i + 1 < reihe.size(); ++i)
        setTabOrder(reihe[i], reihe[i + 1]);

    // The entry fields' keys: focus selects, Enter moves on, "." is ",".
    // The currency keeps the combo box's own keys.
    for (QWidget* w : reihe.mid(0, 12)) {
        if (w == TxtWährung)
            continue;
        w->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->lineEdit()->installEventFilter(this);
    }
    bezDrucker->installEventFilter(this);

    connect(mnuDrucken, &QAction::triggered, this, &Überweisung::mnuDrucken_Click);
    connect(befDrucken, &QPushButton::clicked, this, &Überweisung::mnuDrucken_Click);
    connect(mnuProtokoll, &QAction::triggered, this, &Überweisung::mnuProtokoll_Click);
    connect(mnuFlipEA, &QAction::triggered, this, &Überweisung::mnuFlipEA_Click);
    connect(mnuEnde, &QAction::triggered, this, &Überweisung::mnuEnde_Click);
    connect(befZurück, &QPushButton::clicked, this, &Überweisung::mnuEnde_Click);
    connect(mniEinstellSichern, &QAction::triggered, this, &Überweisung::mniEinstellSichern_Click);
    connect(mnuDruckerEinrichten, &QAction::triggered, this, &Überweisung::mnuDruckerEinrichten_Click);
    connect(laufRandLR, &QScrollBar::valueChanged, this, &Überweisung::laufRandLR_Change);
    connect(laufRandOU, &QScrollBar::valueChanged, this, &Überweisung::laufRandOU_Change);

    // Ctrl+V swaps payer and payee instead of pasting, Ctrl+E and Ctrl+P
    // are the window's too.
    plat::menueKuerzelVorrang(this);
    HilfeTasteEinrichten(this, 300);
    if (parent)
        setWindowIcon(parent->windowIcon());
    Form_Load();
}


void Überweisung::Form_Load()
{
    plat::setMauszeiger(plat::vbHourglass);
    Z::Ueberspringen([&] { mniEinstellSichern->setEnabled(NurLesen == 0); });
    Z::Ueberspringen([&] {
        DruckerSchriftenListe(ComboSchrift);
        sortieren(ComboSchrift);
    });
    Z::Ueberspringen([&] {
        int gefunden = ListeSuchen(ComboSchrift, lesen(QStringLiteral("_UeberweisFont"), QStringLiteral("Courier NEW")));
        for (const QString& ersatz : {QStringLiteral("Courier NEW"), QStringLiteral("ARIAL")})
            if (gefunden < 0)
                gefunden = ListeSuchen(ComboSchrift, ersatz);
        ComboSchrift->setCurrentIndex(std::max(gefunden, 0));
    });
    Z::Ueberspringen([&] {
        // Written back at once, so that the list stands in the file to be
        // edited from the first use on.
        const QString kuerzel = IniLesen(QString(), QString(), QStringLiteral("Währungskürzel"), kWaehrungen);
        IniSchreiben(QString(), QString(), QStringLiteral("Währungskürzel"), kuerzel);
        TextAlsListe(TxtWährung, kuerzel, QStringLiteral(";"));
        Liste(TxtWährung)->hinzufuegen(QString());
        sortieren(TxtWährung);
        TxtWährung->setEditText(lesen(QStringLiteral("_UeberweisWährung"), QStringLiteral("DM")));
    });
    const std::pair<QComboBox*, const char*> zahler[] = {
        {TxtAuftraggeberName, "Name"},
        {TxtAuftraggeberKontoNr, "Nr"},
        {TxtAuftraggeberBank, "Bank"},
        {TxtAuftraggeberBLZ, "BLZ"},
    };
    for (const auto& [liste, wort] : zahler)
        Z::Ueberspringen([&] {
            TextAlsListe(liste, lesen(QStringLiteral("_AllKonto") + QString::fromUtf8(wort), QString()),
                         QStringLiteral(";"));
        });
    for (const auto& [liste, wort] : zahler)
        Z::Ueberspringen([&] {
            const QString vorgabe = liste == TxtAuftraggeberName ? BenutzerName() : QString();
            liste->setEditText(lesen(QStringLiteral("_Konto") + QString::fromUtf8(wort), vorgabe));
        });
    Z::Ueberspringen([&] { bezDrucker->setText(DruckerBezeichnung()); });
    Z::Ueberspringen([&] { strgPrintDate->setChecked(rt::ValOderNull(lesen(QStringLiteral("_DruckeDatum"), QStringLiteral("1"))) != 0); });
    // A refused top margin (a negative one) leaves the bar at 0; one too
    // large to hold is above 50 as any large one.
    Z::Ueberspringen([&] {
        laufRandLR->setValue(randWert(std::abs(rt::ValUnbegrenzt(lesen(QStringLiteral("_KontoRandLinks"), QStringLiteral("0.5"))))));
    });
    Z::Ueberspringen([&] {
        laufRandOU->setValue(randWert(std::max(rt::ValUnbegrenzt(lesen(QStringLiteral("_KontoRandOben"), QStringLiteral("0.5"))), 0.0)));
    });
    Z::Ueberspringen([&] {
        // A stored kind of neither form selects the laser form, as a first
        // opening does: the window never prints without a form.
        const double art = rt::rundenGerade(rt::ValUnbegrenzt(lesen(QStringLiteral("_BankForm"), QStringLiteral("1"))));
        optFormular[art == 0 ? 0 : 1]->setChecked(true);
    });
    laufRandLR_Change();
    laufRandOU_Change();
    plat::setMauszeiger(plat::vbDefault);
}

double Überweisung::randLinks() const
{
    return laufRandLR->value() / 10.0;
}

double Überweisung::randOben() const
{
    return laufRandOU->value() / 10.0;
}

void Überweisung::laufRandLR_Change()
{
    bezRandLR->setText(randText(QStringLiteral("Linker Rand = "), laufRandLR->value()));
}

void Überweisung::laufRandOU_Change()
{
    bezRandOU->setText(randText(QStringLiteral("Oberer Rand = "), laufRandOU->value()));
}

namespace {

// The amount's twelve places on the form: nine digits, the comma and two
// decimals.
constexpr double HOECHSTBETRAG = 999999999.99;

// The amount with its thousands points taken out ("1.000,00", "12.345"),
// so that the evaluator reads it. A number with more than one decimal mark
// ("1,000,00"), or one that a letter follows (an exponent as in "1e999",
// which the evaluator would read as the number e), is no amount: nullopt.
std::optional<QString> ohneTausenderpunkte(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("[0-9.,]+"));
    static const QRegularExpression gruppiert(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+(,[0-9]*)?$"));
    static const QRegularExpression einfach(QStringLiteral("^[0-9]*[.,]?[0-9]*$"));
    QString aus;
    qsizetype bis = 0;
    for (auto it = zahl.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString n = m.captured();
        if (gruppiert.match(n).hasMatch())
            n.remove(QLatin1Char('.'));
        else if (!einfach.match(n).hasMatch())
            return std::nullopt;
        if (m.capturedEnd() < text.size() && text.at(m.capturedEnd()).isLetter())
            return std::nullopt;
        aus += text.mid(bis, m.capturedStart() - bis) + n;
        bis = m.capturedEnd();
    }
    return aus + text.mid(bis);
}

// The amount as the form prints and logs it: "" for an empty field, the
// value with two decimals, or nullopt when the text is no plain amount of
// money in the form's range: the evaluator fails or leaves text unread, or
// the value is below 0 or above what the form holds.
std::optional<QString> betragAlsText(const QString& text)
{
    const QString t = rt::Trim(text);
    if (t.isEmpty())
        return QString();
    const std::optional<QString> lesbar = ohneTausenderpunkte(t);
    if (!lesbar)
        return std::nullopt;
    const std::optional<double> wert = BerechnenGanz(*lesbar);
    if (!wert || *wert < 0 || std::round(*wert * 100) / 100 > HOECHSTBETRAG)
        return std::nullopt;
    return rt::Format(*wert == 0 ? 0.0 : *wert, QStringLiteral("0.00"));
}

} // namespace

void Überweisung::TxtBetrag_LostFocus()
{
    BetragUebernehmen();
}

void Überweisung::betragZuLang(const QString& vorher, const QString& gewollt)
{
    if (const std::optional<QString> betrag = betragAlsText(gewollt)) {
        // One key more than fits is only refused (the field holds its
        // twelve places); a pasted amount takes its two-decimal form.
        if (gewollt.size() - vorher.size() <= 1)
            return;
        if (betrag->size() <= 12) {
            TxtBetrag->setText(*betrag);
            return;
        }
    }
    TxtBetrag->setText(vorher);
    betragAbweisen(gewollt);
}

bool Überweisung::BetragUebernehmen()
{
    const QString text = TxtBetrag->text();
    if (const std::optional<QString> betrag = betragAlsText(text)) {
        if (*betrag != text)
            TxtBetrag->setText(*betrag);
        return true;
    }
    betragAbweisen(text);
    return false;
}

void Überweisung::betragAbweisen(const QString& text)
{
    plat::MsgBox(QStringLiteral("»") + text
                     + QStringLiteral("« ist kein Betrag, den das Formular drucken kann.\r\n\r\nBitte geben Sie einen "
                                      "Betrag von 0,00 bis 999.999.999,99 ein, zum Beispiel 1.000,00 oder 12,50+7,50."),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("Überweisung"));
    // Back to the amount once the focus has gone where the user sent it.
    QTimer::singleShot(0, TxtBetrag, [this] {
        TxtBetrag->setFocus(Qt::OtherFocusReason);
        TxtBetrag->selectAll();
    });
}

void Überweisung::mnuFlipEA_Click()
{
    const std::pair<QComboBox*, QLineEdit*> paare[] = {
        {TxtAuftraggeberName, TxtEmpfängerName},
        {TxtAuftraggeberKontoNr, TxtEmpfängerKontoNr},
        {TxtAuftraggeberBLZ, TxtEmpfängerBLZ},
        {TxtAuftraggeberBank, TxtEmpfängerBank},
    };
    for (const auto& [zahler, empfaenger] : paare) {
        const QString t = zahler->currentText();
        zahler->setEditText(empfaenger->text());
        empfaenger->setText(t);
    }
}

void Überweisung::mniEinstellSichern_Click()
{
    // Told last, with the default pointer back.
    Z::ZeichenMelder zeichen(windowTitle());
    plat::setMauszeiger(plat::vbHourglass);
    auto k = [](const char* suffix) { return benutzerSchluessel(QString::fromUtf8(suffix)); };
    IniSchreibenMehrere(QString(), QString(),
                        {
                            {k("_KontoRandLinks"), rt::Str(laufRandLR->value())},
                            {k("_KontoRandOben"), rt::Str(laufRandOU->value())},
                            {k("_DruckeDatum"), rt::Str(strgPrintDate->isChecked() ? 1 : 0)},
                            {k("_BankForm"), optFormular[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1")},
                            {k("_UeberweisWährung"), TxtWährung->currentText()},
                            {k("_KontoName"), rt::Trim(TxtAuftraggeberName->currentText())},
                            {k("_KontoNr"), rt::Trim(TxtAuftraggeberKontoNr->currentText())},
                            {k("_KontoBank"), rt::Trim(TxtAuftraggeberBank->currentText())},
                            {k("_KontoBLZ"), rt::Trim(TxtAuftraggeberBLZ->currentText())},
                            {k("_AllKontoName"), ListeAlsText(TxtAuftraggeberName, QStringLiteral(";"))},
                            {k("_AllKontoNr"), ListeAlsText(TxtAuftraggeberKontoNr, QStringLiteral(";"))},
                            {k("_AllKontoBank"), ListeAlsText(TxtAuftraggeberBank, QStringLiteral(";"))},
                            {k("_AllKontoBLZ"), ListeAlsText(TxtAuftraggeberBLZ, QStringLiteral(";"))},
                            {k("_UeberweisFont"), ComboSchrift->currentText()},
                        });
    plat::setMauszeiger(plat::vbDefault);
}

void Überweisung::mnuDruckerEinrichten_Click()
{
    DruckerEinrichten(bezDrucker);
}

void Überweisung::bezDrucker_Click()
{
    mnuDruckerEinrichten_Click();
}

void Überweisung::mnuEnde_Click()
{
    hide();
}

void Überweisung::reject()
{
    // Esc and the close box hide the window as "Zurück" does; the opener
    // unloads it.
    mnuEnde_Click();
}

bool Überweisung::eventFilter(QObject* o, QEvent* e)
{
    if (o == bezDrucker) {
        if (e->type() == QEvent::MouseButtonRelease) {
            bezDrucker_Click();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    // The entry control, also when the event reaches a combo box's editor.
    QWidget* feld = qobject_cast<QWidget*>(o);
    if (feld && qobject_cast<QComboBox*>(feld->parentWidget()))
        feld = feld->parentWidget();
    if (!feld)
        return QDialog::eventFilter(o, e);

    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && feld != TxtAuftraggeberBLZ && feld != TxtAuftraggeberBank) {
            focusNextPrevChild(true);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (feld != TxtBetrag && o == feld) {
            QLineEdit* editor = qobject_cast<QLineEdit*>(feld);
            if (auto* c = qobject_cast<QComboBox*>(feld))
                editor = c->lineEdit();
            // After the click that brought the focus has placed the caret.
            QTimer::singleShot(0, editor, [editor] {
                if (editor->hasFocus())
                    editor->selectAll();
            });
        }
        break;
    case QEvent::FocusOut:
        if (feld == TxtBetrag) {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            // Leaving the field, not the window.
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                TxtBetrag_LostFocus();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

void mnuPrnÜberweisung_Click(KartenFenster& main)
{
    Überweisung f(main.Fenster());
    f.TxtEmpfängerName->setText(rt::Trim(main.FeldText(2) + QLatin1Char(' ') + main.FeldText(1)));
    f.TxtEmpfängerKontoNr->setText(main.FeldText(17));
    f.TxtEmpfängerBLZ->setText(main.FeldText(18));
    f.TxtEmpfängerBank->setText(main.FeldText(19));
    f.TxtVerwendung1->setText(main.FeldText(10));
    f.exec();
}
