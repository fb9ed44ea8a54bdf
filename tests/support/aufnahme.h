#pragma once
// Recording stand-ins for the sound output and the help engine: what the
// program played or showed, in order, as short texts.
#include "platform/sound.h"

#include <QStringList>

namespace testing_rz {

class TonAufnahme : public plat::Tongeber {
public:
    // "piep 32", "spiel /pfad/datei.wav", "stopp"
    QStringList ereignisse;

    void piepen(int art) override { ereignisse << QStringLiteral("piep %1").arg(art); }
    void abspielen(const QString& datei) override { ereignisse << QStringLiteral("spiel ") + datei; }
    void anhalten() override { ereignisse << QStringLiteral("stopp"); }
};

} // namespace testing_rz
