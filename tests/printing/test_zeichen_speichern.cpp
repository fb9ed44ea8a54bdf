// Every box of the printing windows whose text reaches an ANSI file, typed
// into and stored as the user does: what the file cannot hold is told once,
// in the window's box, and everything it can hold is stored as typed.
#include "addressbook/dateidialog_antworten.h"
#include "druckfenster_fixture.h"
#include "platform/dialogs.h"
#include "platform/eingabegrenze.h"
#include "platform/dateien/dateien.h"
#include "printing/listendruck.h"
#include "printing/maskenedit.h"
#include "printing/ueberweisung.h"
#include "printing/umschlag.h"
#include "support/zeichen_tippen.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <functional>

using namespace testing_rz;

// Routes the windows' file dialogs to the answers queued in dialog.
class ZeichenSpeichern : public DruckFensterTest {
protected:
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        setDateiDialog(&dialog);
    }
    // The hook is removed before the base tear-down so that nothing reaches dialog once the test
    // ends.
    void TearDown() override
    {
        setDateiDialog(nullptr);
        DruckFensterTest::TearDown();
    }
    // The settings file as raw bytes, so the stored ANSI characters can be checked byte for byte.
    QByteArray ini() const { return lesen(win(QStringLiteral("DUVAZAZ.INI"))); }

    // Queued answers for file dialogs; the mask editor's save takes its path from here.
    DateiDialogAntworten dialog;
};

TEST_F(ZeichenSpeichern, EveryBoxThatReachesAFileTellsWhatItCannotHoldOnceAndKeepsTheRest)
{
    // Envelope printing writes its log here once the setting below names it.
    const QString log = prog(QStringLiteral("Umschlag.log"));
    // Named after the payer's account 4711 that each transfer window is given.
    const QString konto = prog(QStringLiteral("Konto_4711.Log"));
    einstellen(QStringLiteral("UmschlagLogbuch"), log);
    // A box, and the store that takes its text: the window is opened, the
    // text typed into the box, the store run as the user runs it; it gives
    // the file's bytes after the store.
    struct Kasten {
        // Shown only in failure messages, to tell which box failed.
        const char* name;
        QString titel;   // the window's, which the note carries
        QString datei;   // the file as the note names it
        std::function<QByteArray(const QString&)> speichern;
        QByteArray vorher;   // what stands before the text in the file
        QByteArray nachher;  // and after it
        bool kurz = false;   // a box of eight characters
    };
    // Takes a pointer to an envelope box; every call builds a new window, so the run with foreign
    // characters and the run with ANSI text do not share state.
    const auto umschlag = [&](auto kasten, bool drucken) {
        return [this, kasten, drucken, log](const QString& text) {
            Umschlag u(*m);
            tippen(u.*kasten, text);
            // Confirms that the box itself keeps every character, so any loss happens only when
            // the file is written.
            EXPECT_EQ(kastenText(u.*kasten), text);
            if (drucken) {
                // Emptied first, so the bytes returned come from this print alone.
                schreiben(log, QByteArray());
                u.PulDrucken->trigger();
                return lesen(log);
            }
            // Without printing, the store is "Einstellungen sichern" and the result is the
            // settings file.
            u.PulEinstellSichern->trigger();
            return ini();
        };
    };
    const auto ueberweisung = [&](auto kasten, bool drucken) {
        return [this, kasten, drucken, konto](const QString& text) {
            Überweisung f(m.get());
            // The account number also gives the log file's name and the ", Konto: 4711" that
            // follows the payer's name in the log.
            f.TxtAuftraggeberKontoNr->setEditText(QStringLiteral("4711"));
            f.TxtBetrag->setText(QStringLiteral("12,50"));
            tippen(f.*kasten, text);
            EXPECT_EQ(kastenText(f.*kasten), text);
            if (drucken) {
                schreiben(konto, QByteArray());
                f.mnuDrucken->trigger();
                return lesen(konto);
            }
            f.mniEinstellSichern->trigger();
            return ini();
        };
    };
    // Only combo boxes, since the list window's stored boxes are combo boxes.
    const auto listendruck = [&](QComboBox* Listendruck::*kasten) {
        return [this, kasten](const QString& text) {
            Listendruck l(*m);
            tippen(l.*kasten, text);
            // Taken into its list by a new selection, stored as the window goes.
            l.BefAuswahl_Click(2);
            // Closing the window is what stores the boxes in the settings file.
            l.Form_Unload();
            return ini();
        };
    };
    // One entry for each box and each way its text is stored; kurz entries are checked with the
    // eight-character strings.
    const Kasten kaesten[] = {
        {"Briefumschlag: Absender, Einstellungen sichern", QStringLiteral("Briefumschlag"),
         QStringLiteral("die Einstellungsdatei"), umschlag(&Umschlag::TxtAbsender, false), "\r\nUser_Test=", "\r\n"},
        {"Briefumschlag: Absender, Drucken (Logbuch)", QStringLiteral("Briefumschlag"), QStringLiteral("das Logbuch"),
         umschlag(&Umschlag::TxtAbsender, true), "\r\nAbsender  ", "\r\n"},
        {"Briefumschlag: Anschrift, Drucken (Logbuch)", QStringLiteral("Briefumschlag"), QStringLiteral("das Logbuch"),
         umschlag(&Umschlag::TxtAnschrift, true), "\r\nAnschrift ", "\r\n"},
        {"Masken-Editor: Text, Speichern", QStringLiteral("Masken-Editor"), QStringLiteral("die Maskendatei"),
         [this](const QString& text) {
             MaskenEdit e(*m);
             tippen(e.Text1, text);
             EXPECT_EQ(e.Text1->text(), text);
             // The save dialog is answered with F1.msk in the program folder.
             dialog.antworten.push_back(prog(QStringLiteral("F1.msk")));
             e.mnuSpeichern->trigger();
             EXPECT_EQ(e.Panel(QStringLiteral("Status"))->text(), QStringLiteral("Maske F1 gespeichert."));
             // Anchored at the file's start: the whole file is the text and CR LF.
             return QByteArray("\n") + lesen(prog(QStringLiteral("F1.msk")));
         },
         "\n", "\r\n"},
        {"Überweisung: Auftraggeber, Einstellungen sichern", QStringLiteral("Überweisung"),
         QStringLiteral("die Einstellungsdatei"), ueberweisung(&Überweisung::TxtAuftraggeberName, false),
         "\r\nUser_Test_KontoName=", "\r\n"},
        {"Überweisung: Konto des Auftraggebers, Einstellungen sichern", QStringLiteral("Überweisung"),
         QStringLiteral("die Einstellungsdatei"), ueberweisung(&Überweisung::TxtAuftraggeberKontoNr, false),
         "\r\nUser_Test_KontoNr=", "\r\n"},
        {"Überweisung: Bank des Auftraggebers, Einstellungen sichern", QStringLiteral("Überweisung"),
         QStringLiteral("die Einstellungsdatei"), ueberweisung(&Überweisung::TxtAuftraggeberBank, false),
         "\r\nUser_Test_KontoBank=", "\r\n"},
        {"Überweisung: BLZ des Auftraggebers, Einstellungen sichern", QStringLiteral("Überweisung"),
         QStringLiteral("die Einstellungsdatei"), ueberweisung(&Überweisung::TxtAuftraggeberBLZ, false),
         "\r\nUser_Test_KontoBLZ=", "\r\n"},
        {"Überweisung: Währung, Einstellungen sichern", QStringLiteral("Überweisung"),
         QStringLiteral("die Einstellungsdatei"), ueberweisung(&Überweisung::TxtWährung, false),
         "\r\nUser_Test_UeberweisW\xe4hrung=", "\r\n"},
        {"Überweisung: Auftraggeber, Drucken (Kontoprotokoll)", QStringLiteral("Überweisung"),
         QStringLiteral("das Kontoprotokoll"), ueberweisung(&Überweisung::TxtAuftraggeberName, true), "\r\nVon:  ",
         ", Konto: 4711"},
        {"Überweisung: Empfänger, Drucken (Kontoprotokoll)", QStringLiteral("Überweisung"),
         QStringLiteral("das Kontoprotokoll"), ueberweisung(&Überweisung::TxtEmpfängerName, true), "\r\nAn:   ",
         ", Konto: "},
        {"Überweisung: Konto des Empfängers, Drucken (Kontoprotokoll)", QStringLiteral("Überweisung"),
         QStringLiteral("das Kontoprotokoll"), ueberweisung(&Überweisung::TxtEmpfängerKontoNr, true), ", Konto: ",
         ", BLZ: ", true},
        {"Überweisung: BLZ des Empfängers, Drucken (Kontoprotokoll)", QStringLiteral("Überweisung"),
         QStringLiteral("das Kontoprotokoll"), ueberweisung(&Überweisung::TxtEmpfängerBLZ, true), ", BLZ: ",
         "\r\nBem:  ", true},
        {"Überweisung: Verwendungszweck 1, Drucken (Kontoprotokoll)", QStringLiteral("Überweisung"),
         QStringLiteral("das Kontoprotokoll"), ueberweisung(&Überweisung::TxtVerwendung1, true), "\r\nBem:  ",
         "\r\n"},
        {"Überweisung: Verwendungszweck 2, Drucken (Kontoprotokoll)", QStringLiteral("Überweisung"),
         QStringLiteral("das Kontoprotokoll"), ueberweisung(&Überweisung::TxtVerwendung2, true), "\r\n      ",
         "\r\n"},
        {"Ruradizoliste drucken: Filter, Schließen", QStringLiteral("Ruradizoliste drucken"),
         QStringLiteral("die Einstellungsdatei"), listendruck(&Listendruck::KombiFilter), "\r\nPrnFilter=", ";"},
        {"Ruradizoliste drucken: für wen, Schließen", QStringLiteral("Ruradizoliste drucken"),
         QStringLiteral("die Einstellungsdatei"), listendruck(&Listendruck::KombiName), "\r\nPrnF\xfcrWen=", ";"},
    };
    for (const Kasten& k : kaesten) {
        // Each box starts with no messages shown and a single OK queued for the one expected
        // message.
        skript.leeren();
        skript.meldung(plat::vbOK);
        // An eight-character box gets the short foreign string so that all of it fits in the box.
        const QByteArray fremd = k.speichern(k.kurz ? FREMD_KURZ : FREMD);
        // The text must sit between the box's own prefix and suffix, with every character the file
        // cannot hold written as the stored form the support header gives.
        EXPECT_TRUE(fremd.contains(k.vorher + (k.kurz ? FREMD_KURZ_GESPEICHERT : FREMD_GESPEICHERT) + k.nachher)) << k.name << "\n" << fremd.toStdString();
        // Exactly one message per store, however many characters are lost.
        ASSERT_EQ(skript.gezeigt().size(), 1u) << k.name;
        EXPECT_EQ(skript.gezeigt()[0].text, fremdHinweis(k.datei)) << k.name;
        EXPECT_EQ(skript.gezeigt()[0].titel, k.titel) << k.name;
        // The note uses an OK button and the exclamation icon.
        EXPECT_EQ(skript.gezeigt()[0].stil, plat::vbOKOnly + plat::vbExclamation) << k.name;

        // What the file can hold is stored without a word.
        skript.leeren();
        // The same store, now with text the file can hold, must keep it exactly and show nothing.
        const QByteArray ansi = k.speichern(k.kurz ? ANSI_KURZ : ANSI);
        EXPECT_TRUE(ansi.contains(k.vorher + (k.kurz ? ANSI_KURZ_GESPEICHERT : ANSI_GESPEICHERT) + k.nachher)) << k.name << "\n" << ansi.toStdString();
        // On failure, every message shown is listed.
        EXPECT_TRUE(skript.gezeigt().empty()) << k.name << ": " << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    }
}

// A mask's name comes from its file's name, which may hold what the settings
// file cannot: told with the rest of the store it is part of, once; the list
// printing, which stores its mask at every choice, tells it when the user
// chooses, not at every opening.
TEST_F(ZeichenSpeichern, AMaskNameTheSettingsFileCannotHoldIsToldWithItsStore)
{
    // The arrow in the file name passes into the mask's name.
    maske(QStringLiteral("\u2192Umschlag.msk"), QStringLiteral("{Nachname}\r\n"));
    Umschlag u(*m);
    ASSERT_EQ(u.ComboMasken->currentText(), QStringLiteral("\u2192Umschlag"));
    tippen(u.TxtAbsender, QStringLiteral("\u03a9 und \u2192"));
    skript.meldung(plat::vbOK);
    u.PulEinstellSichern->trigger();
    // The arrow appears in both the typed text and the mask name, yet it is named only once, and
    // both lost characters share a single message for this store.
    ASSERT_EQ(skript.meldungen(),
              QStringList{QStringLiteral("Diese Zeichen kann die Einstellungsdatei nicht speichern: \u00bb\u03a9\u00ab "
                                         "(U+03A9), \u00bb\u2192\u00ab (U+2192).\r\rSie werden als \u00bb?\u00ab "
                                         "gespeichert.")});
    EXPECT_TRUE(ini().contains("\r\nUser_Test=? und ?\r\n"));
    // The mask name is stored with the same "?" substitution as the typed text.
    EXPECT_TRUE(ini().contains("\r\nUser_Test_UmschlagsMaske=?Umschlag\r\n"));

    skript.leeren();
    maske(QStringLiteral("Liste.msk"), QStringLiteral("{Nachname}\r\n"));
    // Opening the list window stores the mask it shows, with no message at that point.
    Listendruck l(*m);
    EXPECT_TRUE(skript.gezeigt().empty()) << skript.meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(ini().contains("\r\nDruckMaske=?Umschlag\r\n"));
    // Choosing an ANSI-only mask shows no message.
    l.ComboMasken->setCurrentIndex(l.ComboMasken->findText(QStringLiteral("Liste")));
    EXPECT_TRUE(skript.gezeigt().empty());
    skript.meldung(plat::vbOK);
    // Choosing the arrow mask brings the message, and it carries the list window's title.
    l.ComboMasken->setCurrentIndex(l.ComboMasken->findText(QStringLiteral("\u2192Umschlag")));
    ASSERT_EQ(skript.gezeigt().size(), 1u);
    EXPECT_EQ(skript.gezeigt()[0].titel, QStringLiteral("Ruradizoliste drucken"));
    EXPECT_TRUE(skript.gezeigt()[0].text.contains(QStringLiteral("\u00bb\u2192\u00ab (U+2192)")));
}
