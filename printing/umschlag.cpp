/*
 * Builds the envelope dialog, fills it and prints one envelope. The constructor lays out the menus
 * and boxes and then runs Form_Load, which reads the saved settings, lists the envelope sizes,
 * selects the saved mask and fills the address from that mask and the main window's selected row.
 * Settings live in the ini under keys made of User_, the user name and a suffix, and
 * EinstellungenSichern writes them back. Printing checks the printer, appends a log entry, reads
 * the envelope size from the chosen entry's text, prints the sender at the top left and the
 * address lines lower down, and hides the window once the job has ended.
 */
#include "printing/umschlag.h"

#include "addressbook/adresswerte.h"
#include "addressbook/adressbuch.h"
#include "addressbook/kartenfenster.h"
#include "addressbook/masken.h"
#include "common/dateihilfen.h"
#include "common/drucken.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/schrift.h"
#include "common/feldschrift.h"
#include "common/text.h"
#include "common/ton.h"
#include "common/waechter.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/eingabegrenze.h"
#include "platform/error.h"
#include "platform/farben.h"
#include "platform/festegroesse.h"
#include "platform/dateien/dateien.h"
#include "platform/kuerzel.h"
#include "platform/printer.h"
#include "platform/runtime.h"
#include "printing/druckfenster.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// The list order gives the index saved as Umschlagsgröße, and Form_Load accepts only 0 to 7.
// PulDrucken_Click takes the width from characters 0-3 and the height from characters 7-10, so
// every entry must begin with that fixed pattern: "16.2 x 11.4 ..." gives 16.2 and 11.4 cm.
const char* const FORMATE[] = {
    "22.0 x 11.0 cm Umschlag DL (breit)", "16.2 x 11.4 cm Umschlag C6 (Standard)",
    "22.9 x 16.2 cm Umschlag C5",         "32.4 x 22.9 cm Umschlag C4",
    "22.9 x 11.4 cm Umschlag C65",        "17.6 x 12.5 cm Umschlag B6",
    "25.0 x 17.6 cm Umschlag B5",         "35.3 x 25.0 cm Umschlag B4",
};

// Reads a key with no file or section given to IniLesen; vorgabe is handed on as its default.
QString lesen(const QString& schluessel, const QString& vorgabe = QString())
{
    return IniLesen(QString(), QString(), schluessel, vorgabe);
}

void schreiben(const QString& schluessel, const QString& wert)
{
    IniSchreiben(QString(), QString(), schluessel, wert);
}

// Per-user key: User_, the user name, then rest, as in User_<name>_FontAbs; without rest the key
// holds the sender text.
QString benutzerSchluessel(const QString& rest = QString())
{
    return QStringLiteral("User_") + BenutzerName() + rest;
}

// The envelope on the picture that prints.
QPixmap umschlagBild()
{
    // A 48 × 32 picture drawn at run time on a transparent ground: the envelope's body, two lines
    // for the flap meeting at (24, 18) and a red stamp at the upper right.
    QPixmap bild(48, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 250, 225));
    p.drawRect(QRectF(2, 3, 44, 27));
    p.drawLine(QPointF(2, 3), QPointF(24, 18));
    p.drawLine(QPointF(46, 3), QPointF(24, 18));
    p.fillRect(QRectF(37, 6, 6, 7), QColor(200, 30, 30));
    return bild;
}

} // namespace

Umschlag::Umschlag(KartenFenster& main)
    : plat::Dialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("Umschlag"));
    setWindowTitle(QStringLiteral("Briefumschlag"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    auto* leiste = new QMenuBar(this);
    QMenu* mUmschlag = leiste->addMenu(QStringLiteral("&Umschlag"));
    QMenu* mEinstellungen = leiste->addMenu(QStringLiteral("&Einstellungen"));
    const auto aktion = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromUtf8(name));
        return a;
    };
    PulDrucken = aktion(mUmschlag, "PulDrucken", QStringLiteral("&Drucken"));
    PulDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFlipAA = aktion(mUmschlag, "mnuFlipAA", QStringLiteral("Anschrift mit Absender &vertauschen"));
    mnuFlipAA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    mUmschlag->addSeparator();
    PulEnde = aktion(mUmschlag, "PulEnde", QStringLiteral("&Zurück"));
    PulEnde->setShortcut(QKeySequence(Qt::Key_F12));
    QMenu* mSchrift = mEinstellungen->addMenu(QStringLiteral("&Schrift und Farbe einstellen"));
    PulSchriftAbsender = aktion(mSchrift, "PulSchriftAbsender", QStringLiteral("&Absender..."));
    PulSchriftAnschrift = aktion(mSchrift, "PulSchriftAnschrift", QStringLiteral("A&nschrift..."));
    mnuAnschrLinks = aktion(mEinstellungen, "mnuAnschrLinks", QStringLiteral("Anschrift &linksbündig drucken"));
    mnuAnschrLinks->setCheckable(true);
    mnuLandscape = aktion(mEinstellungen, "mnuLandscape", QStringLiteral("Umschlag im &Querformat"));
    mnuLandscape->setCheckable(true);
    mEinstellungen->addSeparator();
    PulEinstellSichern = aktion(mEinstellungen, "PulEinstellSichern", QStringLiteral("Einstellungen &sichern"));
    PulDruckerEinrichten = aktion(mEinstellungen, "PulDruckerEinrichten", QStringLiteral("Drucker&einrichtung..."));
    // The window's own shortcuts win over the boxes' built-in keys (Ctrl+V).
    for (QAction* a : {PulDrucken, mnuFlipAA, PulEnde})
        a->setShortcutContext(Qt::WindowShortcut);

    bezDrucker = new QLabel(this);
    bezDrucker->setObjectName(QStringLiteral("bezDrucker"));
    KombiFormat = new QComboBox(this);
    KombiFormat->setObjectName(QStringLiteral("KombiFormat"));
    KombiFormat->setToolTip(QStringLiteral("Umschlagsformat auswählen"));
    ComboMasken = new QComboBox(this);
    ComboMasken->setObjectName(QStringLiteral("ComboMasken"));
    TxtAbsender = new plat::MehrzeilenFeld(this);
    TxtAbsender->setObjectName(QStringLiteral("TxtAbsender"));
    TxtAbsender->setMaxLength(255);
    TxtAbsender->setFont(QFont(QStringLiteral("Arial"), 12));
    TxtAnschrift = new plat::MehrzeilenFeld(this);
    TxtAnschrift->setObjectName(QStringLiteral("TxtAnschrift"));
    TxtAnschrift->setMaxLength(1024);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(15.75);
        TxtAnschrift->setFont(f);
    }
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("...ab geht die Post"));
    Image1->setPixmap(umschlagBild());
    Image1->setCursor(Qt::PointingHandCursor);

    auto* formatTitel = new QLabel(QStringLiteral("Umschlagsformat"), this);
    formatTitel->setBuddy(KombiFormat);
    auto* maskeTitel = new QLabel(QStringLiteral("Maske"), this);
    maskeTitel->setBuddy(ComboMasken);
    auto* g = new QGridLayout(this);
    g->setMenuBar(leiste);
    g->addWidget(formatTitel, 0, 0);
    g->addWidget(maskeTitel, 0, 1);
    g->addWidget(KombiFormat, 1, 0);
    g->addWidget(ComboMasken, 1, 1);
    // The picture spans the two top rows at the right; the sender and address boxes span all three
    // columns and share the spare height 2 : 3 through the stretch of rows 2 and 3.
    g->addWidget(Image1, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(TxtAbsender, 2, 0, 1, 3);
    g->addWidget(TxtAnschrift, 3, 0, 1, 3);
    g->addWidget(bezDrucker, 4, 0, 1, 3);
    g->setRowStretch(2, 2);
    g->setRowStretch(3, 3);
    resize(540, 420);

    connect(PulDrucken, &QAction::triggered, this, &Umschlag::PulDrucken_Click);
    connect(mnuFlipAA, &QAction::triggered, this, &Umschlag::mnuFlipAA_Click);
    connect(PulEnde, &QAction::triggered, this, &Umschlag::PulEnde_Click);
    connect(PulSchriftAbsender, &QAction::triggered, this, &Umschlag::PulSchriftAbsender_Click);
    connect(PulSchriftAnschrift, &QAction::triggered, this, &Umschlag::PulSchriftAnschrift_Click);
    // The items invert their own ticks when chosen.
    connect(mnuAnschrLinks, &QAction::triggered, this, &Umschlag::mnuAnschrLinks_Click);
    connect(mnuLandscape, &QAction::triggered, this, &Umschlag::mnuLandscape_Click);
    connect(PulEinstellSichern, &QAction::triggered, this, &Umschlag::PulEinstellSichern_Click);
    connect(PulDruckerEinrichten, &QAction::triggered, this, &Umschlag::PulDruckerEinrichten_Click);
    // activated fires only on a user's choice, not when Form_Load selects the saved mask, so
    // Form_Load fills the address itself at its end.
    connect(ComboMasken, &QComboBox::activated, this, &Umschlag::ComboMasken_Click);
    // The filter turns a double click on the printer's name into printer setup and a left click on
    // the picture into printing.
    bezDrucker->installEventFilter(this);
    Image1->installEventFilter(this);

    HilfeTasteEinrichten(this, 265);
    plat::menueKuerzelVorrang(this);
    Form_Load();
}


// Order matters: the settings set the fonts and the alignment tick, the size list must exist
// before the saved index is selected, the mask list before the saved mask, and the address is
// filled last from whichever mask ended up selected.
void Umschlag::Form_Load()
{
    Z::Ueberspringen([&] { setWindowIcon(m_main.Fenster()->windowIcon()); });
    Z::Ueberspringen([&] { bezDrucker->setText(DruckerBezeichnung()); });
    Z::Ueberspringen([&] { EinstellungenLaden(); });
    Z::Ueberspringen([&] {
        KombiFormat->clear();
        for (const char* f : FORMATE)
            KombiFormat->addItem(QString::fromUtf8(f));
        // The saved index defaults to 1 (C6); a value below 0 or above 7 falls back to 0, so 9
        // selects DL while 3 selects C4.
        const double wert = rt::ValOderNull(lesen(QStringLiteral("Umschlagsgröße"), QStringLiteral("1")));
        KombiFormat->setCurrentIndex(wert < 0 || wert > 7 ? 0 : rt::CInt(wert));
    });
    Z::Ueberspringen([&] { MaskenListeFuellen(ComboMasken); });
    Z::Ueberspringen([&] {
        MaskeAuswaehlen(ComboMasken, lesen(benutzerSchluessel(QStringLiteral("_UmschlagsMaske")),
                                           QStringLiteral("Umschlag")));
    });
    // Called outside the wrapper, since selecting the mask above does not raise activated.
    ComboMasken_Click();
}

void Umschlag::EinstellungenLaden()
{
    // The per-user sender is only the fallback: a key named after the address file,
    // UmschlagSpezialAbsender_ plus DateiTeil of its path, is read with the per-user text as its
    // default.
    const QString absender = lesen(benutzerSchluessel(), QStringLiteral("Ihr Absender"));
    BoxTextSetzen(TxtAbsender,
                  lesen(QStringLiteral("UmschlagSpezialAbsender_") + DateiTeil(m_main.Buch().AdressDateiPfad(), 1), absender));
    // The older keys win; the newer ones are those the window writes.
    const auto schriftLesen = [](const QString& alt, const QString& neu) {
        // A text in the old key Font_Abs_<user> or Font_Ans_<user> is used as it stands; only an
        // empty one falls through to the newer User_ key.
        const QString text = lesen(alt);
        return text.isEmpty() ? lesen(neu) : text;
    };
    const QString user = BenutzerName();
    SchriftSetzen(TxtAbsender,
                  schriftLesen(QStringLiteral("Font_Abs_") + user, benutzerSchluessel(QStringLiteral("_FontAbs"))),
                  QStringLiteral("Alles"));
    SchriftSetzen(TxtAnschrift,
                  schriftLesen(QStringLiteral("Font_Ans_") + user, benutzerSchluessel(QStringLiteral("_FontAns"))),
                  QStringLiteral("Alles"));
    // The tick defaults to on ("1"); any non-zero value, such as the "-1" written on save, ticks
    // it.
    mnuAnschrLinks->setChecked(
        rt::ValOderNull(lesen(benutzerSchluessel(QStringLiteral("_AnschriftAlign")), QStringLiteral("1"))) != 0);
    const std::int32_t hintergrund = plat::hintergrundFarbe(this);
    plat::hintergrundFarbeSetzen(TxtAbsender, hintergrund);
    plat::hintergrundFarbeSetzen(TxtAnschrift, hintergrund);
}

void Umschlag::ComboMasken_Click()
{
    QString text;
    // A failing fill empties the box as well.
    Z::Ueberspringen([&] { text = MaskeFuellen(ComboMasken->currentText(), m_main.GewaehlteZeile()); });
    BoxTextSetzen(TxtAnschrift, text);
}

void Umschlag::PulEinstellSichern_Click()
{
    // Told last, with the default pointer back.
    Z::ZeichenMelder zeichen(windowTitle());
    plat::setMauszeiger(plat::vbHourglass);
    // No handling of its own: a failure still puts the pointer back.
    struct Zeiger {
        ~Zeiger() { plat::setMauszeiger(plat::vbDefault); }
    } zeiger;
    EinstellungenSichern();
}

void Umschlag::EinstellungenSichern()
{
    // Only the per-user sender key is written; the address-file key read in EinstellungenLaden is
    // left as it is, so where it is set it still wins on the next load.
    schreiben(benutzerSchluessel(), TxtAbsender->textMitCRLF());
    schreiben(benutzerSchluessel(QStringLiteral("_FontAbs")), SchriftLesen(TxtAbsender));
    schreiben(benutzerSchluessel(QStringLiteral("_FontAns")), SchriftLesen(TxtAnschrift));
    // The tick is stored as "-1" or " 0"; EinstellungenLaden ticks the item for any non-zero
    // value.
    schreiben(benutzerSchluessel(QStringLiteral("_AnschriftAlign")),
              mnuAnschrLinks->isChecked() ? QStringLiteral("-1") : QStringLiteral(" 0"));
    schreiben(QStringLiteral("Umschlagsgröße"), QLatin1Char(' ') + QString::number(KombiFormat->currentIndex()));
    // With no mask selected an empty name is stored, otherwise the mask's name without its file
    // ending.
    schreiben(benutzerSchluessel(QStringLiteral("_UmschlagsMaske")),
              ComboMasken->currentIndex() < 0 ? QString() : MaskeOhneEndung(ComboMasken->currentText()));
}

void Umschlag::mnuFlipAA_Click()
{
    // The sender is copied first, since the next line overwrites its box.
    const QString absender = TxtAbsender->text();
    TxtAbsender->setPlainText(TxtAnschrift->text());
    TxtAnschrift->setPlainText(absender);
}

// Nothing to do here: the action is checkable, so choosing it flips its own tick, which
// PulDrucken_Click reads and EinstellungenSichern saves.
void Umschlag::mnuAnschrLinks_Click() {}

// Likewise checkable; its tick is read when the print job opens and picks landscape or portrait.
void Umschlag::mnuLandscape_Click() {}

void Umschlag::PulSchriftAbsender_Click()
{
    // Both font commands pass their box and 50 to SchriftDialogZeigen; EinstellungenSichern later
    // reads the fonts back from the boxes with SchriftLesen.
    SchriftDialogZeigen(TxtAbsender, 50);
}

void Umschlag::PulSchriftAnschrift_Click()
{
    SchriftDialogZeigen(TxtAnschrift, 50);
}

void Umschlag::PulDruckerEinrichten_Click()
{
    // Printer setup is reached from the menu and by double-clicking the printer's name; both pass
    // bezDrucker, whose text Form_Load set to the printer's name.
    DruckerEinrichten(bezDrucker);
}

void Umschlag::bezDrucker_DblClick()
{
    DruckerEinrichten(bezDrucker);
}

void Umschlag::PulEnde_Click()
{
    // Hides rather than closes, so the window stays alive until its opener unloads it.
    hide();
}

void Umschlag::reject()
{
    // Esc and the close box hide the window; its opener unloads it.
    PulEnde_Click();
}

bool Umschlag::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == bezDrucker && e->type() == QEvent::MouseButtonDblClick) {
        bezDrucker_DblClick();
        return true;
    }
    // Only the left button's release on the picture prints; other buttons and events go on to the
    // base filter.
    if (objekt == Image1 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Image1_Click();
        return true;
    }
    return QDialog::eventFilter(objekt, e);
}

void Umschlag::LogbuchSchreiben()
{
    // The log is kept only when the ini names a file that already exists; a missing file is not
    // created.
    const QString datei = lesen(QStringLiteral("UmschlagLogbuch"));
    if (datei.isEmpty() || !DateiVorhanden(datei))
        return;
    // Each field starts with a · marker. Order matters: line feeds are dropped, each carriage
    // return becomes " ~ ", and only then do the markers turn into CRLF, so multi-line text stays
    // on one line and each field gets its own. An address "A\r\nB" becomes "Anschrift A ~ B", and
    // the record starts with a line break.
    QString satz = QStringLiteral("·Am        ") + plat::jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                   + QStringLiteral("·Anschrift ") + TxtAnschrift->textMitCRLF() + QStringLiteral("·Absender  ")
                   + TxtAbsender->textMitCRLF() + QStringLiteral("·User      ") + BenutzerName();
    satz = Ersetzen(satz, QStringLiteral("\n"), QString());
    satz = Ersetzen(satz, QStringLiteral("\r"), QStringLiteral(" ~ "));
    satz = Ersetzen(satz, QStringLiteral("·"), plat::CRLF);
    const plat::BuchDaten daten;
    plat::ansiSpeichern(satz + plat::CRLF, QStringLiteral("das Logbuch"),
                        [&](const QByteArray& bytes) { plat::dateiAnhaengen(datei, bytes); });
}

void Umschlag::Image1_Click()
{
    PulDrucken_Click();
}

void Umschlag::PulDrucken_Click()
{
    plat::Drucker& d = plat::drucker();
    // The job puts the printer's orientation back however it ends.
    Z::Druckjob job;
    double breite = 0;
    double hoehe = 0;
    double oben = 0;
    double links = 0;
    // A log entry stands for an envelope printed: without a printer that
    // takes it, nothing is logged or printed.
    if (!DruckerBereit())
        return;
    // What the log could not hold is told before the envelope prints.
    Z::ZeichenMelder zeichen(windowTitle());
    // The log entry is written as a step of the job before it opens. Any failing step returns at
    // once, and hide() is reached only after beenden, so the window stays open.
    const bool geloggt = job.schritt([&] { LogbuchSchreiben(); });
    zeichen.melden();
    if (!geloggt
        || !job.schritt([&] {
               const QString format = KombiFormat->currentText();
               // Width from the first four characters and height from characters 7-10 of the
               // entry: C5 gives 22.9 and 16.2.
               breite = rt::ValOderNull(format.mid(0, 4));
               hoehe = rt::ValOderNull(format.mid(7, 4));
           })
        || !job.schritt([&] {
               // The envelope margins come from their own ini keys, 0 when absent, and go to
               // oeffnen along with the orientation from the landscape tick.
               oben = rt::ValOderNull(lesen(QStringLiteral("UmschlagRandOben"), QStringLiteral("0")));
               links = rt::ValOderNull(lesen(QStringLiteral("UmschlagRandLinks"), QStringLiteral("0")));
           })
        || !job.oeffnen(oben, links, mnuLandscape->isChecked() ? plat::vbPRORLandscape : plat::vbPRORPortrait))
        return;
    // The envelope's outline shows where the printer puts it, while the
    // layout is being worked on.
    if (InEntwicklungsumgebung() && !job.schritt([&] { d.line(0, 0, breite, hoehe, true); }))
        return;

    // An envelope wider than the printable area keeps its address inside it.
    double rechts = 0;
    double linksAnschrift = 0;
    // The address starts 5.5 above the envelope's lower edge, at 5.5 for DL (11.0 high) and 17.4
    // for C4 (22.9 high); it stops past 12 for DL and C6 and past 21.9 for C4.
    double zeile = hoehe - 5.5;
    // The address may run down to 1 cm above the envelope's lower edge; the
    // small envelopes (DL, C6) keep the 12 cm they always had.
    const double schluss = std::max(12.0, hoehe - 1);
    // rechts is the right end of the address: the envelope's width, held to the printable width,
    // less 1.5. With C4 (32.4 wide) on a 20 cm scale it is 18.5 and linksAnschrift is 10; with DL
    // on a wider scale they are 20.5 and 12.
    if (!job.schritt([&] { rechts = (breite > d.scaleWidth() ? d.scaleWidth() : breite) - 1.5; })
        || !job.schritt([&] {
               // The sender takes its box's text colour and font; the address below is printed in
               // colour 0 with its own box's font.
               d.setForeColor(plat::textFarbe(TxtAbsender));
               const QFont& f = TxtAbsender->font();
               d.setFontName(f.family());
               d.setFontSize(f.pointSizeF());
               d.setFontBold(f.bold());
               d.setFontItalic(f.italic());
           })
        || !job.schritt([&] { TextImRahmenDrucken(TxtAbsender->textMitCRLF(), 1, 1, breite, 0.8 * hoehe); })
        || !job.schritt([&] { linksAnschrift = (breite > d.scaleWidth() ? d.scaleWidth() : breite) - 10; })
        || !job.schritt([&] {
               d.setForeColor(0);
               const QFont& f = TxtAnschrift->font();
               d.setFontName(f.family());
               d.setFontSize(f.pointSizeF());
               d.setFontBold(f.bold());
               d.setFontItalic(f.italic());
           }))
        return;

    // Every line break ends a line, the last line included: a text that ends
    // with one prints one more empty line.
    const QString text = TxtAnschrift->textMitCRLF() + QLatin1Char('\r');
    qsizetype anfang = 0;
    const bool linksbuendig = mnuAnschrLinks->isChecked();
    // Each \r ends a piece and a \n right after it is skipped, so CRLF and a lone CR both end a
    // line: "Herr A\r\nWeg 1" plus the added \r gives "Herr A" and "Weg 1".
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), anfang)) {
        const QString stueck = text.mid(anfang, cr - anfang);
        anfang = cr + 1;
        if (anfang < text.size() && text[anfang] == QLatin1Char('\n'))
            ++anfang;
        // Left-aligned lines start at linksAnschrift; otherwise each line ends at rechts. After
        // printing, the next line moves down 1.15 times this line's text height.
        if (!job.schritt([&] { d.setCurrentX(linksbuendig ? linksAnschrift : rechts - d.textWidth(stueck)); })
            || !job.schritt([&] { d.setCurrentY(zeile); }) || !job.schritt([&] { d.print(stueck); })
            || !job.schritt([&] { zeile += 1.15 * d.textHeight(stueck); }))
            return;
        // The check comes after the line is printed, so the line that carries zeile past schluss
        // still prints and only the ones after it are dropped.
        if (zeile > schluss)
            break;
    }
    if (!job.beenden())
        return;
    hide();
}

void UmschlagZeigen(KartenFenster& main)
{
    ModalZeigen<Umschlag>(main);
}
