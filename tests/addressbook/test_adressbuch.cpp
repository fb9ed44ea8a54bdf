// The address book as a document: every change of its cards, by whichever
// operation of the list, marks it unsaved and reaches the disk at the next
// save; loading leaves it saved. Without a window, and through the main
// window's save.
#include "addressbook/adressbuch.h"
#include "addressbook/adressliste.h"
#include "common/fehler.h"
#include "common/ini.h"
#include "fenster_fixture.h"

#include <functional>

namespace {

// Two cards and a description, as another run wrote them, in Windows-1252.
const QByteArray kDatei = "..Kunden\r\nR\tM\xfcller\t\r\nR\tWeber\t\r\n";

using Dokument = FensterTest;

// Loads path into the document as the main window does, without one.
void buchLaden(Adressbuch& buch, const QString& pfad)
{
    buch.AdressDateiPfadSetzen(pfad);
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler aufgetreten."));
    Adressbuch::Gelesen gelesen = buch.dateiLesen(melder);
    ASSERT_TRUE(gelesen.ganz);
    buch.einlesen(std::move(gelesen.daten));
}

TEST_F(Dokument, LoadsAndSavesWithoutAWindow)
{
    schreiben(prog("Kunden.Dat"), kDatei);
    Adressbuch buch;
    std::vector<bool> gemeldet;
    QObject::connect(&buch, &Adressbuch::ungesichertGeaendert, [&](bool u) { gemeldet.push_back(u); });
    buchLaden(buch, prog("Kunden.Dat"));
    EXPECT_EQ(buch.Ungesichert(), 0);
    EXPECT_TRUE(gemeldet.empty()) << "a load is no change";
    EXPECT_EQ(buch.DateiBeschreibung(), QStringLiteral("Kunden"));
    EXPECT_EQ(buch.Adressen()->zeilen(), (QStringList{QStringLiteral("R\tMüller\t"), QStringLiteral("R\tWeber\t")}));

    // Nothing changed: nothing to write.
    buch.Adressen()->setzeZeile(1, QStringLiteral("R\tWeber-Neu\t"));
    EXPECT_EQ(buch.Ungesichert(), 1);
    EXPECT_EQ(gemeldet, std::vector<bool>{true});
    Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
    ASSERT_TRUE(buch.speichern(buch.AdressDateiPfad(), melder));
    EXPECT_EQ(buch.Ungesichert(), 0);
    EXPECT_EQ(gemeldet, (std::vector<bool>{true, false}));
    EXPECT_EQ(lesen(prog("Kunden.Dat")), QByteArray("..Kunden\r\nR\tM\xfcller\t\r\nR\tWeber-Neu\t\r\n"));

    // The description changes no card but the file.
    buch.DateiBeschreiben(QStringLiteral("Stammkunden"));
    EXPECT_EQ(buch.Ungesichert(), 1);
    ASSERT_TRUE(buch.speichern(buch.AdressDateiPfad(), melder));
    EXPECT_EQ(lesen(prog("Kunden.Dat")), QByteArray("..Stammkunden\r\nR\tM\xfcller\t\r\nR\tWeber-Neu\t\r\n"));

    // Loaded again: saved, whatever the list did before.
    buch.Adressen()->entfernen(0);
    buchLaden(buch, prog("Kunden.Dat"));
    EXPECT_EQ(buch.Ungesichert(), 0);
    EXPECT_EQ(buch.Adressen()->anzahl(), 2);
}

TEST_F(Dokument, EveryOperationOfTheListMarksTheFileUnsaved)
{
    const QString zeile = QStringLiteral("R\tNeu\t");
    const std::pair<const char*, std::function<void(AdressListe&)>> faelle[] = {
        {"anhaengen", [&](AdressListe& l) { l.anhaengen(zeile); }},
        {"anhaengen (lines)", [&](AdressListe& l) { l.anhaengen(QStringList{zeile, zeile}); }},
        {"setzeZeile", [&](AdressListe& l) { l.setzeZeile(0, zeile); }},
        {"entfernen", [](AdressListe& l) { l.entfernen(1); }},
        {"ersetzen", [&](AdressListe& l) { l.ersetzen({zeile, l.zeile(1)}); }},
        {"setzeZeilen", [&](AdressListe& l) { l.setzeZeilen({zeile}); }},
        {"leeren", [](AdressListe& l) { l.leeren(); }},
    };
    schreiben(prog("Kunden.Dat"), kDatei);
    for (const auto& [name, aendern] : faelle) {
        Adressbuch buch;
        buchLaden(buch, prog("Kunden.Dat"));
        ASSERT_EQ(buch.Ungesichert(), 0) << name;
        aendern(*buch.Adressen());
        EXPECT_EQ(buch.Ungesichert(), 1) << name;
        // And the change reaches the disk.
        Z::FehlerMelder melder(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
        const QString pfad = prog(QStringLiteral("Kopie.Dat"));
        ASSERT_TRUE(buch.speichern(pfad, melder)) << name;
        QByteArray erwartet = "..Kunden\r\n";
        for (const QString& z : buch.Adressen()->zeilen())
            erwartet += z.toLatin1() + "\r\n";
        EXPECT_EQ(lesen(pfad), erwartet) << name;
    }
}

// The main window's own save writes a card that reached the list through
// the list's operation, not through the window's commands.
TEST_F(Dokument, ACardAppendedToTheListIsSavedByTheWindow)
{
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    schreiben(prog("Kunden.Dat"), kDatei);
    m->Buch().AdressDateiPfadSetzen(prog("Kunden.Dat"));
    m->DateiLaden();
    ASSERT_EQ(m->Buch().Ungesichert(), 0);
    ASSERT_EQ(panel("Unsaved"), QString());

    m->Buch().Adressen()->anhaengen(QStringLiteral("R\tZimmermann\t"));
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    m->DateiSpeichern();
    EXPECT_EQ(m->Buch().Ungesichert(), 0);
    EXPECT_EQ(panel("Unsaved"), QString());
    EXPECT_EQ(lesen(prog("Kunden.Dat")), QByteArray("..Kunden\r\nR\tM\xfcller\t\r\nR\tWeber\t\r\nR\tZimmermann\t\r\n"));
}

} // namespace
