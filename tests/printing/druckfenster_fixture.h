#pragma once
// A main window on a few cards, a user name and a program folder with masks:
// what the printing windows open on.
#include "addressbook/adressbuch.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "addressbook/hauptfenster_teile.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/ansi.h"
#include "support/umgebung.h"

#include <memory>

class DruckFensterTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        ProgrammOrdner = prog(QString());
        ProgrammOrdner.chop(1);
        schreiben(win(QStringLiteral("DUVAZAZ.INI")), "[Allgemein]\r\nUser=Test\r\n");
        m = std::make_unique<Main>();
    }
    void TearDown() override
    {
        m.reset();
        Umgebung::TearDown();
    }

    // A record line from the fields given, the rest empty.
    static QString karte(std::initializer_list<std::pair<int, const char*>> felder)
    {
        AdressFelder f;
        for (const auto& [i, wert] : felder)
            f[i] = QString::fromUtf8(wert);
        return SatzBilden(f);
    }
    // Fills the list as a load does and selects the card.
    void laden(const QStringList& zeilen, int auswahl = 0)
    {
        m->Buch().Adressen()->setzeZeilen(zeilen);
        m->Buch().alsGesichertMarkieren();
        m->ListIndexSetzen(zeilen.isEmpty() ? -1 : auswahl);
    }
    // A mask in the program folder, as the old system wrote them.
    void maske(const QString& datei, const QString& text) { schreiben(prog(datei), plat::toAnsi(text)); }
    // The program's own section of the shared settings file.
    static QString einstellung(const QString& schluessel)
    {
        return IniLesen(QString(), QString(), schluessel, QStringLiteral("<fehlt>"));
    }
    static void einstellen(const QString& schluessel, const QString& wert)
    {
        IniSchreiben(QString(), QString(), schluessel, wert);
    }

    std::unique_ptr<Main> m;
};
