// The real boxes and dialogs of Qt: how they show the old texts.
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "support/umgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

class EchteMeldung : public Umgebung {};

namespace {
// The box's buttons as the user sees them, from left to right.
QList<QAbstractButton*> vonLinks(QMessageBox* box)
{
    QList<QAbstractButton*> knoepfe = box->buttons();
    std::sort(knoepfe.begin(), knoepfe.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    return knoepfe;
}
} // namespace

TEST_F(EchteMeldung, ZeilenbruchBeiCrAllein_UndTextOhneAuszeichnung)
{
    const std::pair<QString, QString> faelle[] = {
        {QStringLiteral("Eins\rZwei\r\rDrei"), QStringLiteral("Eins\nZwei\n\nDrei")},
        {QStringLiteral("Eins\r\nZwei"), QStringLiteral("Eins\nZwei")},
        {QStringLiteral("<b>Meier</b>"), QStringLiteral("<b>Meier</b>")},
    };
    for (const auto& [text, gezeigt] : faelle) {
        SCOPED_TRACE(text.toStdString());
        QString gesehen;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            gesehen = box->text();
            format = box->textFormat();
            box->buttons().value(0)->click();
        });
        EXPECT_EQ(plat::qtDialogs().messageBox(text, plat::vbOKOnly, QStringLiteral("T")), plat::vbOK);
        EXPECT_EQ(gesehen, gezeigt);
        EXPECT_EQ(format, Qt::PlainText);
    }
}

// The error report's buttons in the familiar order; Ignore is the default,
// and Esc leaves with Abort.
TEST_F(EchteMeldung, AbbrechenWiederholenIgnorierenInDieserFolge)
{
    const int stil = plat::vbAbortRetryIgnore + plat::vbExclamation + plat::vbDefaultButton3 + 4096;
    QStringList folge;
    QString vorgabe;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* k : vonLinks(box))
            folge << k->text();
        vorgabe = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(plat::qtDialogs().messageBox(QStringLiteral("Fehler"), stil, QStringLiteral("T")), plat::vbAbort);
    EXPECT_EQ(folge, (QStringList{QStringLiteral("&Abbrechen"), QStringLiteral("&Wiederholen"),
                                  QStringLiteral("&Ignorieren")}));
    EXPECT_EQ(vorgabe, QStringLiteral("&Ignorieren"));

    // Each button gives its own answer.
    for (const auto& [index, antwort] : {std::pair{0, plat::vbAbort}, {1, plat::vbRetry}, {2, plat::vbIgnore}}) {
        QTimer::singleShot(0, [&, index = index] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* k : box->buttons())
                if (k->text() == folge.value(index))
                    k->click();
        });
        EXPECT_EQ(plat::qtDialogs().messageBox(QStringLiteral("Fehler"), stil, QStringLiteral("T")), antwort);
    }
}

// A Yes/No question has no answer for Esc and the close box: both leave the
// box open (No would throw an edit away); with a Cancel button, Esc is
// Cancel. Ja stands before Nein.
TEST_F(EchteMeldung, JaNeinFrageBleibtBeiEscUndSchliessfeldOffen)
{
    struct Fall {
        int stil;
        Qt::Key taste;     // or Qt::Key_unknown for the close box
        int antwort;       // what the box answers after that
    };
    const Fall faelle[] = {
        {plat::vbYesNo + plat::vbQuestion, Qt::Key_Escape, plat::vbNo},
        {plat::vbYesNo + plat::vbQuestion + plat::vbDefaultButton2, Qt::Key_Escape, plat::vbYes},
        {plat::vbYesNo + plat::vbExclamation, Qt::Key_unknown, plat::vbNo},
        {plat::vbYesNoCancel + plat::vbQuestion, Qt::Key_Escape, plat::vbCancel},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.stil << " " << f.taste);
        bool offenDanach = false;
        QStringList folge;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QList<QAbstractButton*> knoepfe = vonLinks(box);
            for (QAbstractButton* k : knoepfe)
                folge << k->text();
            if (f.taste == Qt::Key_unknown) {
                // The close box asks the window to close.
                box->windowHandle()->close();
            } else {
                QTest::keyClick(box, f.taste);
            }
            QApplication::processEvents();
            offenDanach = box->isVisible() && QApplication::activeModalWidget() == box;
            if (!offenDanach)
                return;
            // Then the user answers with the button the case names.
            for (QAbstractButton* k : knoepfe)
                if (k->text() == (f.antwort == plat::vbYes ? QStringLiteral("&Ja") : QStringLiteral("&Nein")))
                    k->click();
        });
        EXPECT_EQ(plat::qtDialogs().messageBox(QStringLiteral("Wollen Sie die Änderungen speichern?"), f.stil,
                                               QStringLiteral("T")),
                  f.antwort);
        EXPECT_EQ(offenDanach, f.antwort != plat::vbCancel);
        EXPECT_EQ(folge.mid(0, 2), (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    }
}

// The input box keeps the prompt's paragraphs, shows it as plain text and
// has German buttons.
TEST_F(EchteMeldung, EingabeBehaeltZeilenbrueche)
{
    QString gesehen;
    Qt::TextFormat format = Qt::AutoText;
    QStringList knoepfe;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        if (auto* bez = dlg->findChild<QLabel*>()) {
            gesehen = bez->text();
            format = bez->textFormat();
        }
        for (QAbstractButton* k : dlg->findChildren<QAbstractButton*>())
            knoepfe << k->text();
        if (auto* zeile = dlg->findChild<QLineEdit*>())
            zeile->setText(QStringLiteral("Kunden"));
        dlg->accept();
    });
    const auto antwort = plat::qtDialogs().inputBox(
        QStringLiteral("Gegen Sie einen neuen Dateinamen für »Alt« ein.\r\n\r\n<b>Das</b> Dateikürzel\rbleibt."),
        QStringLiteral("Umbenennen"), QStringLiteral("Alt"));
    EXPECT_EQ(antwort, std::optional<QString>(QStringLiteral("Kunden")));
    EXPECT_EQ(gesehen, QStringLiteral("Gegen Sie einen neuen Dateinamen für »Alt« ein.\n\n<b>Das</b> Dateikürzel\nbleibt."));
    EXPECT_EQ(format, Qt::PlainText);
    knoepfe.sort();
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK")}));
}

// The printer setup is a setup: printer, its properties (paper,
// orientation) or a PDF file, confirmed with OK; no page range or copies.
TEST_F(EchteMeldung, DruckereinrichtungBestaetigtMitOk)
{
    plat::QtDrucker drucker;
    const QString pdf = prog(QStringLiteral("ausgabe.pdf"));
    QStringList knoepfe;
    bool eigenschaften = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        for (QAbstractButton* k : dlg->findChildren<QPushButton*>())
            if (k->isVisible())
                knoepfe << k->text();
        auto* eigen = dlg->findChild<QPushButton*>(QStringLiteral("properties"));
        eigenschaften = eigen && eigen->isVisible();
        // The PDF file: the last entry of the printer list.
        auto* liste = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* datei = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (liste && datei) {
            liste->setCurrentIndex(liste->count() - 1);
            datei->setText(pdf);
            for (QAbstractButton* k : dlg->findChildren<QPushButton*>())
                if (k->text() == QStringLiteral("OK"))
                    k->click();
        }
        // Never left open, whatever the dialog showed.
        if (dlg->isVisible())
            dlg->reject();
    });
    EXPECT_TRUE(plat::qtDialogs().printerDialog(drucker, QStringLiteral("Druckereinrichtung")));
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("OK"))) << knoepfe.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Abbrechen"))) << knoepfe.join(QLatin1Char('|')).toStdString();
    for (const QString& k : knoepfe)
        // Neither a print run's button nor its pane of page range and copies.
        EXPECT_FALSE(k.contains(QStringLiteral("Print")) || k.contains(QStringLiteral("Drucken"))
                     || k.contains(QStringLiteral(">>")))
            << k.toStdString();
    EXPECT_TRUE(eigenschaften);
    EXPECT_EQ(drucker.pdfDatei(), pdf);
}

// Tab with real key events goes round every control of the printer setup
// and reaches OK, which Space then presses; it never sticks on the file
// button. The dialog keeps its size.
TEST_F(EchteMeldung, TabErreichtInDerDruckereinrichtungJedesFeldUndOk)
{
    plat::QtDrucker drucker;
    QStringList besucht;
    bool fest = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // A new PDF file: OK then takes it without a question.
        if (auto* datei = dlg->findChild<QLineEdit*>(QStringLiteral("filename")))
            datei->setText(prog(QStringLiteral("tab.pdf")));
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        fest = dlg->minimumSize() == dlg->maximumSize() && dlg->minimumSize() == dlg->size();
        for (int i = 0; i < 16; ++i) {
            QWidget* fokus = QApplication::focusWidget();
            if (!fokus)
                break;
            auto* knopf = qobject_cast<QAbstractButton*>(fokus);
            besucht << (knopf && fokus->objectName().isEmpty() ? knopf->text() : fokus->objectName());
            if (besucht.constLast() == QStringLiteral("OK")) {
                QTest::keyClick(fokus, Qt::Key_Space);
                return;
            }
            QTest::keyClick(fokus, Qt::Key_Tab);
        }
        dlg->reject();
    });
    EXPECT_TRUE(plat::qtDialogs().printerDialog(drucker, QStringLiteral("Druckereinrichtung")))
        << besucht.join(QLatin1Char('|')).toStdString();
    for (const char* name : {"printers", "filename", "fileBrowser", "OK"})
        EXPECT_TRUE(besucht.contains(QString::fromLatin1(name))) << name << ": " << besucht.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(besucht.count(QStringLiteral("fileBrowser")), 1) << besucht.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fest);
}

// A box belongs to the window that asks: while a modal window runs its
// loop, the message box and the input box are its own (centred on it, kept
// above it by the window manager), not the main window's. Both keep their
// size.
TEST_F(EchteMeldung, BoxGehoertZumModalenFensterDasFragt)
{
    QWidget haupt;
    plat::setDialogEltern(&haupt);
    QDialog fragend(&haupt, Qt::Window);
    struct Gesehen {
        QWidget* eltern = nullptr;
        bool fest = false;
    };
    Gesehen box, eingabe, ohneModal;
    const auto ansehen = [](Gesehen& g) {
        QTimer::singleShot(0, [&g] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_TRUE(qobject_cast<QMessageBox*>(w) || qobject_cast<QInputDialog*>(w));
            g.eltern = w->parentWidget();
            g.fest = w->minimumSize() == w->maximumSize();
            if (auto* m = qobject_cast<QMessageBox*>(w))
                m->buttons().value(0)->click();
            else
                static_cast<QDialog*>(w)->reject();
        });
    };
    QTimer::singleShot(0, [&] {
        ansehen(box);
        plat::qtDialogs().messageBox(QStringLiteral("Kosten speichern?"), plat::vbYesNo, QStringLiteral("T"));
        ansehen(eingabe);
        plat::qtDialogs().inputBox(QStringLiteral("Nummer?"), QStringLiteral("Suche Tarifzone"), QString());
        fragend.accept();
    });
    fragend.exec();
    ansehen(ohneModal);
    plat::qtDialogs().messageBox(QStringLiteral("Hallo"), plat::vbOKOnly, QStringLiteral("T"));
    plat::setDialogEltern(nullptr);
    EXPECT_EQ(box.eltern, &fragend);
    EXPECT_EQ(eingabe.eltern, &fragend);
    EXPECT_TRUE(eingabe.fest);
    // Without a modal window the main window owns the box.
    EXPECT_EQ(ohneModal.eltern, &haupt);
}

// A box is wide enough for its whole title beside the frame's icon and
// buttons, however short its text, and keeps a long text's width.
TEST_F(EchteMeldung, DieBoxIstBreitGenugFuerIhrenTitel)
{
    struct Fall {
        QString text, titel;
    } const faelle[] = {
        {QStringLiteral("Nur lesen."), QStringLiteral("Ruradizo, nur Leserechte")},
        {QStringLiteral("Ja?"), QStringLiteral("Telefon-Gebühren: Register speichern")},
        {QStringLiteral("Eine lange Zeile, die ohnehin breiter ist als ihr Titel hier."), QStringLiteral("T")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel.toStdString());
        int breite = 0;
        int textBreite = 0;
        QFont fett;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            breite = box->width();
            fett = box->font();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                textBreite = label->fontMetrics().horizontalAdvance(f.text);
            box->buttons().value(0)->click();
        });
        plat::qtDialogs().messageBox(f.text, plat::vbOKOnly + plat::vbInformation, f.titel);
        fett.setBold(true);
        // The title, and the icon and three buttons of a title bar.
        EXPECT_GE(breite, QFontMetrics(fett).horizontalAdvance(f.titel) + 100);
        EXPECT_GT(breite, textBreite);
    }
}
