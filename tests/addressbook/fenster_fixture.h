#pragma once
// A main window on a list of a few cards, in its own program folder.
#include "addressbook/adressbuch.h"
#include "addressbook/adressliste.h"
#include "addressbook/adresswerte.h"
#include "addressbook/hauptfenster.h"
#include "hauptfenster_teile.h"
#include "addressbook/listenansicht.h"
#include "common/ini.h"
#include "common/programm.h"
#include "platform/sound.h"
#include "support/umgebung.h"

#include "platform/tasten.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <memory>

// The beeps asked for, in order.
struct Piepser : plat::Tongeber {
    std::vector<int> arten;
    void piepen(int art) override { arten.push_back(art); }
    void abspielen(const QString&) override {}
    void anhalten() override {}
};

class FensterTest : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
        plat::setToene(&toene);
        m = std::make_unique<Main>();
    }
    void TearDown() override
    {
        m.reset();
        plat::setToene(nullptr);
        Umgebung::TearDown();
    }

    // A card with a name and a number; the other fields empty.
    static QString karte(const QString& nachname, const QString& nummer = QString())
    {
        AdressFelder f;
        f[0] = QStringLiteral("R");
        f[1] = nachname;
        f[IndexFeld] = nummer;
        return SatzBilden(f);
    }
    // Fills the list as a load does and selects the card.
    void laden(const QStringList& zeilen, int auswahl = 0)
    {
        m->Buch().Adressen()->setzeZeilen(zeilen);
        m->Buch().alsGesichertMarkieren();
        m->ListIndexSetzen(zeilen.isEmpty() ? -1 : auswahl);
    }
    QStringList namen(int anzahl)
    {
        QStringList z;
        for (int i = 1; i <= anzahl; ++i)
            z << karte(QStringLiteral("Karte %1").arg(i), QString::number(i));
        return z;
    }
    // A command that drives an outside program, run while that program
    // shows no window: during the wait for it the user asks for the command
    // again (nochmal). Nothing may come of that: one start, one report
    // (answered Abort), no key.
    void nochmalWaehrendDesWartens(const std::function<void()>& befehl, const std::function<void()>& nochmal)
    {
        prozesse.prozessNummer = QCoreApplication::applicationPid(); // runs, shows nothing
        tasten.fenster = 0;
        plat::setFensterWartezeit(1500);
        int gefragt = 0;
        // At the second look for the window, so the wait is under way.
        int blicke = 0;
        tasten.beiFensterSuche = [&] {
            if (++blicke == 2) {
                ++gefragt;
                nochmal();
            }
        };
        skript.meldung(plat::vbAbort);

        befehl();
        tasten.beiFensterSuche = nullptr;

        EXPECT_EQ(gefragt, 1);
        EXPECT_EQ(prozesse.ereignisse.size(), 1);
        EXPECT_EQ(skript.gezeigt().size(), 1u);
        EXPECT_TRUE(tasten.gesendet.isEmpty());
    }
    // The next card number: wert in the program folder's store, geteilt
    // (wert when none is given) in the shared one.
    void zaehler(const char* wert, const char* geteilt = nullptr)
    {
        IniSchreiben(prog(QStringLiteral("Ruradizo.Ini")), QStringLiteral("Allgemein"), QStringLiteral("AdressIndex"),
                     QString::fromUtf8(wert));
        IniSchreiben(QString(), QString(), QStringLiteral("AdressIndex"), QString::fromUtf8(geteilt ? geteilt : wert));
    }
    QString panel(const char* schluessel) const { return teile(*m).Panel(schluessel)->text(); }
    QString heute() const { return QStringLiteral("12.12.2026"); }

    Piepser toene;
    std::unique_ptr<Main> m;
};
