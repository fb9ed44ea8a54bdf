#pragma once
// Sorting the address list by one field: the helpers behind the main
// window's sort command.
#include <QString>
#include <functional>

// What the sort compares for key field Index: the 24 fields rotated so that
// the key comes first and the others follow in cyclic order, each followed
// by a TAB; a key "dd.mm.yyyy" of the two date fields reads year.month.day.
QString SortSchluessel(const QString& zeile, int Index);

// The line as the sort leaves it: the 24 fields as they stood, each followed
// by a TAB (missing fields empty), and after them what the line held past
// its 24th field, as it stands (as a stored card keeps it, SatzRest).
QString SortZeile(const QString& zeile);

// For tests: runs before each card's key is made (with its number) and
// before the sorted list is put in place (with -1); what it throws fails
// that step of the sort.
void setSortierPruefung(std::function<void(int)> pruefung);
