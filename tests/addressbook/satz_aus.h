#pragma once
// A card's line from the fields given by number; the others empty.
#include "addressbook/adresse.h"

#include <initializer_list>
#include <utility>

inline QString satzAus(std::initializer_list<std::pair<int, const char*>> felder)
{
    AdressFelder f;
    for (const auto& [i, wert] : felder)
        f[size_t(i)] = QString::fromUtf8(wert);
    return SatzBilden(f);
}
