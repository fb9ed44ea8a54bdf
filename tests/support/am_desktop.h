#pragma once
// A test suite whose tests share one desktop (an X server with openbox) of
// the given size, started before its first test and ended after its last.
#include "support/desktop.h"

#include <gtest/gtest.h>

namespace testing_rz {

template <int Breite, int Hoehe>
class AmDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop = new Desktop(QSize(Breite, Hoehe)); }
    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }
    static inline Desktop* desktop = nullptr;
};

} // namespace testing_rz
