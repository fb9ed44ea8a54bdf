#include "platform/sound.h"

#include "platform/dateien/dateien.h"

#include <QApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace plat {

namespace {

Tongeber* g_tongeber = nullptr;

class QtToene final : public Tongeber {
public:
    void piepen(int) override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }

    void abspielen(const QString& datei) override
    {
        QSoundEffect* e = effekt();
        if (!e)
            return;
        e->stop();
        e->setSource(QUrl::fromLocalFile(findeDatei(datei)));
        e->play();
    }

    void anhalten() override
    {
        if (m_effekt)
            m_effekt->stop();
    }

private:
    // Made on first use and owned by the application, so it goes before the
    // multimedia back end does.
    QSoundEffect* effekt()
    {
        if (!m_effekt && QCoreApplication::instance())
            m_effekt = new QSoundEffect(QCoreApplication::instance());
        return m_effekt;
    }

    QPointer<QSoundEffect> m_effekt;
};

} // namespace

Tongeber& qtToene()
{
    static QtToene t;
    return t;
}

Tongeber& toene()
{
    return g_tongeber ? *g_tongeber : qtToene();
}

void setToene(Tongeber* tongeber)
{
    g_tongeber = tongeber;
}

} // namespace plat
