#pragma once
// Towns by post code and bank names by bank code. The towns are learned
// from the cards into ten small settings files "plz0.txt" ... "plz9.txt" in
// the program folder (section "PLZ", key = the post code as typed, value =
// one town or several separated by commas); the banks come from "BLZ.txt"
// (eight digits, a blank, the name), which the program only reads.
#include <QString>
#include <QStringList>

class Main;

// The town for a post code, "" when the code is not usable or nothing is
// stored. With mitAuswahl set and several towns stored, the user picks one
// in the selection list; when none is picked the result is ortJetzt (the
// town field's text), so the town stays as it was.
QString PlzOrtSuchen(const QString& plz, int mitAuswahl, const QString& ortJetzt = QString());
// Stores the towns as the value of the post code. A code that is not usable,
// or one or towns that would break the file, is not stored.
void PlzLernen(const QString& plz, const QString& orte);
// Field 19 of the main window = the bank name of the code in field 18 ("" when
// the code is not in BLZ.txt); nothing happens without BLZ.txt.
void BankAusBlz(Main& main);
// The digits of a text, in their order.
QString NurZiffern(const QString& text);

// The post-code file of a post code: the program folder + "\plz" + its first
// character when that is a digit, else "9", + ".txt".
QString PlzDatei(const QString& plz);
// The lines of a text file (ANSI; CR LF, CR or LF end a line), as a program
// of ours reads them one by one.
QStringList TextDateiZeilen(const QString& pfad);
