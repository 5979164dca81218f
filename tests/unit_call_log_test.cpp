// The simulator's record of the plug-in's native calls: a window of the
// newest calls, however many are made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/world.h"

namespace {

void AddCalls(sim::CallLog& log, int from, int to) {
    for (int i = from; i < to; ++i) {
        const uint64_t args[2] = {static_cast<uint64_t>(i), static_cast<uint64_t>(i) * 2};
        log.Add(i, i * 20, static_cast<uint64_t>(i), "Call" + std::to_string(i), args, static_cast<size_t>(i % 3));
    }
}

std::vector<int> Frames(const sim::CallLog& log) {
    std::vector<int> frames;
    for (const sim::CallRecord& c : log) frames.push_back(c.frame);
    return frames;
}

TEST(CallLog, KeepsTheNewestCallsOfItsWindowInOrder) {
    sim::CallLog log;
    log.SetWindow(4);
    AddCalls(log, 0, 3);
    EXPECT_EQ(Frames(log), (std::vector<int>{0, 1, 2}));
    AddCalls(log, 3, 11);  // round the ring twice
    EXPECT_EQ(Frames(log), (std::vector<int>{7, 8, 9, 10}));
    EXPECT_EQ(log.Total(), 11u);
    EXPECT_EQ(log.Dropped(), 7u);
    // A reused record holds only what its new call gave.
    EXPECT_EQ(log[0].name, "Call7");
    EXPECT_EQ(log[0].timeMs, 140);
    EXPECT_EQ(log[0].args, (std::vector<uint64_t>{7}));
    EXPECT_EQ(log.back().args, (std::vector<uint64_t>{10}));
    EXPECT_TRUE(log[2].args.empty());
}

TEST(CallLog, ClearAndNewWindowsKeepTheOrder) {
    sim::CallLog log;
    log.SetWindow(5);
    AddCalls(log, 0, 7);
    log.clear();
    EXPECT_TRUE(log.empty());
    AddCalls(log, 7, 9);
    EXPECT_EQ(Frames(log), (std::vector<int>{7, 8})) << "a cleared log starts again with the next call";
    AddCalls(log, 9, 14);
    log.SetWindow(3);
    EXPECT_EQ(Frames(log), (std::vector<int>{11, 12, 13})) << "a smaller window keeps the newest";
    log.SetWindow(6);
    AddCalls(log, 14, 18);
    EXPECT_EQ(Frames(log), (std::vector<int>{12, 13, 14, 15, 16, 17})) << "a larger one grows again";
    EXPECT_EQ(log.Total(), 18u);
    // Dropped: 0 and 1 before the clear, 7 and 8, then 9 and 10 by the
    // smaller window and 11 after it; the five cleared away are not.
    EXPECT_EQ(log.Dropped(), 7u);
}

}  // namespace
