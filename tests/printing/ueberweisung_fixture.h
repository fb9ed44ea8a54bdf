#pragma once
// The transfer form over a main window, under the user "Anna".
#include "addressbook/fenster_fixture.h"
#include "common/ini.h"

#include <QComboBox>
#include <QStringList>

class UeberweisungTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The user under whose name the per-user keys are kept.
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    }
    static QString wert(const QString& schluessel)
    {
        return IniLesen(QString(), QString(), schluessel, QStringLiteral("<fehlt>"));
    }
    static void setzen(const char* suffix, const QString& w)
    {
        IniSchreiben(QString(), QString(), QStringLiteral("User_Anna") + QString::fromUtf8(suffix), w);
    }
    static QStringList eintraege(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};

