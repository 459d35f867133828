// The game tests' program: the process reset of every test also starts the
// game's program-wide state afresh.
#include <gtest/gtest.h>

#include "GlobalState.h"
#include "engine/app/ProcessState.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::addResetHook(&resetGlobalState);
    return RUN_ALL_TESTS();
}
