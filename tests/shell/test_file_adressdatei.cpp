// The address-file dialog as the main window opens it (Ctrl+L): the open
// address file can be neither deleted nor renamed from there, nor replaced
// by renaming another file onto its name. The window is driven with real
// keys and clicks; the boxes go through the test's script.
#include "addressbook/adressbuch.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/dialogs.h"
#include "shell/file.h"
#include "support/umgebung.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

const QByteArray kDatei = "..Kunden\r\nR\tM\xfcller\t\r\nR\tSchmidt\t\r\n";
const QByteArray kAndere = "..Andere\r\nR\tMaier\t\r\n";

class OffeneAdressdatei : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        schreiben(prog("Ruradizo.Dat"), kDatei);
        schreiben(prog("Andere.Dat"), kAndere);
        FileKanalAnmelden();
        m = std::make_unique<Main>();
        plat::setDialogEltern(m.get());
        // Spelled otherwise than on disk: the one file is still recognised.
        m->Buch().AdressDateiPfadSetzen(prog("ruradizo.dat"));
        m->DateiLaden();
        m->show();
        QApplication::setActiveWindow(m.get());
    }
    void TearDown() override
    {
        File::verwerfen();
        m.reset();
        plat::setDialogEltern(nullptr);
        setDateiDialog(nullptr);
        Umgebung::TearDown();
    }

    // Ctrl+L on the main window; the steps run in the file dialog once it is
    // set up, then Esc closes it as the user would.
    void imDialog(const std::function<void(File&)>& schritt)
    {
        bool gelaufen = false;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                auto* f = qobject_cast<File*>(QApplication::activeModalWidget());
                if (!f) {
                    ADD_FAILURE() << "no file dialog";
                    return;
                }
                QApplication::setActiveWindow(f);
                schritt(*f);
                gelaufen = true;
                QTest::keyClick(f, Qt::Key_Escape);
            });
        });
        QApplication::setActiveWindow(m.get());
        QTest::keyClick(m.get(), Qt::Key_L, Qt::ControlModifier);
        EXPECT_TRUE(gelaufen);
        // The last key event leaves the application's modifier state: the
        // Ctrl key let go, so that nothing after the test finds it held.
        QTest::keyRelease(m.get(), Qt::Key_Control);
    }
    static void klicken(File& f, const QString& name)
    {
        const auto treffer = f.Datei1->findItems(name, Qt::MatchFixedString);
        ASSERT_EQ(treffer.size(), 1) << name.toStdString();
        QTest::mouseClick(f.Datei1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          f.Datei1->visualItemRect(treffer[0]).center());
        ASSERT_TRUE(treffer[0]->isSelected());
    }
    // The refusal as the user reads it.
    QString ablehnung(const char* folge) const
    {
        return QStringLiteral("»") + prog("Ruradizo.Dat") + QStringLiteral("« ist die geöffnete Adressdatei. ")
               + QString::fromUtf8(folge);
    }
    void dateienUnveraendert()
    {
        EXPECT_EQ(lesen(prog("Ruradizo.Dat")), kDatei);
        EXPECT_EQ(lesen(prog("Andere.Dat")), kAndere);
        EXPECT_EQ(QDir(prog(QString())).entryList(QDir::Files),
                  QStringList({QStringLiteral("Andere.Dat"), QStringLiteral("Ruradizo.Dat")}));
        // The list still shows the file, and a save finds it.
        EXPECT_EQ(m->ListCount(), 2);
        EXPECT_EQ(m->Buch().AdressDateiPfad(), prog("ruradizo.dat"));
    }

    std::unique_ptr<Main> m;
};

} // namespace

TEST_F(OffeneAdressdatei, CtrlYRefusesToDeleteItAndSaysWhy)
{
    skript.meldung(plat::vbOK);
    imDialog([&](File& f) {
        klicken(f, QStringLiteral("Andere.Dat"));
        klicken(f, QStringLiteral("Ruradizo.Dat"));
        QTest::keyClick(f.Datei1, Qt::Key_Y, Qt::ControlModifier);
        // Nothing to answer "Ja" to: no question comes, only the refusal.
        ASSERT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_EQ(skript.gezeigt()[0].text, ablehnung("Sie kann nicht gelöscht werden, solange sie geöffnet ist.\r\r"
                                                      "Bitte öffnen Sie zuerst eine andere Adressdatei."));
        EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Datei löschen"));
        EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKOnly + plat::vbExclamation);
        EXPECT_EQ(f.Datei1->count(), 2);
    });
    EXPECT_TRUE(toene.ereignisse.contains(QStringLiteral("piep 48")));
    dateienUnveraendert();

    // Another file of the list is still deleted after "Ja".
    skript.leeren();
    skript.meldung(plat::vbYes);
    imDialog([&](File& f) {
        klicken(f, QStringLiteral("Andere.Dat"));
        QTest::keyClick(f.Datei1, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(skript.meldungen(), QStringList{QStringLiteral("Datei »Andere.Dat« löschen.")});
    });
    EXPECT_FALSE(QFileInfo::exists(prog("Andere.Dat")));
    EXPECT_EQ(lesen(prog("Ruradizo.Dat")), kDatei);
}

TEST_F(OffeneAdressdatei, RenamingItOrOntoItIsRefused)
{
    // The open file itself: refused before a new name is asked for.
    skript.meldung(plat::vbOK);
    imDialog([&](File& f) {
        klicken(f, QStringLiteral("Ruradizo.Dat"));
        f.befUmbennen->trigger();
    });
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].text, ablehnung("Sie kann nicht umbenannt werden, solange sie geöffnet ist.\r\r"
                                                  "Bitte öffnen Sie zuerst eine andere Adressdatei."));
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Datei umbennen"));
    dateienUnveraendert();

    // Another file renamed onto its name would take its place: refused before
    // the question whether to overwrite.
    skript.leeren();
    skript.eingabe(QStringLiteral("RURADIZO"));
    skript.meldung(plat::vbOK);
    imDialog([&](File& f) {
        klicken(f, QStringLiteral("Andere.Dat"));
        f.befUmbennen->trigger();
    });
    ASSERT_EQ(skript.gezeigt().size(), 2u);
    EXPECT_EQ(skript.gezeigt()[1].text, ablehnung("Sie kann nicht durch eine andere Datei ersetzt werden.\r\r"
                                                  "Bitte wählen Sie einen anderen Dateinamen."));
    dateienUnveraendert();
}
