#pragma once
// The searches in the phone-directory program on CD ("D-Info 97" and
// "D-Info 3.0"): start the program configured in the settings and type a
// search for the current card into it.
#include "addressbook/adresse.h"

#include <QString>
#include <utility>

class KartenFenster;

void mnuAdrImpDINFO97_Click(KartenFenster& main);
void mnuAdrImpDINFO3_Click(KartenFenster& main);

// The keys for a card, by the field that had the focus last: version 97
// types two sequences with a pause between them, version 3.0 one.
std::pair<QString, QString> DInfo97Folgen(const AdressFelder& felder, int letztesFeld);
QString DInfo3Folge(const AdressFelder& felder, int letztesFeld);
