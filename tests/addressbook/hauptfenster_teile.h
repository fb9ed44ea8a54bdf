#pragma once
// The main window's controls as a test reaches them: by the name each one
// carries as its objectName, never through members of the window. A name
// that is not found throws, which fails the test that asked for it.
#include "addressbook/hauptfenster.h"
#include "addressbook/listenansicht.h"
#include "platform/eingabegrenze.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>
#include <string>

class HauptfensterTeile {
public:
    explicit HauptfensterTeile(const Main& m) : m_main(m) {}

    // The field editors and their captions, by the field's index.
    QWidget* Feld(int i) const { return imZentrum<QWidget>(QStringLiteral("Feld(%1)").arg(i)); }
    // The single-line editor of field i (not the remarks, 11).
    QLineEdit* FeldZeile(int i) const { return imZentrum<QLineEdit>(QStringLiteral("Feld(%1)").arg(i)); }
    plat::MehrzeilenFeld* FeldBemerkung() const { return imZentrum<plat::MehrzeilenFeld>(QStringLiteral("Feld(11)")); }
    QLabel* Bezeichnung1(int i) const { return imZentrum<QLabel>(QStringLiteral("Bezeichnung1(%1)").arg(i)); }
    QLabel* bezInfo2(int i) const { return imZentrum<QLabel>(QStringLiteral("bezInfo2(%1)").arg(i)); }
    QPushButton* bezZoom11() const { return imZentrum<QPushButton>(QStringLiteral("bezZoom11")); }
    QGroupBox* Rahmen(const char* name) const { return imZentrum<QGroupBox>(QString::fromUtf8(name)); }
    QGroupBox* RahmenSuche() const { return Rahmen("RahmenSuche"); }

    QLineEdit* TxtSuche() const { return imFenster<QLineEdit>("TxtSuche"); }
    QTimer* zeitSuche() const { return imFenster<QTimer>("zeitSuche"); }
    AdressListeAnsicht* Liste() const { return imFenster<AdressListeAnsicht>("Liste"); }
    TabSpaltenDelegate* ListeDelegate() const
    {
        auto* d = qobject_cast<TabSpaltenDelegate*>(Liste()->itemDelegate());
        if (!d)
            throw std::logic_error("the list has no delegate of its tab stops");
        return d;
    }

    QLabel* bezZeit1() const { return imFenster<QLabel>("bezZeit1"); }
    QLabel* bezZeit2() const { return imFenster<QLabel>("bezZeit2"); }
    // A panel of the status bar by its key ("Status", "Position", "Index",
    // "Unsaved", "Datum", "Zeit").
    QLabel* Panel(const char* schluessel) const
    {
        return imFenster<QLabel>((QByteArray("Panel_") + schluessel).constData());
    }
    QStatusBar* StatusBar() const { return imFenster<QStatusBar>("StatusBar"); }
    QProgressBar* ProgressBar() const { return imFenster<QProgressBar>("ProgressBar"); }
    QToolBar* Toolbar() const { return imFenster<QToolBar>("Toolbar"); }
    QTimer* ZeitTimeOut() const { return imFenster<QTimer>("ZeitTimeOut"); }
    QLabel* BezListeStd() const { return imFenster<QLabel>("BezListeStd"); }
    QLabel* BezListeKom() const { return imFenster<QLabel>("BezListeKom"); }

private:
    // The editors and frames lie in the window's centre, where no window
    // opened on it (whose controls may share a name) has its own.
    template <class T>
    T* imZentrum(const QString& name) const
    {
        QWidget* zentrum = m_main.centralWidget();
        return gefunden(zentrum ? zentrum->findChild<T*>(name) : nullptr, name);
    }
    template <class T>
    T* imFenster(const char* name) const
    {
        return gefunden(m_main.findChild<T*>(QString::fromUtf8(name)), QString::fromUtf8(name));
    }
    template <class T>
    static T* gefunden(T* t, const QString& name)
    {
        if (!t)
            throw std::logic_error("no control " + name.toStdString() + " of that type in the main window");
        return t;
    }

    const Main& m_main;
};

inline HauptfensterTeile teile(const Main& m)
{
    return HauptfensterTeile(m);
}
