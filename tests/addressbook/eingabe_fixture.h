/*
 * Each scripted dialog records what it was shown, then takes the front of its answer queue and
 * writes that answer into the channel. An empty queue fails the test instead. Tests queue the
 * answers before the action that opens a dialog. SetUp installs the three scripts once the window
 * fixture is ready. TearDown fails on any answer left unused before it uninstalls them, so a
 * dialog that never opened is caught as surely as an unexpected one.
 */
#pragma once
// The main window with scripted input-help dialogs: the test says what the
// user picks in the selection list and answers in the duplicate question,
// and reads back what was offered.
#include "addressbook/eingabedialoge.h"
#include "fenster_fixture.h"

#include <QApplication>
#include <deque>
#include <functional>

struct AuswahlSkript final : AuswahlDialog {
    struct Gezeigt {
        QStringList eintraege;
        int aktuell;
        int single;
    };
    std::vector<Gezeigt> gezeigt;
    std::deque<std::function<void(AuswahlKanal&)>> antworten;
    void zeigen(AuswahlKanal& k) override
    {
        // The current index and CheckSingle are taken on arrival, before the answer can change
        // them.
        Gezeigt g{{}, k.ListIndex(), k.CheckSingle};
        for (int i = 0; i < k.ListCount(); ++i)
            g.eintraege << k.List(i);
        gezeigt.push_back(g);
        if (antworten.empty()) {
            ADD_FAILURE() << "selection list not expected";
            // With nothing queued, the channel is left as the caller filled it.
            return;
        }
        antworten.front()(k);
        antworten.pop_front();
    }
    // The user clicks these entries (each becomes current and chosen).
    void waehle(QStringList texte)
    {
        // Each text selects every entry equal to it, and the last match becomes current:
        // waehle({"B","A"}) on the list A,B selects both and leaves 0 current.
        antworten.push_back([texte](AuswahlKanal& k) {
            for (const QString& t : texte)
                for (int i = 0; i < k.ListCount(); ++i)
                    if (k.List(i) == t) {
                        k.setSelected(i, true);
                        k.setListIndex(i);
                    }
        });
    }
    void abbrechen()
    {
        // A cancel leaves no current entry and nothing selected.
        antworten.push_back([](AuswahlKanal& k) {
            k.setListIndex(-1);
            for (int i = 0; i < k.ListCount(); ++i)
                k.setSelected(i, false);
        });
    }
};

struct DoppeltSkript final : DoppeltDialog {
    QStringList texte;
    std::deque<int> antworten; // 0 = "&Ja", 1 = "&Nein"
    void zeigen(DoppeltKanal& k) override
    {
        texte << k.Text;
        if (antworten.empty()) {
            ADD_FAILURE() << "duplicate question not expected";
            // An unexpected question gets the answer 1, "&Nein".
            k.Abbruch = 1;
            return;
        }
        k.Abbruch = antworten.front();
        antworten.pop_front();
    }
};

struct ZoomSkript final : ZoomDialog {
    std::vector<ZoomKanal> gezeigt;
    std::deque<std::pair<QString, int>> antworten; // new text, Abbruch
    void zeigen(ZoomKanal& k) override
    {
        gezeigt.push_back(k);
        if (antworten.empty()) {
            ADD_FAILURE() << "zoom editor not expected";
            // Text and Abbruch keep the caller's values here.
            return;
        }
        k.Text = antworten.front().first;
        k.Abbruch = antworten.front().second;
        antworten.pop_front();
    }
};

class EingabeTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        setAuswahlDialog(&auswahl);
        setDoppeltDialog(&doppelt);
        setZoomDialog(&zoom);
    }
    void TearDown() override
    {
        EXPECT_TRUE(auswahl.antworten.empty()) << "selection answers left";
        EXPECT_TRUE(doppelt.antworten.empty()) << "duplicate answers left";
        EXPECT_TRUE(zoom.antworten.empty()) << "zoom answers left";
        // The scripts are uninstalled before the window fixture's own teardown runs.
        setAuswahlDialog(nullptr);
        setDoppeltDialog(nullptr);
        setZoomDialog(nullptr);
        FensterTest::TearDown();
    }
    void aktiv()
    {
        m->show();
        QApplication::setActiveWindow(m.get());
    }
    static QString satz(std::initializer_list<std::pair<int, const char*>> felder)
    {
        AdressFelder f;
        for (const auto& [i, t] : felder)
            f[i] = QString::fromUtf8(t);
        // Fields not named keep AdressFelder's defaults.
        return SatzBilden(f);
    }
    QString feldImSatz(int zeile, int feld) const { return SatzFeld(m->Buch().Adressen()->zeile(zeile), feld); }

    AuswahlSkript auswahl;
    DoppeltSkript doppelt;
    ZoomSkript zoom;
};
