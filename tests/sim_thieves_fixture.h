// A game with thieves on: the claimed wagon at (100, 100) stands 5 m from a
// road, one camp 300 m east at (400, 100, 0) with a road point 4 m from it,
// the clock at 10 and the player on foot beside the wagon.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tests/sim_driver_fixture.h"

namespace vektest {

inline const uint32_t kThiefModel = sim::Joaat("G_M_M_UniCriminals_01");
// The thief keys, with more lines of [WagonThieves], and the one camp.
inline std::string ThievesIni(const std::string& extra = "") {
    return "[WagonThieves]\nEnable=true\nSpawnCooldownHours=1\n" + extra + "[Wagon Thieves Camps]\nA=400,100,0\n";
}

class ThiefGame : public DriverGame {
protected:
    static constexpr sim::Vec3 kCamp{400.0f, 100.0f, 0.0f};
    static constexpr sim::Vec3 kCampRoadPoint{400.0f, 104.0f, 0.0f};

    // A new game with thieves on (extra: more [WagonThieves] lines), the clock
    // at the hour given from the first frame on, and the wagon claimed.
    void StartThieves(const std::string& extra = "", int hour = 10) {
        std::error_code ignored;
        std::filesystem::remove(game.Path("VEK.dat"), ignored);
        game.WriteFile("VEK.ini", ThievesIni(extra));
        if (game.Running()) {
            game.Restart();
        } else {
            game.Start();
        }
        world.SetClock(hour);
        game.RunStartup();
        ClaimWagonAt(kWagonAt);
        StepOut();
        world.PlayerPed().pos = {103.0f, 100.0f, 0.0f};
        RoadsAt(kWagonAt);
        world.roadNodes.push_back({kCampRoadPoint, 90.0f});
        game.RunFrames(2);
    }

    // A road whose end lies 5 m from p, and a road node 4 m from it.
    void RoadsAt(sim::Vec3 p) {
        world.roads.push_back({{p.x - 5.0f, p.y, p.z}, {p.x - 50.0f, p.y, p.z}});
        world.roadNodes.push_back({{p.x, p.y + 4.0f, p.z}, 0.0f});
    }

    void PassHours(int hours) {
        world.SetClock(world.ClockHour() + hours);
        game.RunFrames(2);
    }

    // An hour passes and the player stays away from the wagon long enough.
    sim::Handle Steal() {
        PassHours(1);
        game.RunMs(21000);
        return Thief();
    }

    // The thief: the first ped of the thieves' model still in the world.
    sim::Handle Thief() const {
        for (const auto& [h, e] : world.ents) {
            if (e.kind == sim::Kind::Ped && e.model == kThiefModel) return h;
        }
        return 0;
    }

    // Until the thief has driven the wagon to the camp's road point.
    bool DriveToCamp() {
        return game.RunUntil([&] {
            const sim::Ent* v = world.Find(wagon);
            return v && v->halted && Horizontal(v->pos, kCampRoadPoint) < 12.0f;
        }, 6000);
    }

    // The player walks there; the camp has time to do what it does then.
    void PlayerAt(sim::Vec3 p) {
        world.PlayerPed().pos = p;
        game.RunFrames(300);
    }

    static float Horizontal(sim::Vec3 a, sim::Vec3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    // Entities of a kind, but the owned wagon, its horses and the player, and
    // the horses of wrecked wagons, which the camp gave up to the game.
    std::vector<const sim::Ent*> CampEntities(sim::Kind kind) const {
        std::vector<const sim::Ent*> found;
        for (const auto& [h, e] : world.ents) {
            if (e.kind != kind || h == wagon || h == world.player || e.model == kHorseModel) continue;
            if (kind == sim::Kind::Blip && e.blipEntity == wagon) continue;
            if (e.model == world.draftHorseModel && !world.keptEntities.count(h)) continue;
            found.push_back(&e);
        }
        return found;
    }

    std::vector<const sim::Ent*> Guards() const {
        std::vector<const sim::Ent*> found;
        for (const sim::Ent* b : world.Blips()) {
            if (b->name == "Wagon Camp Guard") found.push_back(world.ents.count(b->blipEntity) ? &world.ents.at(b->blipEntity) : nullptr);
        }
        return found;
    }

    const sim::Ent* BlipNamed(const std::string& name) const {
        for (const sim::Ent* b : world.Blips()) {
            if (b->name == name) return b;
        }
        return nullptr;
    }
};

}  // namespace vektest
