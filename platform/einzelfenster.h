#pragma once
// A window that the program keeps as one instance for the whole run.
#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace plat {

// The one instance of the window class F: made on first use, on the given
// parent or else the dialogs' parent; forgotten once it is deleted (by
// verwerfen, or by its parent at the end), and made anew on the next use.
// A class with a private constructor names this template its friend.
template <class F>
class Einzelfenster {
public:
    F& operator()(QWidget* eltern = nullptr)
    {
        if (!m_fenster)
            m_fenster = new F(eltern ? eltern : dialogEltern());
        return *m_fenster;
    }
    void verwerfen() { delete m_fenster.data(); }

private:
    QPointer<F> m_fenster;
};

} // namespace plat
