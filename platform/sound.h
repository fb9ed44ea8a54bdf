#pragma once
// Message beeps by kind and asynchronous wave playback, through one seam that
// tests replace with a recorder.
#include <QString>

namespace plat {

// The old message beep kinds.
enum PiepArt : int { mbStopp = 16, mbFrage = 32, mbAusruf = 48, mbInfo = 64 };

class Tongeber {
public:
    virtual ~Tongeber() = default;
    // A message beep of the kind (the real one has a single desktop beep).
    virtual void piepen(int art) = 0;
    // Plays the wave file asynchronously; whatever played before stops.
    virtual void abspielen(const QString& datei) = 0;
    // Stops what is playing, if anything.
    virtual void anhalten() = 0;
};

// QApplication::beep and a QSoundEffect.
Tongeber& qtToene();
Tongeber& toene();
// Installs another sound output (tests); nullptr puts the real one back.
void setToene(Tongeber* tongeber);

} // namespace plat
