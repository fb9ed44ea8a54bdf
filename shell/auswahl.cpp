/*
 * Runs one shared modal list window for the AuswahlKanal: zeigen copies the channel's entries,
 * chosen flags and current row into the list, blocks in exec, then writes the chosen rows and the
 * current row back. m_sperre keeps the selection handler out while the code itself changes the
 * selection, and in single mode Liste_Click cuts every change down to the current entry. Cancel,
 * Esc and the right mouse button clear both current row and selection, so the channel then gets
 * nothing chosen and -1. m_beruehrt decides whether the row handed back is the user's or the
 * caller's.
 */
#include "shell/auswahl.h"

#include "platform/dialogs.h"
#include "platform/festegroesse.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
// The one window that instanz returns and verwerfen discards.
plat::Einzelfenster<Auswahl> g_auswahl;
}

Auswahl& Auswahl::instanz()
{
    return g_auswahl();
}

void Auswahl::verwerfen()
{
    g_auswahl.verwerfen();
}

Auswahl::Auswahl(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(QStringLiteral("Auswahl"));
    plat::festeGroesse(this);
    if (parent)
        setWindowIcon(parent->windowIcon());

    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    // A click or the space bar switches an entry between chosen and not.
    Liste->setSelectionMode(QAbstractItemView::MultiSelection);
    // Entries are single lines of one font: the list measures one, not each
    // of thousands.
    Liste->setUniformItemSizes(true);
    // Mouse presses arrive at the viewport and key presses at the list itself; eventFilter watches
    // both to set m_beruehrt and to catch the right button.
    Liste->viewport()->installEventFilter(this);
    Liste->installEventFilter(this);
    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setDefault(true);
    befAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    befAbbruch->setObjectName(QStringLiteral("befAbbruch"));
    befAbbruch->setAutoDefault(false);
    // A hidden mode flag rather than a control: zeigen sets it from the channel, and checked means
    // single choice.
    CheckSingle = new QCheckBox(QStringLiteral("SingleSelect"), this);
    CheckSingle->setObjectName(QStringLiteral("CheckSingle"));
    CheckSingle->setChecked(true);
    CheckSingle->hide();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befAbbruch);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Liste, 1);
    l->addLayout(knoepfe);
    resize(320, 300);

    // Liste_Click changes the selection itself, which emits this signal again; the flag stops that
    // loop.
    connect(Liste, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_sperre)
            Liste_Click();
    });
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { Liste_DblClick(); });
    connect(befOk, &QPushButton::clicked, this, &Auswahl::befOk_Click);
    connect(befAbbruch, &QPushButton::clicked, this, &Auswahl::befAbbruch_Click);
}


int Auswahl::ListIndex() const
{
    return Liste->currentRow();
}

void Auswahl::zeigen(AuswahlKanal& kanal)
{
    // The list is filled without its click handling.
    {
        const QScopedValueRollback sperre(m_sperre, true);
        CheckSingle->setChecked(kanal.CheckSingle != 0);
        QStringList eintraege;
        eintraege.reserve(kanal.ListCount());
        for (int i = 0; i < kanal.ListCount(); ++i)
            eintraege << kanal.List(i);
        Liste->clear();
        Liste->addItems(eintraege);
        for (int i = 0; i < kanal.ListCount(); ++i)
            if (kanal.Selected(i))
                Liste->item(i)->setSelected(true);
        // Current, not chosen: the entry has the focus frame only.
        const QModelIndex aktuell = Liste->model()->index(kanal.ListIndex(), 0);
        Liste->selectionModel()->setCurrentIndex(aktuell, QItemSelectionModel::NoUpdate);
        if (aktuell.isValid())
            Liste->scrollTo(aktuell, QAbstractItemView::PositionAtCenter);
    }
    const int vorgabe = kanal.ListIndex();
    // Reset for each showing, since the one window is reused.
    m_beruehrt = false;
    Liste->setFocus();
    exec();

    for (int i = 0; i < kanal.ListCount(); ++i)
        kanal.setSelected(i, false);
    for (const QModelIndex& ix : Liste->selectionModel()->selectedIndexes())
        kanal.setSelected(ix.row(), true);
    // The list puts its focus frame on the first entry by itself; that is
    // no choice: untouched, the current entry is the caller's.
    kanal.setListIndex(ListIndex() < 0 ? -1 : m_beruehrt ? ListIndex() : vorgabe);
    // Reset so that the next caller gets single choice unless it sets 0 again.
    kanal.CheckSingle = 1;
}

void Auswahl::Liste_Click()
{
    if (!CheckSingle->isChecked())
        return;
    // Example: row 1 is chosen and a click on row 4 leaves 1 and 4 selected; this leaves 4 only. A
    // click on the chosen row deselects it, and this selects it again.
    const int aktuell = ListIndex();
    const QScopedValueRollback sperre(m_sperre, true);
    Liste->clearSelection();
    if (aktuell >= 0)
        Liste->item(aktuell)->setSelected(true);
}

void Auswahl::Liste_DblClick()
{
    befOk_Click();
}

void Auswahl::Liste_MouseDown(Qt::MouseButton knopf)
{
    // Only the right button clears; it is the way to choose nothing.
    if (knopf != Qt::RightButton)
        return;
    const QScopedValueRollback sperre(m_sperre, true);
    Liste->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    Liste->clearSelection();
}

void Auswahl::befOk_Click()
{
    CheckSingle->setChecked(true);
    hide();
    // Ends the exec in zeigen, which then reads the selection.
    done(QDialog::Accepted);
}

void Auswahl::befAbbruch_Click()
{
    // Clearing first makes the Ok path hand back no choice.
    Liste_MouseDown(Qt::RightButton);
    befOk_Click();
}

void Auswahl::reject()
{
    // Esc and the close box cancel; the window itself stays for the next use.
    befAbbruch_Click();
}

bool Auswahl::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Liste && e->type() == QEvent::KeyPress) ||
        (o == Liste->viewport() && e->type() == QEvent::MouseButtonPress))
        m_beruehrt = true;
    if (o == Liste->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        Liste_MouseDown(Qt::RightButton);
        // Consumed, so the list does not select or make current the row under the pointer once it
        // has been cleared.
        return true;
    }
    return QDialog::eventFilter(o, e);
}
