#pragma once
// The order of sorted list boxes: German collation with letter case ignored,
// as the users' lists have always been sorted; not by code point.
#include <QCollator>
#include <QStringList>
#include <vector>

namespace plat {

QCollator deutscheSortierung();

// The order in which a sorted list files the texts: their indices,
// ascending; texts that compare equal keep the order they came in.
std::vector<int> sortierteReihenfolge(const QStringList& texte);

} // namespace plat
