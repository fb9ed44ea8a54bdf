/*
 * Shows the main window's selected row filled into an address mask and copies the result to the
 * clipboard as plain text. Form_Load selects the mask last saved under AnschriftZaMaske with the
 * combo's signals held back, then fills the box once; each later change of mask refills it. OK
 * copies the box's text, saves the mask's name and hides the window, while Cancel only hides it.
 */
#include "printing/zaexport.h"

#include "addressbook/kartenfenster.h"
#include "addressbook/masken.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "common/ton.h"
#include "platform/eingabegrenze.h"
#include "platform/festegroesse.h"
#include "platform/zeichenzahl.h"
#include "printing/druckfenster.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace {

const QString MASKE = QStringLiteral("AnschriftZaMaske");
// Both the box's maximum length and the cut applied to the filled mask, so a longer fill loses its
// end.
constexpr int LAENGE = 255;

} // namespace

ZAexport::ZAexport(KartenFenster& main)
    : plat::Dialog(main.Fenster()), m_main(main)
{
    setObjectName(QStringLiteral("ZAexport"));
    setWindowTitle(QStringLiteral("Anschrift in Zwischenablage"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    plat::festeGroesse(this);

    Label1 = new QLabel(QStringLiteral("Maske"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboMasken = new QComboBox(this);
    ComboMasken->setObjectName(QStringLiteral("ComboMasken"));
    Label1->setBuddy(ComboMasken);
    Text = new plat::MehrzeilenFeld(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setMaxLength(LAENGE);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    befOK = new QPushButton(QStringLiteral("&Ok"), this);
    befOK->setObjectName(QStringLiteral("befOK"));
    befOK->setDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(ComboMasken, 1, 0);
    g->addWidget(Text, 2, 0, 3, 1);
    g->addWidget(befOK, 2, 1);
    g->addWidget(befAbbrechen, 3, 1);
    g->setRowStretch(4, 1);
    resize(420, 220);

    // Fires on any change of index, including one made in code, hence the blocker in Form_Load.
    connect(ComboMasken, &QComboBox::currentIndexChanged, this, &ZAexport::ComboMasken_Click);
    connect(befOK, &QPushButton::clicked, this, &ZAexport::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &ZAexport::befAbbrechen_Click);
    HilfeTasteEinrichten(this, 25);
    Form_Load();
}


void ZAexport::Form_Load()
{
    setWindowIcon(m_main.Fenster()->windowIcon());
    {
        // Filling and selecting would each refill the box; with signals held back it is filled
        // once, after the block.
        const QSignalBlocker still(ComboMasken);
        MaskenListeFuellen(ComboMasken);
        MaskeAuswaehlen(ComboMasken,
                        IniLesen(QString(), QString(), MASKE, QStringLiteral("Anschrift")));
    }
    ComboMasken_Click();
}

void ZAexport::ComboMasken_Click()
{
    // A mask whose file has gone, or none chosen, leaves the box empty.
    QString gefuellt;
    Z::Ueberspringen([&] {
        // The index is -1 when the list is empty, and the box then stays empty.
        if (ComboMasken->currentIndex() >= 0)
            gefuellt = plat::zeichenLinks(MaskeFuellen(ComboMasken->currentText(), m_main.GewaehlteZeile()), LAENGE);
    });
    BoxTextSetzen(Text, gefuellt);
}

void ZAexport::befOk_Click()
{
    QClipboard* ablage = QGuiApplication::clipboard();
    ablage->clear();
    // Plain text the way the desktop's other programs take it: LF line ends.
    ablage->setText(Text->text());
    {
        Z::ZeichenMelder zeichen(windowTitle());
        // The mask is remembered only on OK; zeichen goes out of scope with this block, before the
        // window hides.
        IniSchreiben(QString(), QString(), MASKE, MaskeOhneEndung(ComboMasken->currentText()));
    }
    befAbbrechen_Click();
}

void ZAexport::befAbbrechen_Click()
{
    hide();
}

void ZAexport::reject()
{
    befAbbrechen_Click();
}

void PulZAdresse(KartenFenster& main)
{
    ModalZeigen<ZAexport>(main);
}
