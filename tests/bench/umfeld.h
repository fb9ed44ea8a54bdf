#pragma once
// A benchmark's windows and data, made on first use and gone before the
// application object is: a window left to the static destructors would
// outlive it and crash at exit.
#include <QCoreApplication>

template <class T>
T& benchUmfeld()
{
    static T* umfeld = nullptr;
    if (!umfeld) {
        umfeld = new T;
        qAddPostRoutine([] {
            delete umfeld;
            umfeld = nullptr;
        });
    }
    return *umfeld;
}
