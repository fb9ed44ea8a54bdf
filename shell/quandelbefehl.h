#pragma once
// The main window's command "Telekom &Gebührenberechnung...": the meter
// window with the current card's phone number.
class KartenFenster;

// The command itself (installed as "mnuQuandel").
void mnuQuandel_Click(KartenFenster& main);
