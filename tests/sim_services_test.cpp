// Services on the owned wagon through the whole plug-in: the whistle summon,
// paid repairs, the repair notice, invincibility and the rear seat.
#include <cmath>
#include <string>

#include "tests/sim_fixture.h"

namespace {

using vektest::kWagonModel;

// Drives the plug-in against a simulated game by holding inputs for set times, then judges it by
// the world state, the messages shown, the recorded native calls and the text of VEK.dat. Most
// tests start a game, claim a wagon and press a key just short of its threshold and then at or
// past it. The fixture's world, game and wagon handle are shared by the helpers, so a wagon must
// be claimed before its handle is used. The rear-seat order test builds its own game for each case
// instead.
class ServicesTest : public vektest::WagonGame {
protected:
    // A claimed wagon at (0, 50), the player on foot at (0, 0) and a road
    // node beside the player.
    void ClaimAndStepOut(const std::string& ini = "") {
        StartGame(ini);
        ClaimWagonAt({0.0f, 50.0f, 0.0f});
        world.UnseatPlayer();
        world.PlayerPed().pos = {0.0f, 0.0f, 0.0f};
        game.RunMs(1000);
        // The node goes in last, about 50 m from the wagon, so the wagon can only stand on it
        // after a summon has moved it there.
        world.roadNodes.push_back({{4.0f, 3.0f, 0.0f}, 77.0f});
    }

    bool AtRoadNode() const {
        // The wagon may have been removed, and at() throws for a missing key, so its presence is
        // checked first and a missing wagon counts as not there.
        const sim::Ent* e = game.world.ents.count(wagon) ? &game.world.ents.at(wagon) : nullptr;
        // Exact float comparison works because the node's position and heading are expected to be
        // taken over unchanged.
        return e && e->pos.x == 4.0f && e->pos.y == 3.0f && e->heading == 77.0f;
    }
};

TEST_F(ServicesTest, WhistleSummonsFromTwelveHundredMilliseconds) {
    ClaimAndStepOut();
    // One millisecond under the threshold, so together with the 1200 ms press below it pins the
    // limit exactly.
    PressFor("INPUT_WHISTLE", 1199);
    EXPECT_FALSE(AtRoadNode());
    EXPECT_EQ(world.CountCalls("NthRoadNode"), 0u) << "a short whistle asks nothing";

    PressFor("INPUT_WHISTLE", 1200);
    EXPECT_TRUE(AtRoadNode());
    EXPECT_EQ(Shown("Wagon Summoned").size(), 1u);
    // The spaces on both sides keep the match to whole numbers: 14 3 0 77 or 4 3 0 770 would not
    // pass.
    EXPECT_NE(game.ReadFile("VEK.dat").find(" 4 3 0 77 "), std::string::npos) << game.ReadFile("VEK.dat");
    ASSERT_NE(BlipOn(wagon), nullptr);

    // Argument 3 is the rank of the node asked for, so the first query wants the nearest one.
    const sim::CallRecord& query = *world.Calls("NthRoadNode").at(0);
    EXPECT_EQ(query.U32(3), 1u);
    EXPECT_EQ(query.U32(7), 1u) << "node type";
    EXPECT_EQ(query.F(8), 3.0f);
    EXPECT_EQ(query.U32(9), 0u);
}

TEST_F(ServicesTest, SummonsWithinThreeSecondsOfTheLastAttemptAreIgnored) {
    ClaimAndStepOut();
    world.roadNodes.clear();
    // At 1 ms a frame the 650 frames last about 650 ms. At 20 ms they would last 13 s and run far
    // past the 3 s wait that is measured here.
    world.frameMs = 1;  // the failed search takes its 650 frames quickly
    // Worked out before the press: the whistle is released, and the attempt made, 1500 ms from
    // now.
    const int32_t attemptAt = world.timeMs + 1500;
    PressFor("INPUT_WHISTLE", 1500);
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("No Road Node Found").empty(); }, 1000));
    world.roadNodes.push_back({{4.0f, 3.0f, 0.0f}, 77.0f});

    // released 3000 ms after the failed attempt: still ignored
    game.RunMs(attemptAt + 3000 - 1300 - world.timeMs);
    // The press starts 1700 ms after the attempt and ends at 1700 + 1300 = 3000 ms, the last
    // moment that is still refused.
    PressFor("INPUT_WHISTLE", 1300);
    EXPECT_FALSE(AtRoadNode()) << "a failed summon also starts the wait";
    // This one ends about 4300 ms after the failed attempt but only 1300 ms after the ignored
    // whistle, so it also shows that an ignored whistle does not start the wait again.
    PressFor("INPUT_WHISTLE", 1300);
    EXPECT_TRUE(AtRoadNode());
    world.frameMs = 20;

    // The wagon is put back by hand so that a second summon would show. The next whistle comes
    // well within 3 s of the successful one and must leave it here.
    world.Find(wagon)->pos = {0.0f, 50.0f, 0.0f};
    PressFor("INPUT_WHISTLE", 1300);
    EXPECT_EQ(world.Find(wagon)->pos.y, 50.0f);
    EXPECT_EQ(Shown("Wagon Summoned").size(), 1u);
}

TEST_F(ServicesTest, RoadSearchThatFindsNothingLeavesTheWagon) {
    ClaimAndStepOut();
    world.roadNodes.clear();
    world.PlayerPed().heading = 90.0f;
    const std::string saved = game.ReadFile("VEK.dat");
    // Drops the calls made during the set-up, so the counts and indexes below start at the first
    // query of this search.
    world.calls.clear();
    const int startFrame = world.frame;

    PressFor("INPUT_WHISTLE", 1500);
    ASSERT_TRUE(game.RunUntil([&] { return !Shown("No Road Node Found").empty(); }, 2000));

    const auto queries = world.Calls("NthRoadNode");
    // 650 queries in four groups: 100 nodes by rank, 18 rings of 12 points, 18 points ahead, and
    // 316 that start at the wagon. The assert stops the test here on a wrong count, as the fixed
    // indexes below rely on it.
    ASSERT_EQ(queries.size(), 100u + 216u + 18u + 316u);
    for (int n = 1; n <= 100; ++n) {
        // Ranks count from 1 but the list from 0, hence n - 1. The x of 0 shows that these queries
        // all stay at the player.
        EXPECT_EQ(queries[static_cast<size_t>(n - 1)]->U32(3), static_cast<uint32_t>(n));
        EXPECT_EQ(queries[static_cast<size_t>(n - 1)]->F(0), 0.0f);
    }
    // rings of 50, 150, ... 1750 m around the player, twelve points each
    EXPECT_NEAR(queries[100]->F(0), 50.0f, 1e-3f);
    // Index 315 is the last ring point: ring 18 has radius 50 + 17 * 100 = 1750, and its twelfth
    // point lies at 11 * 30 = 330 degrees. The tolerance is wider than for the first ring because
    // float error grows with the radius.
    EXPECT_NEAR(queries[100 + 215]->F(0), 1750.0f * std::cos(330.0f * 0.017453292f), 1e-1f);
    // then straight ahead of the player (heading 90: along +x), 100 m apart
    EXPECT_NEAR(queries[316]->F(0), 100.0f, 1e-3f);
    // The eighteenth and last point ahead: 18 * 100 = 1800 m.
    EXPECT_NEAR(queries[316 + 17]->F(0), 1800.0f, 1e-2f);
    // then around the wagon's recorded place
    EXPECT_EQ(queries[334]->F(1), 50.0f);
    for (const sim::CallRecord* q : queries) {
        EXPECT_EQ(q->U32(7), 1u);
        EXPECT_EQ(q->F(8), 3.0f);
        EXPECT_EQ(q->U32(9), 0u);
    }
    // 650 queries have 649 gaps between them. The frames of the whistle itself are counted too, so
    // this is only a lower bound.
    EXPECT_GE(world.frame - startFrame, 649) << "one frame after each failed query";
    EXPECT_EQ(world.Find(wagon)->pos.y, 50.0f);
    EXPECT_EQ(world.CountCalls("SetEntityCoords"), 0u);
    // A failed search must not touch the saved wagon either, so the whole file is compared with
    // the copy taken before the whistle.
    EXPECT_EQ(game.ReadFile("VEK.dat"), saved);
    EXPECT_TRUE(Shown("Wagon Summoned").empty());
}

TEST_F(ServicesTest, AWagonRemovedDuringTheRoadSearchIsNotMoved) {
    ClaimAndStepOut();
    world.roadNodes = {{{1500.0f, 0.0f, 0.0f}, 5.0f}};  // found only on a far ring
    // With this radius the queries near the player miss the node. The ring of 1450 m is the first
    // to pass within 100 m of it, more than 250 queries into the search.
    world.roadSearchRadius = 100.0f;
    PressFor("INPUT_WHISTLE", 1500);
    game.RunFrames(50);
    // The search spreads over many frames, so the wagon can vanish between two queries. The
    // plug-in has to look for it again after the search and not move an old handle.
    world.Remove(wagon);
    // The size check comes first because back() on an empty list is undefined.
    ASSERT_TRUE(game.RunUntil([&] { return world.messages.size() > 0 && world.messages.back().text == "No Tracked Wagon"; }, 2000));
    EXPECT_EQ(world.CountCalls("SetEntityCoords"), 0u);
}

TEST_F(ServicesTest, LongWhistlePaysRepairsAndSummons) {
    ClaimAndStepOut();
    world.Find(wagon)->needsRepair = true;
    world.cashCents = 100;
    // Marks where the message list stands now, so that only messages caused by the whistle are
    // looked at.
    const size_t from = world.messages.size();
    PressFor("INPUT_WHISTLE", 3000);
    // The repair costs 15 cents when VEK.ini sets no price: 100 - 15 = 85.
    EXPECT_EQ(world.cashCents, 85);
    EXPECT_EQ(world.Find(wagon)->repairs, 1);
    EXPECT_TRUE(AtRoadNode());
    const auto texts = MessagesSince(from);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Paid $0.15 for repair"), texts.end());
    // A paid summon ends with one joint message, not with a summon and a repair message apart.
    EXPECT_EQ(texts.back(), "Wagon Summoned+Repaired");
}

TEST_F(ServicesTest, LongWhistleWithTooLittleCashDoesNothingAndStartsNoWait) {
    ClaimAndStepOut("[Customization]\nRepairCost=250\n");
    // RepairCost is in cents, so 249 is one cent short of the $2.50 price.
    world.cashCents = 249;
    PressFor("INPUT_WHISTLE", 3500);
    EXPECT_EQ(Shown("Not enough cash ($2.50) for repair").size(), 1u);
    EXPECT_EQ(world.cashCents, 249);
    EXPECT_EQ(world.Find(wagon)->repairs, 0);
    // A whistle long enough for a repair does not fall back to a plain summon when the payment
    // fails.
    EXPECT_FALSE(AtRoadNode());

    PressFor("INPUT_WHISTLE", 1300);
    EXPECT_TRUE(AtRoadNode()) << "the failed payment did not start the 3 s wait";
}

TEST_F(ServicesTest, AVekIniSavedWithAByteOrderMarkReadsItsFirstSection) {
    // As Windows Notepad saves UTF-8: EF BB BF before the first line.
    ClaimAndStepOut("\xEF\xBB\xBF[Customization]\r\nRepairCost=250\r\n");
    // Enough for the usual 15 cents but not for 250, so the message below appears only if the
    // section after the byte order mark was read.
    world.cashCents = 249;
    PressFor("INPUT_WHISTLE", 3500);
    EXPECT_EQ(Shown("Not enough cash ($2.50) for repair").size(), 1u);
}

TEST_F(ServicesTest, FreeRepairShowsNoCost) {
    ClaimAndStepOut("[Customization]\nRepairCost=0\n");
    world.cashCents = 0;
    const size_t from = world.messages.size();
    PressFor("INPUT_WHISTLE", 3000);
    // The whole list is compared, so a payment line of any amount would fail the test.
    EXPECT_EQ(MessagesSince(from), std::vector<std::string>{"Wagon Summoned+Repaired"});
    EXPECT_EQ(world.Find(wagon)->repairs, 1);
}

TEST_F(ServicesTest, WhistlingFromAVehicleDoesNothing) {
    ClaimAndStepOut();
    const sim::Handle other = world.AddVehicle(sim::Joaat("boat"), {0.0f, 0.0f, 0.0f});
    world.SeatPlayer(other);
    game.RunFrames(2);
    PressFor("INPUT_WHISTLE", 1500);
    // Long enough for a paid repair on foot. From a vehicle not even the player's cash is looked
    // up, as the last check shows.
    PressFor("INPUT_WHISTLE", 3000);
    EXPECT_FALSE(AtRoadNode());
    EXPECT_EQ(world.CountCalls("NthRoadNode"), 0u);
    EXPECT_EQ(world.CountCalls("PlayerCashCents"), 0u);
}

TEST_F(ServicesTest, RepairInPlaceAfterAFourSecondHold) {
    StartGame();
    ClaimWagonAt({0.0f, 50.0f, 0.0f});
    world.Find(wagon)->needsRepair = true;
    // Kept before the repair, so that the blip found afterwards can be told from the old one.
    const sim::Handle oldBlip = BlipOn(wagon)->handle;

    // 20 ms short of the four seconds, so nothing is repaired yet.
    HoldFor("INPUT_FRONTEND_UP", 3980);
    EXPECT_EQ(world.Find(wagon)->repairs, 0);
    HoldFor("INPUT_FRONTEND_UP", 4000);
    EXPECT_EQ(world.Find(wagon)->repairs, 1);
    EXPECT_EQ(Shown("Paid $0.15 for repair").size(), 1u);
    EXPECT_EQ(Shown("Wagon Repaired").size(), 1u);
    ASSERT_NE(BlipOn(wagon), nullptr);
    EXPECT_NE(BlipOn(wagon)->handle, oldBlip) << "the blip is built anew";
    EXPECT_EQ(world.Blips().size(), 1u);
    EXPECT_TRUE(Shown("On").empty()) << "a press of 4 s or more does not touch the harness gear";
}

// The game's test is whether the wagon is a wreck: lesser damage goes
// unnoticed.
TEST_F(ServicesTest, RepairNoticeOncePerWreck) {
    StartGame();
    ClaimWagonAt({0.0f, 50.0f, 0.0f});
    world.Find(wagon)->needsRepair = true;
    game.RunMs(3000);
    EXPECT_TRUE(Shown("Wagon Needs Repair").empty()) << "damaged, not wrecked";
    world.Find(wagon)->destroyed = true;
    // Three seconds as a wreck must give one notice, not one per check.
    game.RunMs(3000);
    EXPECT_EQ(Shown("Wagon Needs Repair").size(), 1u);
    // Being whole again, even for a second, arms the notice anew, so the next wreck is reported.
    // The count below includes the first notice.
    world.Find(wagon)->destroyed = false;
    game.RunMs(1000);
    world.Find(wagon)->destroyed = true;
    game.RunMs(1000);
    EXPECT_EQ(Shown("Wagon Needs Repair").size(), 2u);
}

TEST_F(ServicesTest, HarnessGearToggleOnAndOff) {
    StartGame();
    ClaimWagonAt({0.0f, 50.0f, 0.0f});
    const sim::Handle horse = world.Find(wagon)->draft[0];
    // A component from before the toggle. It must be gone after switching off, which shows that
    // the horse was really reset.
    world.Find(horse)->components = {0x1111u};

    PressFor("INPUT_FRONTEND_UP", 300);
    EXPECT_EQ(Shown("On").size(), 1u);
    EXPECT_EQ(world.Find(horse)->components.count(0xF08D4D50u), 1u);

    PressFor("INPUT_FRONTEND_UP", 300);
    EXPECT_EQ(Shown("Off").size(), 1u);
    EXPECT_EQ(world.Find(horse)->components, (std::set<uint32_t>{0xC81D2897u})) << "reset, then the plain gear";
    // Counted over both presses: the resets belong to switching off, and switching on makes none.
    EXPECT_EQ(world.CountCalls("PedResetVariation"), 2u) << "one per harnessed horse";
}

TEST_F(ServicesTest, InvincibilityTogglesWhileHeldAboutEverySecond) {
    StartGame("[Customization]\nWagonInvincibility=1\nPlayerBecomesInvincibleDuringWagonInvincibility=1\n");
    ClaimWagonAt({0.0f, 50.0f, 0.0f});
    PressFor("INPUT_FRONTEND_LS", 980);
    EXPECT_TRUE(Shown("Wagon Invincibility Enabled").empty());

    world.Hold("INPUT_FRONTEND_LS");
    game.RunMs(1010);
    ASSERT_EQ(Shown("Wagon Invincibility Enabled").size(), 1u);
    game.RunFrames(1);
    EXPECT_TRUE(world.Find(wagon)->invincible);
    EXPECT_TRUE(world.playerInvincible);
    EXPECT_EQ(world.PlayerPed().flags.count(844799), 1u);

    // With the 1010 ms and the frame before, the key is held for a little over 4.2 s: room for
    // flips near 1, 2, 3 and 4 s but not for a fifth.
    game.RunMs(3200);
    world.Release("INPUT_FRONTEND_LS");
    game.RunFrames(2);
    // Both messages' times are merged and sorted, so neighbours in the list are successive flips
    // whichever way they went.
    std::vector<int32_t> flips = Shown("Wagon Invincibility Enabled");
    const auto off = Shown("Wagon Invincibility Disabled");
    flips.insert(flips.end(), off.begin(), off.end());
    std::sort(flips.begin(), flips.end());
    ASSERT_EQ(flips.size(), 4u);
    for (size_t i = 1; i < flips.size(); ++i) {
        EXPECT_GE(flips[i] - flips[i - 1], 1000);
        // Two frames of 20 ms are allowed on top of the second.
        EXPECT_LE(flips[i] - flips[i - 1], 1040);
    }
    EXPECT_FALSE(world.Find(wagon)->invincible) << "four flips end where they began";

    // The game removes the wagon while it is shielded: nothing stays invincible.
    world.Hold("INPUT_FRONTEND_LS");
    // The fifth flip, which turns the shield on again before the wagon is removed.
    game.RunMs(1010);
    world.Release("INPUT_FRONTEND_LS");
    game.RunFrames(1);
    ASSERT_TRUE(world.playerInvincible);
    world.Remove(wagon);
    game.RunFrames(2);
    EXPECT_FALSE(world.playerInvincible);
    EXPECT_EQ(world.PlayerPed().flags.count(844799), 0u);
    // Two from the four flips, and a third that the removal itself brings about.
    EXPECT_EQ(Shown("Wagon Invincibility Disabled").size(), 3u);
}

// The toggle is the player's until he flips it off: it is saved with the
// wagon at once, and the wagon made again at the next start is invincible
// again, without a word. With the feature switched off in VEK.ini, the next
// start ends it, with its message.
TEST_F(ServicesTest, InvincibilityIsKeptOverARestartUntilFlippedOff) {
    const std::string on = "[Customization]\nWagonInvincibility=1\n";
    StartGame(on);
    ClaimWagonAt({0.0f, 50.0f, 0.0f});
    const std::string off = game.ReadFile("VEK.dat");
    HoldFor("INPUT_FRONTEND_LS", 1010);
    ASSERT_EQ(Shown("Wagon Invincibility Enabled").size(), 1u);
    const std::string saved = game.ReadFile("VEK.dat");
    ASSERT_EQ(off.substr(off.size() - 2), " 0");
    // Only the last character may differ, so the flip changes nothing else that is saved about the
    // wagon.
    EXPECT_EQ(saved, off.substr(0, off.size() - 1) + "1") << "saved at once, in the seventeenth number";

    const auto restartWith = [&](const std::string& ini) {
        game.Restart();
        // Written between the restart and the startup, so that the new start already reads these
        // settings.
        game.WriteFile("VEK.ini", ini);
        game.RunStartup();
        game.RunFrames(3);
        for (const auto& [h, e] : world.ents) {
            // The wagon is made again at startup, so the old handle no longer holds and the new
            // one is found by its model.
            if (e.kind == sim::Kind::Vehicle && e.model == kWagonModel) wagon = h;
        }
    };
    restartWith(on);
    EXPECT_TRUE(world.Find(wagon)->invincible);
    EXPECT_TRUE(world.messages.empty());
    EXPECT_EQ(game.ReadFile("VEK.dat"), saved);

    world.SeatPlayer(wagon);
    game.RunFrames(2);
    HoldFor("INPUT_FRONTEND_LS", 1010);
    // Messages start empty after each restart, as checked above, so the counts here and below
    // cover the latest start only.
    ASSERT_EQ(Shown("Wagon Invincibility Disabled").size(), 1u);
    EXPECT_EQ(game.ReadFile("VEK.dat").back(), '0');
    restartWith(on);
    EXPECT_FALSE(world.Find(wagon)->invincible);

    world.SeatPlayer(wagon);
    game.RunFrames(2);
    HoldFor("INPUT_FRONTEND_LS", 1010);
    ASSERT_EQ(Shown("Wagon Invincibility Enabled").size(), 1u);
    restartWith("");
    EXPECT_FALSE(world.Find(wagon)->invincible);
    EXPECT_EQ(Shown("Wagon Invincibility Disabled").size(), 1u);
    EXPECT_EQ(game.ReadFile("VEK.dat").back(), '0');
}

// While the game has no player character for a moment (a death, a loading
// screen), the wagon is not invincible; once he is back it is again, as the
// toggle was never flipped: nothing is shown and VEK.dat keeps it on.
TEST_F(ServicesTest, InvincibilityComesBackWithThePlayer) {
    StartGame("[Customization]\nWagonInvincibility=1\n");
    ClaimWagonAt({0.0f, 50.0f, 0.0f});
    HoldFor("INPUT_FRONTEND_LS", 1010);
    ASSERT_EQ(Shown("Wagon Invincibility Enabled").size(), 1u);
    const std::string saved = game.ReadFile("VEK.dat");
    ASSERT_EQ(saved.back(), '1');
    StepOut();

    // A copy by value, since erasing the entry destroys the original. It goes back under the same
    // handle, so the player returns as he was.
    const sim::Ent player = world.PlayerPed();
    world.ents.erase(world.player);
    game.RunFrames(5);
    EXPECT_FALSE(world.Find(wagon)->invincible);
    world.ents.emplace(world.player, player);
    game.RunFrames(2);
    EXPECT_TRUE(world.Find(wagon)->invincible);
    EXPECT_TRUE(Shown("Wagon Invincibility Disabled").empty());
    EXPECT_EQ(game.ReadFile("VEK.dat"), saved);

    world.SeatPlayer(wagon);
    game.RunFrames(2);
    HoldFor("INPUT_FRONTEND_LS", 1010);
    // Had the player's absence flipped the saved toggle, this hold would turn it on instead.
    EXPECT_EQ(Shown("Wagon Invincibility Disabled").size(), 1u) << "the next flip turns it off";
    EXPECT_FALSE(world.Find(wagon)->invincible);
}

TEST_F(ServicesTest, RearSeatTriesTheBackSeatsInOrder) {
    struct Case {
        int seats;
        std::set<int32_t> blocked;
        // Seats in the order they are asked for, ending with the one that takes the player. With 3
        // and 5 blocked, 3, 5 and 4 are tried.
        std::vector<uint32_t> tried;
        // -1 is expected where no back seat is tried, as in the wagon of two seats.
        int32_t seatedIn;
    };
    const Case cases[] = {
        {6, {}, {3}, 3},
        {6, {3, 5}, {3, 5, 4}, 4},
        {3, {}, {2}, 2},
        {2, {}, {}, -1},
    };
    for (const Case& c : cases) {
        sim::Game run;
        sim::World& w = run.world;
        // Seat count and blocked seats are set before the start, and a fresh game per case keeps
        // the recorded calls of one case out of the next.
        w.Model(kWagonModel).seats = c.seats;
        w.blockedSeats = c.blocked;
        run.Start();
        run.RunStartup();
        const sim::Handle v = w.AddVehicle(kWagonModel, {0.0f, 3.0f, 0.0f});
        w.SeatPlayer(v);
        run.RunFrames(2);
        w.Hold("INPUT_CONTEXT_X");
        run.RunMs(1400);
        w.Release("INPUT_CONTEXT_X");
        run.RunFrames(2);
        w.UnseatPlayer();
        // 4 m from the wagon at y = 3, within the five metres the rear seat needs.
        w.PlayerPed().pos = {0.0f, -1.0f, 0.0f};
        run.RunMs(1000);

        w.Hold("INPUT_FRONTEND_RS");
        run.RunMs(1100);
        w.Release("INPUT_FRONTEND_RS");
        run.RunFrames(5);
        std::vector<uint32_t> tried;
        for (const sim::CallRecord* call : w.Calls("PedEnterSeat")) tried.push_back(call->U32(2));
        EXPECT_EQ(tried, c.tried) << c.seats << " seats";
        EXPECT_EQ(w.PlayerPed().seat, c.seatedIn) << c.seats << " seats";
        // Each case has its own world, so the errors it gathered are reported here before it goes
        // out of scope.
        for (const std::string& error : w.errors) ADD_FAILURE() << error;
    }
}

TEST_F(ServicesTest, RearSeatNeedsTheWagonWithinFiveMetresAndEmptyHands) {
    ClaimAndStepOut();
    world.PlayerPed().pos = {0.0f, 45.5f, 0.0f};  // 4.5 m away
    // Each of the two refused holds breaks one condition only: first near enough but carrying,
    // then empty-handed but too far away.
    world.PlayerPed().carrying = true;
    HoldFor("INPUT_FRONTEND_RS", 1100);
    world.PlayerPed().carrying = false;
    world.PlayerPed().pos = {0.0f, 44.9f, 0.0f};  // 5.1 m away
    HoldFor("INPUT_FRONTEND_RS", 1100);
    EXPECT_EQ(world.CountCalls("PedEnterSeat"), 0u);

    world.PlayerPed().pos = {0.0f, 45.5f, 0.0f};
    // Both conditions are met now, and a hold of 1000 ms is enough. The count of one also confirms
    // that the earlier holds tried no seat.
    HoldFor("INPUT_FRONTEND_RS", 1000);
    EXPECT_EQ(world.CountCalls("PedEnterSeat"), 1u);
    EXPECT_EQ(world.PlayerPed().vehicle, wagon);
}

}  // namespace
