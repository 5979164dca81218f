/*
 * Holds NameHash to one known value that a name's lower-case and upper-case spellings must share.
 */
#include <gtest/gtest.h>

#include "host/natives.h"
#include "sim/world.h"
#include "sim/host.h"

TEST(NativeProtocol, NameHashIsJenkinsOfLowerCase) {
    sim::World world;
    sim::SetCurrentWorld(&world);
    EXPECT_EQ(NameHash("coach2"), 0x68F6F8F3u);
    EXPECT_EQ(NameHash("COACH2"), 0x68F6F8F3u);
}
