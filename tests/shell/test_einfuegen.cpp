// A paste into a multi-line box takes text only: with nothing on the
// clipboard (a fresh session, or the program that copied has ended) or only
// an image there, Ctrl+V, Shift+Insert and a middle click leave every box of
// every window as it was; text is pasted within the box's limit.
#include "addressbook/fenster_fixture.h"
#include "jedes_fenster.h"
#include "platform/eingabegrenze.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

class Einfuegen : public FensterTest {};

// What a box holds, read as the windows read their boxes.
QString inhalt(QWidget* box)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(box))
        return plat::mehrzeilig(pt->document()->toRawText());
    return plat::mehrzeilig(static_cast<QTextEdit*>(box)->document()->toRawText());
}

bool nurLesen(QWidget* box)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(box))
        return pt->isReadOnly();
    return static_cast<QTextEdit*>(box)->isReadOnly();
}

void setzen(QWidget* box, const QString& text)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(box))
        pt->setPlainText(text);
    else
        static_cast<QTextEdit*>(box)->setPlainText(text);
}

QWidget* sichtfeld(QWidget* box)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(box))
        return pt->viewport();
    return static_cast<QTextEdit*>(box)->viewport();
}

// The same data on the clipboard and as the selection (the middle click's).
void ablage(const std::function<QMimeData*()>& daten)
{
    QGuiApplication::clipboard()->setMimeData(daten(), QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setMimeData(daten(), QClipboard::Selection);
}

} // namespace

TEST_F(Einfuegen, NothingOrAnImageOnTheClipboardLeavesEveryMultiLineBoxAsItWasAndTextIsPasted)
{
    AdressFelder f;
    f[0] = QStringLiteral("R");
    f[1] = QStringLiteral("Müller");
    f[2] = QStringLiteral("Anna");
    f[11] = QStringLiteral("Bemerkung");
    f[14] = QStringLiteral("anna@example.de");
    laden({SatzBilden(f)});
    // A user named, no tip of the day in between.
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    IniSchreiben(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("0"));
    m->show();

    const QString eingefuegt = QStringLiteral("Eingefügt");
    struct Fall {
        const char* name;
        std::function<QMimeData*()> daten;
        bool text; // pasted where the box takes text
    } const faelle[] = {
        {"nothing", [] { return new QMimeData; }, false},
        {"an image alone",
         [] {
             auto* d = new QMimeData;
             QImage bild(8, 8, QImage::Format_RGB32);
             bild.fill(Qt::red);
             d->setImageData(bild);
             return d;
         },
         false},
        {"text",
         [&] {
             auto* d = new QMimeData;
             d->setText(eingefuegt);
             return d;
         },
         true},
    };
    // The keys and the middle click, which pastes the selection where the
    // system has one (X11; not the offscreen platform: the desktop tests
    // run this test on an X server too).
    struct Weg {
        const char* name;
        std::function<void(QWidget*)> einfuegen;
    };
    std::vector<Weg> wege = {
        {"Ctrl+V", [](QWidget* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
    };
    if (QGuiApplication::clipboard()->supportsSelection()) {
        std::printf("with a selection\n");
        wege.push_back({"middle click", [](QWidget* box) { QTest::mouseClick(sichtfeld(box), Qt::MiddleButton); }});
    }

    QStringList kaesten;
    const QStringList fenster = testing_rz::jedesFenster(*m, [&](QWidget& w) {
        // A window whose own command has Ctrl+V (the envelope's and the
        // transfer form's swap) takes it for that command, not for a paste.
        bool strgVBefehl = false;
        for (const QAction* a : w.findChildren<QAction*>())
            strgVBefehl = strgVBefehl || a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_V));
        QList<QWidget*> boxen;
        for (QPlainTextEdit* b : w.findChildren<QPlainTextEdit*>())
            boxen << b;
        for (QTextEdit* b : w.findChildren<QTextEdit*>())
            boxen << b;
        for (QWidget* box : boxen) {
            if (box->window() != &w)
                continue;
            kaesten << w.windowTitle() + QStringLiteral(": ") + box->objectName();
            for (const Fall& fall : faelle)
                for (const Weg& weg : wege) {
                    if (strgVBefehl && QLatin1String(weg.name) == QLatin1String("Ctrl+V"))
                        continue;
                    SCOPED_TRACE(QStringLiteral("%1: %2, %3 with %4")
                                     .arg(w.windowTitle(), box->objectName(), QString::fromUtf8(weg.name),
                                          QString::fromUtf8(fall.name))
                                     .toStdString());
                    ablage(fall.daten);
                    const QString vorher = inhalt(box);
                    weg.einfuegen(box);
                    const QString nachher = inhalt(box);
                    if (!fall.text || nurLesen(box)) {
                        EXPECT_EQ(nachher, vorher);
                        continue;
                    }
                    // The text once, at one place, the rest as it was, within
                    // the box's limit.
                    const qsizetype stelle = nachher.indexOf(eingefuegt);
                    EXPECT_GE(stelle, 0) << nachher.toStdString();
                    if (stelle >= 0)
                        EXPECT_EQ(QString(nachher).remove(stelle, eingefuegt.size()), vorher);
                    if (auto* feld = qobject_cast<plat::MehrzeilenFeld*>(box); feld && feld->maxLength() != plat::KeineGrenze)
                        EXPECT_LE(nachher.size(), feld->maxLength());
                    setzen(box, vorher);
                }
        }
    });
    // The tour reached every window with such boxes, and their boxes.
    EXPECT_TRUE(fenster.contains(QStringLiteral("Telefon-Gebühren"))) << fenster.join(u'|').toStdString();
    for (const char* box : {"Ruradizo: Feld(11)", "Zoom (Ruradizo Zusatz-Bemerkungen): Text", "Name schon vorhanden: Text",
                            "Masken-Editor: Text1", "Briefumschlag: TxtAbsender", "Briefumschlag: TxtAnschrift",
                            "Anschrift in Zwischenablage: Text", "eMail über AOL versenden: Text1(0)",
                            "eMail über AOL versenden: Text2(0)"})
        EXPECT_TRUE(kaesten.contains(QString::fromUtf8(box))) << box << " not in " << kaesten.join(u'|').toStdString();
    // Nothing pasted reached the card.
    EXPECT_EQ(m->FeldText(11), QStringLiteral("Bemerkung"));
}
