#pragma once
// The formula evaluator of the transfer form's amount and of the call meter's
// minute and cost formulas: "12,5+7,5", "SIN(PI/2)", "(1=1)AND(2<3)".
//
// It rewrites a working copy of the text level by level (parentheses,
// functions, "!", "^", "* / \ MOD", "+ -", "= > <", AND, OR), putting the
// number text of each step's result in place of operator and operands. Users'
// stored formulas depend on its quirks (2PI is 23.14..., 2^3^2 is 64), so they
// are kept.
#include <QString>
#include <optional>

// The value of the formula. On failure it returns 0 and puts "%" in front of
// Text (5/0 comes back as %5/0); on success Text stays as it is. An empty
// text or a plain word yields 0 without the mark.
double Berechnen(QString& Text);

// The value of the formula only when the evaluator read all of it: nullopt
// when it fails, and when it would pass over text behind a number
// ("1.000.00", which Berechnen takes as 1).
std::optional<double> BerechnenGanz(const QString& Text);

// For tests: the constants are taken at the first evaluation of the run
// ("@TODAY" keeps that day); this makes the next evaluation take them anew.
void BerechnenTabellenVerwerfen();
