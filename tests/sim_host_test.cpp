#include <gtest/gtest.h>

#include "sim/host.h"

TEST(ScriptHost, FirstFramesMakeNoNativeCall) {
    sim::Game game;
    game.Start();
    game.RunFrames(240);
    EXPECT_TRUE(game.world.calls.empty());
    EXPECT_TRUE(game.world.errors.empty());
}
