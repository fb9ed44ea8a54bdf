#pragma once
// A card's line from the fields given by number; the others as in basis
// (empty when no basis is given).
#include "addressbook/adresse.h"

#include <initializer_list>
#include <utility>

inline QString satzAus(AdressFelder basis, std::initializer_list<std::pair<int, const char*>> felder)
{
    for (const auto& [i, wert] : felder)
        basis[size_t(i)] = QString::fromUtf8(wert);
    return SatzBilden(basis);
}

inline QString satzAus(std::initializer_list<std::pair<int, const char*>> felder)
{
    return satzAus(AdressFelder{}, felder);
}
