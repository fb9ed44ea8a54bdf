/*
 * A mask editor: the user builds a mask text by inserting field placeholders from a sorted list
 * into a multiline box, and loads or saves that text as a mask file. The font of each mask is kept
 * in Masken.Ini under the MaskenFonts section, keyed by the mask's capitalised base name. Loading
 * reads that font, and saving writes it only after the file itself was written. Both commands set
 * AktuelleMaske, which the next file dialog offers as its default name. A one-second timer keeps
 * the position panel of the status bar in step with the cursor.
 */
#include "printing/maskenedit.h"

#include "platform/statusfeld.h"
#include "addressbook/adresswerte.h"
#include "addressbook/dateikanal.h"
#include "addressbook/adressbuch.h"
#include "addressbook/kartenfenster.h"
#include "addressbook/masken.h"
#include "common/dateihilfen.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/ton.h"
#include "common/qpro.h"
#include "common/schrift.h"
#include "common/feldschrift.h"
#include "platform/ansi.h"
#include "platform/eingabegrenze.h"
#include "platform/festegroesse.h"
#include "platform/dateien/dateien.h"
#include "platform/kuerzel.h"
#include "platform/sortierung.h"
#include "printing/druckfenster.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

// The same section name the list printing window reads a mask's print font from.
const QString SCHRIFTEN = QStringLiteral("MaskenFonts");

// The mask's key in Masken.Ini and its name in the window: the base name
// up to the first dot, in capitals.
QString maskenName(const QString& pfad)
{
    return DateiTeil(pfad.toUpper(), 1);
}

} // namespace

// The program folder when one is set, otherwise the application path; the list printing window
// builds the same path by itself.
QString MaskenIni()
{
    const QString ordner = ProgrammOrdner.isEmpty() ? AppPfad() : ProgrammOrdner;
    return ordner + QStringLiteral("/Masken.Ini");
}

MaskenEdit::MaskenEdit(KartenFenster& main)
    : plat::Dialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("MaskenEdit"));
    setWindowTitle(QStringLiteral("Masken-Editor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    auto* leiste = new QMenuBar(this);
    QMenu* mnuMaske = leiste->addMenu(QStringLiteral("&Maske"));
    mnuMaske->setObjectName(QStringLiteral("mnuMaske"));
    QMenu* mnuEinstellungen = leiste->addMenu(QStringLiteral("&Einstellungen"));
    mnuEinstellungen->setObjectName(QStringLiteral("mnuEinstellungen"));
    // Each action gets an object name, a shortcut and window-wide scope; the shortcut defaults to
    // empty, so Ende and Schrift und Farbe have none.
    const auto aktion = [](QMenu* menu, const char* name, const QString& text, QKeySequence taste = {}) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromUtf8(name));
        a->setShortcut(taste);
        // The window's keys win over the text box's own (Ctrl+L, Ctrl+N).
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    mnuLöschen = aktion(mnuMaske, "mnuLöschen", QStringLiteral("Lös&chen"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuLaden = aktion(mnuMaske, "mnuLaden", QStringLiteral("&Laden"), QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuSpeichern = aktion(mnuMaske, "mnuSpeichern", QStringLiteral("&Speichern..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuMaske->addSeparator();
    mnuEnde = aktion(mnuMaske, "mnuEnde", QStringLiteral("&Ende"));
    mnuSchriftFarbe = aktion(mnuEinstellungen, "mnuSchriftFarbe", QStringLiteral("&Schrift und Farbe..."));

    Bezeichnung1 = new QLabel(QStringLiteral("Felder / Texte"), this);
    Bezeichnung1->setObjectName(QStringLiteral("Bezeichnung1"));
    ListeFelder = new QListWidget(this);
    ListeFelder->setObjectName(QStringLiteral("ListeFelder"));
    befFeldEinfg = new QPushButton(QStringLiteral(">"), this);
    befFeldEinfg->setObjectName(QStringLiteral("befFeldEinfg"));
    Bezeichnung2 = new QLabel(QStringLiteral("Masken-Text"), this);
    Bezeichnung2->setObjectName(QStringLiteral("Bezeichnung2"));
    Text1 = new plat::MehrzeilenFeld(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The box takes at most 999 characters of mask text.
    Text1->setMaxLength(999);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        Text1->setFont(f);
    }
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // A note wider than the panel keeps its whole text in the tooltip.
    m_status = new plat::StatusFeld(QStringLiteral("Status"), QStringLiteral("Allgemeiner Hinweis"), StatusBar);
    m_status->setObjectName(QStringLiteral("Status"));
    m_position = new QLabel(StatusBar);
    m_position->setObjectName(QStringLiteral("Position"));
    StatusBar->addWidget(m_status, 1);
    StatusBar->addWidget(m_position, 1);
    TimerHinweise = new QTimer(this);
    TimerHinweise->setObjectName(QStringLiteral("TimerHinweise"));
    // A tick each second; it is started only at the end of the constructor.
    TimerHinweise->setInterval(1000);

    auto* g = new QGridLayout(this);
    g->setMenuBar(leiste);
    g->addWidget(Bezeichnung1, 0, 0);
    g->addWidget(Bezeichnung2, 0, 2);
    g->addWidget(ListeFelder, 1, 0);
    g->addWidget(befFeldEinfg, 1, 1, Qt::AlignTop);
    g->addWidget(Text1, 1, 2);
    g->addWidget(StatusBar, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    resize(600, 380);

    connect(mnuLöschen, &QAction::triggered, this, &MaskenEdit::mnuLöschen_Click);
    connect(mnuLaden, &QAction::triggered, this, &MaskenEdit::mnuLaden_Click);
    connect(mnuSpeichern, &QAction::triggered, this, &MaskenEdit::mnuSpeichern_Click);
    connect(mnuEnde, &QAction::triggered, this, &MaskenEdit::mnuEnde_Click);
    connect(mnuSchriftFarbe, &QAction::triggered, this, &MaskenEdit::mnuSchriftFarbe_Click);
    connect(befFeldEinfg, &QPushButton::clicked, this, &MaskenEdit::befFeldEinfg_Click);
    connect(ListeFelder, &QListWidget::itemDoubleClicked, this, &MaskenEdit::ListeFelder_DblClick);
    connect(TimerHinweise, &QTimer::timeout, this, &MaskenEdit::TimerHinweise_Timer);

    HilfeTasteEinrichten(this, 360);
    plat::menueKuerzelVorrang(this);
    // Form_Load runs before the timer starts, so the list and the status are set before the first
    // tick reads the text.
    Form_Load();
    TimerHinweise->start();
}


// Maps the two panel keys to their labels; any other key, an empty one included, gives nullptr.
QLabel* MaskenEdit::Panel(const QString& schluessel) const
{
    if (schluessel == QLatin1String("Status"))
        return m_status;
    if (schluessel == QLatin1String("Position"))
        return m_position;
    return nullptr;
}

void MaskenEdit::Form_Load()
{
    setWindowIcon(m_main.Fenster()->windowIcon());
    // The list is cleared first, so a second call does not add the entries twice.
    ListeFelder->clear();
    QStringList eintraege;
    // One entry per field, its name in braces, then two built-in placeholders and two plain words;
    // all are added in the order plat::sortierteReihenfolge gives.
    for (int i = 0; i < AnzahlFelder; ++i)
        eintraege << QLatin1Char('{') + m_main.FeldName(i) + QLatin1Char('}');
    eintraege << QStringLiteral("{@Datum}") << QStringLiteral("{@Uhrzeit}") << QStringLiteral("An")
              << QStringLiteral("Absender");
    for (int i : plat::sortierteReihenfolge(eintraege))
        ListeFelder->addItem(eintraege[i]);
    m_status->setText(QStringLiteral("Bereit"));
}

// Inserts the current entry's text and a blank at the cursor only when that entry is also
// selected.
void MaskenEdit::befFeldEinfg_Click()
{
    QListWidgetItem* eintrag = ListeFelder->currentItem();
    if (!eintrag || !eintrag->isSelected())
        return;
    Text1->insertPlainText(eintrag->text() + QLatin1Char(' '));
    Text1->setFocus();
    // Selection and current item are cleared, so a second click without a new choice does nothing.
    ListeFelder->clearSelection();
    ListeFelder->setCurrentItem(nullptr);
}

void MaskenEdit::ListeFelder_DblClick()
{
    // A double click inserts the same way as the > button.
    befFeldEinfg_Click();
}

void MaskenEdit::mnuLaden_Click()
{
    m_status->setText(QStringLiteral("Maske laden..."));
    QString pfad;
    // The dialog suggests AktuelleMaske; a failing dialog is skipped and leaves pfad empty, which
    // ends the command.
    Z::Ueberspringen([&] { pfad = DateiWaehlen(false, AktuelleMaske, QStringLiteral("Msk"), m_main.Buch().AdressDateiPfad()); });
    if (pfad.isEmpty())
        return;
    // A file that cannot be read leaves the text, font and name as they were.
    QString text;
    if (!Z::Ueberspringen([&] { text = MaskeLesen(pfad); }))
        return;
    BoxTextSetzen(Text1, text);
    const QString name = maskenName(pfad);
    // Applies the font stored under the name, or keeps the box's current font when the key is
    // missing; a failing read is skipped and the mask still counts as loaded.
    Z::Ueberspringen([&] {
        SchriftSetzen(Text1, IniLesen(MaskenIni(), SCHRIFTEN, name, SchriftLesen(Text1)), QStringLiteral("Alles"));
    });
    // The name changes only after the text was read and shown.
    AktuelleMaske = name;
    m_status->setText(QStringLiteral("Maske ") + name + QStringLiteral(" geladen."));
}

void MaskenEdit::mnuSpeichern_Click()
{
    m_status->setText(QStringLiteral("Maske speichern..."));
    QString pfad;
    Z::Ueberspringen([&] { pfad = DateiWaehlen(true, AktuelleMaske, QStringLiteral("Msk"), m_main.Buch().AdressDateiPfad()); });
    if (pfad.isEmpty())
        return;
    // A mask that was not written is reported, and gets neither a font key
    // nor a status that calls it saved.
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern der Maske aufgetreten."));
    // Told once the status says the mask is saved.
    Z::ZeichenMelder zeichen(windowTitle());
    bool geschrieben = false;
    // geschrieben becomes true only after ansiSpeichern returns, so a failure in the conversion or
    // in the write leaves it false while the melder reports it.
    melder.schritt([&] {
        // The text is saved with CR LF line breaks plus a closing CR LF; plat::ansiSpeichern
        // converts it and hands the bytes to the file write.
        plat::ansiSpeichern(Text1->textMitCRLF() + plat::CRLF, QStringLiteral("die Maskendatei"),
                            [&](const QByteArray& bytes) { plat::dateiSchreiben(pfad, bytes); });
        geschrieben = true;
    });
    if (!geschrieben)
        return;
    const QString name = maskenName(pfad);
    // A failure to store the font is skipped, because the mask file already stands.
    Z::Ueberspringen([&] { IniSchreiben(MaskenIni(), SCHRIFTEN, name, SchriftLesen(Text1)); });
    AktuelleMaske = name;
    m_status->setText(QStringLiteral("Maske ") + name + QStringLiteral(" gespeichert."));
}

// Clears only the text; the font and AktuelleMaske stay, so a later save offers the last name
// again.
void MaskenEdit::mnuLöschen_Click()
{
    Text1->clear();
    m_status->setText(QStringLiteral("Bereit"));
}

void MaskenEdit::mnuSchriftFarbe_Click()
{
    // The chosen font applies to the box now; it is stored for a mask only by the next save.
    SchriftDialogZeigen(Text1, 25);
}

void MaskenEdit::TimerHinweise_Timer()
{
    const QString text = Text1->textMitCRLF();
    // The cursor as an offset into the text with CR LF line breaks.
    const int zeichen = Text1->textCursor().position();
    // Text1->text() has single LF breaks, so each LF before the cursor adds one to reach the CR LF
    // offset: in "ab\ncd" with the cursor at 3, before c, left(3) holds one LF and s is 4, which
    // is c in "ab\r\ncd".
    const int s = zeichen + int(Text1->text().left(zeichen).count(QLatin1Char('\n')));
    QString kurz;
    QString lang;
    if (text.isEmpty()) {
        kurz = lang = QStringLiteral("keine Eingaben");
    } else {
        // absatz is one plus the CR LF pairs up to and including the character at s, and z is s
        // made one-based: in the example, left(5) holds one pair, giving " 2 Zeile  5 / 6 Zeichen
        // ".
        const int absatz = 1 + InCount(text.left(s + 1), plat::CRLF);
        const int z = s + 1;
        const int l = int(text.size());
        kurz = QStringLiteral(" %1 Zeile  %2 / %3 Zeichen ").arg(absatz).arg(z).arg(l);
        lang = QStringLiteral("%1. Absatz   %2 / %3 Zeichen").arg(absatz).arg(z).arg(l);
    }
    // Label and tooltip are set only when the short text changed, not on every tick.
    if (m_position->text() != kurz) {
        m_position->setText(kurz);
        m_position->setToolTip(lang);
    }
}

void MaskenEdit::mnuEnde_Click()
{
    // Only hides the window; Esc and the close box reach this through reject.
    hide();
}

void MaskenEdit::reject()
{
    mnuEnde_Click();
}

void MaskenEditZeigen(KartenFenster& main)
{
    ModalZeigen<MaskenEdit>(main);
}
