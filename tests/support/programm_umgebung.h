#pragma once
// The fixture of tests that run as the address book itself: the program's
// file name set, so that an empty settings file argument means its own.
#include "common/programm.h"
#include "support/umgebung.h"

namespace testing_rz {

class ProgrammUmgebung : public Umgebung {
protected:
    void SetUp() override
    {
        Umgebung::SetUp();
        Z::setProgrammDateiName(QStringLiteral("Ruradizo"));
    }
    void TearDown() override
    {
        Z::setProgrammDateiName(QString());
        Umgebung::TearDown();
    }
};

} // namespace testing_rz
