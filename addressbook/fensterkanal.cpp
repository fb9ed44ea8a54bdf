#include "addressbook/fensterkanal.h"

#include <map>

namespace {
std::map<QString, FensterOeffner>& fenster()
{
    static std::map<QString, FensterOeffner> f;
    return f;
}
} // namespace

void fensterAnmelden(const QString& name, FensterOeffner oeffner)
{
    if (oeffner)
        fenster()[name] = std::move(oeffner);
    else
        fenster().erase(name);
}

bool fensterAngemeldet(const QString& name)
{
    return fenster().count(name) != 0;
}

bool fensterZeigen(const QString& name, KartenFenster& main)
{
    const auto it = fenster().find(name);
    if (it == fenster().end())
        return false;
    // A copy: the window may install another opener while it runs.
    const FensterOeffner oeffner = it->second;
    oeffner(main);
    return true;
}
