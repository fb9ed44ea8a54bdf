/*
 * The duplicate-name question. One instance, built on first use, is kept for the whole run and
 * only hidden between uses. zeigen puts the other card's text into a read-only box, runs the
 * dialog modally, and then reads the answer from the hidden Abbruch box into kanal.Abbruch. Every
 * way of closing the dialog sets that box before exec returns: "&Ja", "&Nein", and Esc or the
 * close box through reject. So zeigen always reads an answer from the current run.
 */
#include "shell/msgdoppelt.h"

#include "platform/dialogs.h"
#include "platform/festegroesse.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The single instance, made by its first call through instanz and dropped only by verwerfen.
plat::Einzelfenster<MsgDoppelt> g_doppelt;
}

MsgDoppelt& MsgDoppelt::instanz()
{
    return g_doppelt();
}

void MsgDoppelt::verwerfen()
{
    g_doppelt.verwerfen();
}

MsgDoppelt::MsgDoppelt(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("MsgDoppelt"));
    setWindowTitle(QStringLiteral("Name schon vorhanden"));
    plat::festeGroesse(this);
    if (parent)
        setWindowIcon(parent->windowIcon());

    QFont fett = font();
    fett.setBold(true);
    Label1 = new QLabel(QStringLiteral("Dieser Name bereits in der folgenden Adresse enthalten:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Aktuelle Adresse löschen und zu der oben angegebenen Adresse wechseln?"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(fett);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setReadOnly(true);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setTabChangesFocus(true);
    befOk = new QPushButton(QStringLiteral("&Ja"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befAbbrechen = new QPushButton(QStringLiteral("&Nein"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    // No default button: Enter must not answer "&Ja", which empties the card.
    for (QPushButton* b : {befOk, befAbbrechen}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    Abbruch = new QCheckBox(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    // Never shown. It only carries the answer from the button handlers back to zeigen, after exec
    // has returned.
    Abbruch->hide();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befAbbrechen);
    knoepfe->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Text, 1);
    l->addWidget(Label2);
    l->addLayout(knoepfe);
    setTabOrder(Text, befOk);
    setTabOrder(befOk, befAbbrechen);
    resize(420, 320);

    connect(befOk, &QPushButton::clicked, this, &MsgDoppelt::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &MsgDoppelt::befAbbrechen_Click);
}


void MsgDoppelt::zeigen(DoppeltKanal& kanal)
{
    QString t = kanal.Text;
    // The channel's text may carry CR LF pairs, which are folded to plain line feeds before
    // display.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text->setPlainText(t);
    Text->setFocus();
    exec();
    // 1 when "&Nein", Esc or the close box ended the dialog, 0 when "&Ja" did.
    kanal.Abbruch = Abbruch->isChecked() ? 1 : 0;
}

void MsgDoppelt::befOk_Click()
{
    Abbruch->setChecked(false);
    // Hidden, not destroyed, so the same instance serves the next duplicate.
    hide();
    done(QDialog::Accepted);
}

void MsgDoppelt::befAbbrechen_Click()
{
    Abbruch->setChecked(true);
    hide();
    done(QDialog::Rejected);
}

void MsgDoppelt::reject()
{
    // Esc and the close box count as the answer "&Nein" and set Abbruch, so the current card is
    // not given up by accident.
    befAbbrechen_Click();
}
