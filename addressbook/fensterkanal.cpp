#include "addressbook/fensterkanal.h"

ProgrammFenster& programmFenster()
{
    static ProgrammFenster f;
    return f;
}

bool fensterAngemeldet(FensterWahl fenster)
{
    return bool(programmFenster().*fenster);
}

bool fensterZeigen(FensterWahl fenster, KartenFenster& main)
{
    // A copy: the window may install another opener while it runs.
    const FensterOeffner oeffner = programmFenster().*fenster;
    if (!oeffner)
        return false;
    oeffner(main);
    return true;
}
