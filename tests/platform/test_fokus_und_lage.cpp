// Multi-line boxes hand Tab on; a dialog opens centred on the window that
// opens it and is moved only as far as the screen's free part asks.
#include "platform/eingabegrenze.h"
#include "platform/fensterrahmen.h"
#include "support/umgebung.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

// Adds nothing to Umgebung; it only gives these tests their own fixture name.
class FokusUndLage : public Umgebung {};

namespace {

// A line, a multi-line box and a button, in this order.
struct Formular {
    // Declared first, so it is built before the three widgets that take it as parent and destroyed
    // after the pointers, taking its children with it.
    QDialog fenster;
    // The three children are created in the order line, box, button, and the test expects Tab from
    // the box to reach the button and Shift+Tab the line.
    QLineEdit* zeile = new QLineEdit(&fenster);
    plat::MehrzeilenFeld* box = new plat::MehrzeilenFeld(&fenster);
    QPushButton* knopf = new QPushButton(QStringLiteral("OK"), &fenster);

    Formular()
    {
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(zeile);
        l->addWidget(box);
        l->addWidget(knopf);
        // Focus and key clicks only take effect in the active window, so the form waits here until
        // it is active.
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }
};

} // namespace

TEST_F(FokusUndLage, TabAndShiftTabLeaveTheMultiLineBoxAndCtrlTabTypesATab)
{
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
        bool tabAlsText;
        int grenze;               // 0: none
        const char* fokusDanach;  // "zeile", "box" or "knopf"
        QString text;             // of the box, which held "ab"
    } const faelle[] = {
        {Qt::Key_Tab, Qt::NoModifier, true, 0, "knopf", QStringLiteral("ab")},
        {Qt::Key_Backtab, Qt::ShiftModifier, true, 0, "zeile", QStringLiteral("ab")},
        {Qt::Key_Tab, Qt::ControlModifier, true, 0, "box", QStringLiteral("ab\t")},
        // A card's field holds no TAB.
        {Qt::Key_Tab, Qt::ControlModifier, false, 0, "box", QStringLiteral("ab")},
        // The TAB counts against the limit as any character.
        {Qt::Key_Tab, Qt::ControlModifier, true, 2, "box", QStringLiteral("ab")},
        {Qt::Key_Tab, Qt::ControlModifier, true, 3, "box", QStringLiteral("ab\t")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.taste << " " << int(f.mit) << " " << f.tabAlsText << " " << f.grenze);
        Formular form;
        form.box->setTabAlsText(f.tabAlsText);
        // A limit of 0 means no limit, as the table's grenze column says.
        form.box->setMaxLength(f.grenze);
        form.box->setPlainText(QStringLiteral("ab"));
        // With the cursor at the end, a typed TAB is appended: "ab" becomes "ab\t". With a limit
        // of 2, "ab" is already full and stays "ab"; with a limit of 3 the TAB fits.
        form.box->moveCursor(QTextCursor::End);
        form.box->setFocus();
        // Focus is checked by waiting, since it may land only after events are processed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.box->hasFocus(); }));
        QTest::keyClick(form.box, f.taste, f.mit);
        const QWidget* soll = QByteArray(f.fokusDanach) == "zeile" ? static_cast<QWidget*>(form.zeile)
                              : QByteArray(f.fokusDanach) == "box" ? static_cast<QWidget*>(form.box)
                                                                    : static_cast<QWidget*>(form.knopf);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == soll; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        // Plain Tab and Shift+Tab must leave the text as "ab", since they only move the focus.
        EXPECT_EQ(form.box->text(), f.text);
    }
}

TEST_F(FokusUndLage, ADialogOpensCentredOnItsOwnerAndIsMovedOnlyAsFarAsTheScreenAsks)
{
    QWidget haupt;
    const QRect frei = plat::arbeitsFlaeche(&haupt);
    ASSERT_FALSE(frei.isEmpty());
    // The owner's place; the dialog is 200 x 100.
    const QRect faelle[] = {
        QRect(frei.topLeft() + QPoint(100, 80), QSize(500, 400)),
        // At the top left corner: the centred dialog would reach beyond it.
        QRect(frei.topLeft(), QSize(150, 60)),
        // At the bottom right.
        QRect(frei.bottomRight() - QPoint(149, 59), QSize(150, 60)),
    };
    for (const QRect& besitzer : faelle) {
        SCOPED_TRACE(testing::PrintToString(besitzer));
        haupt.setGeometry(besitzer);
        haupt.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
        // The dialog is shown twice, and the second showing must land on the same place as the
        // first.
        for (int mal = 1; mal <= 2; ++mal) {
            QDialog dlg(&haupt);
            dlg.resize(200, 100);
            dlg.show();
            // The dialog's frame geometry is read only after pending events have been processed.
            QApplication::processEvents();
            // Frame included.
            QRect soll(QPoint(), dlg.frameGeometry().size());
            soll.moveCenter(haupt.frameGeometry().center());
            soll = plat::inFlaecheEinpassen(soll, frei);
            EXPECT_EQ(dlg.frameGeometry(), soll) << "showing " << mal;
            // Not a place the dialog's code chose: Qt's centring stays on.
            EXPECT_FALSE(dlg.testAttribute(Qt::WA_Moved));
        }
        haupt.hide();
    }
}

TEST_F(FokusUndLage, AMessageBoxIsCentredAtTheSizeItIsShownWith)
{
    QWidget haupt;
    const QRect frei = plat::arbeitsFlaeche(&haupt);
    haupt.setGeometry(QRect(frei.topLeft() + QPoint(50, 40), QSize(600, 450)));
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QRect gesehen;
    // The single-shot timer fires only once exec below is running its event loop, so it finds the
    // shown box as the active modal widget; accepting it ends exec, which would otherwise block
    // the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        gesehen = box->frameGeometry();
        box->accept();
    });
    QMessageBox box(QMessageBox::Question, QStringLiteral("Adresse löschen?"),
                    QStringLiteral("Soll die Adresse wirklich gelöscht werden?"), QMessageBox::Yes | QMessageBox::No, &haupt);
    box.exec();
    ASSERT_FALSE(gesehen.isEmpty());
    // A difference of one pixel is allowed because centring on whole pixels can round either way.
    EXPECT_LE((gesehen.center() - haupt.frameGeometry().center()).manhattanLength(), 1)
        << testing::PrintToString(gesehen) << " " << testing::PrintToString(haupt.frameGeometry());
}

TEST_F(FokusUndLage, AWindowCentredOnTheScreenIgnoresItsOwner)
{
    QWidget haupt;
    const QRect frei = plat::arbeitsFlaeche(&haupt);
    haupt.setGeometry(QRect(frei.topLeft(), QSize(300, 200)));
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QDialog info(&haupt);
    info.resize(240, 120);
    // The dialog is centred on the screen before show; the check below compares its centre with
    // the centre of the free screen area, not with the owner's.
    plat::aufSchirmMitte(&info);
    info.show();
    QApplication::processEvents();
    EXPECT_LE((info.frameGeometry().center() - frei.center()).manhattanLength(), 1)
        << testing::PrintToString(info.frameGeometry());
}
