/*
 * Keeps the table of models the simulator knows and uses it to say what part an entity plays in a
 * world. KnownModels builds the table on first use and fills in the hashes, and both lookups
 * search it by hash. RoleOf joins a model's row with the world's own records: who rides what,
 * which horses are in harness and which entities the plug-in made. PrintModels writes the same
 * table out for a reader.
 */
#include "sim/model_table.h"

#include <cstdio>


namespace sim {

const std::vector<KnownModel>& KnownModels() {
    // Built once and const from then on, so the row pointers that FindKnownModel returns stay
    // valid until the program ends.
    static const std::vector<KnownModel> models = [] {
        // The hash is left 0 in the rows and set by the loop below. The fifth field, given in two
        // rows only, is the role RoleOf reports for a ped the plug-in made.
        std::vector<KnownModel> rows = {
            {"buggy01", ModelKind::Wagon, "Buggy 1", 0},
            {"buggy02", ModelKind::Wagon, "Buggy 2", 0},
            {"buggy03", ModelKind::Wagon, "Buggy 3", 0},
            {"cart01", ModelKind::Wagon, "Cart 1", 0},
            {"cart02", ModelKind::Wagon, "Cart 2", 0},
            {"cart03", ModelKind::Wagon, "Cart 3", 0},
            {"cart04", ModelKind::Wagon, "Cart 4", 0},
            {"cart05", ModelKind::Wagon, "Cart 5", 0},
            {"cart06", ModelKind::Wagon, "Cart 6", 0},
            {"cart07", ModelKind::Wagon, "Cart 7", 0},
            {"cart08", ModelKind::Wagon, "Cart 8", 0},
            {"chuckwagon000x", ModelKind::Wagon, "Chuckwagon", 0},
            {"chuckwagon002x", ModelKind::Wagon, "Chuckwagon 2", 0},
            {"coach2", ModelKind::Wagon, "Coach 2", 0},
            {"coach3", ModelKind::Wagon, "Coach 3", 0},
            {"coach4", ModelKind::Wagon, "Coach 4", 0},
            {"coach5", ModelKind::Wagon, "Coach 5", 0},
            {"coach6", ModelKind::Wagon, "Coach 6", 0},
            {"logwagon", ModelKind::Wagon, "Log Wagon", 0},
            {"oilwagon01x", ModelKind::Wagon, "Oil Wagon 1", 0},
            {"oilwagon02x", ModelKind::Wagon, "Oil Wagon 2", 0},
            {"policewagon01x", ModelKind::Wagon, "Police Wagon", 0},
            {"stagecoach001x", ModelKind::Wagon, "Stagecoach 1", 0},
            {"stagecoach002x", ModelKind::Wagon, "Stagecoach 2", 0},
            {"stagecoach003x", ModelKind::Wagon, "Stagecoach 3", 0},
            {"stagecoach004x", ModelKind::Wagon, "Stagecoach 4", 0},
            {"stagecoach005x", ModelKind::Wagon, "Stagecoach 5", 0},
            {"stagecoach006x", ModelKind::Wagon, "Stagecoach 6", 0},
            {"supplywagon", ModelKind::Wagon, "Supply Wagon", 0},
            {"utilliwag", ModelKind::Wagon, "Utility Wagon", 0},
            {"wagon02x", ModelKind::Wagon, "Wagon 2", 0},
            {"wagon03x", ModelKind::Wagon, "Wagon 3", 0},
            {"wagon04x", ModelKind::Wagon, "VEK shows its hash", 0},
            {"wagon05x", ModelKind::Wagon, "Wagon 5", 0},
            {"wagon06x", ModelKind::Wagon, "Wagon 6", 0},
            {"wagoncircus01x", ModelKind::Wagon, "Circus Wagon 1", 0},
            {"wagoncircus02x", ModelKind::Wagon, "Circus Wagon 2", 0},
            {"wagondairy01x", ModelKind::Wagon, "Dairy Wagon", 0},
            {"wagondoc01x", ModelKind::Wagon, "Doctor's Wagon", 0},
            {"wagonprison01x", ModelKind::Wagon, "Prison Wagon", 0},
            {"wagontraveller01x", ModelKind::Wagon, "Traveller's Wagon", 0},
            {"wagonwork01x", ModelKind::Wagon, "Work Wagon", 0},
            {"armysupplywagon", ModelKind::Wagon, "Army Supply Wagon", 0},
            {"coal_wagon", ModelKind::Wagon, "Coal Wagon", 0},
            {"policewagongatling01x", ModelKind::Wagon, "Police Wagon (Gatling)", 0},
            {"gatchuck", ModelKind::Wagon, "Chuckwagon 3", 0},
            {"gatchuck_2", ModelKind::Wagon, "Gatling Chuck", 0},
            {"logwagon2", ModelKind::Wagon, "VEK shows its hash", 0},
            {"supplywagon2", ModelKind::Wagon, "VEK shows its hash", 0},
            {"a_c_horse_shire_darkbay", ModelKind::Horse, "the horses a vehicle comes with", 0},
            {"a_c_horse_morgan_bay", ModelKind::Horse, "a horse of the 'horse' command", 0},
            {"a_c_horse_arabian_white", ModelKind::Horse, "a horse", 0},
            {"a_c_horse_kentuckysaddle_black", ModelKind::Horse, "a horse", 0},
            {"player_zero", ModelKind::Ped, "the player", 0},
            {"A_M_M_NBXUPPERCLASS_01", ModelKind::Ped, "the hired driver", 0, "driver"},
            {"G_M_M_UniCriminals_01", ModelKind::Ped, "the wagon thief and the camp guards", 0, "thief"},
            {"a_f_m_valtownfolk_01", ModelKind::Ped, "a woman, the 'item' command's with 'woman'", 0},
            {"a_c_deer_01", ModelKind::Animal, "a deer, the carcass of the 'item' command", 0},
            {"a_c_buck_01", ModelKind::Animal, "a buck", 0},
        };
        // Worked out from the name, so the two cannot disagree when a row is added or renamed.
        for (KnownModel& row : rows) row.hash = Joaat(row.name);
        return rows;
    }();
    return models;
}

const KnownModel* FindKnownModel(std::string_view name) {
    // Comparing hashes lets "a_m_m_nbxupperclass_01" find the row written in capitals.
    const uint32_t hash = Joaat(name);  // the game's names ignore case
    return FindKnownModel(hash);
}

// Scans the rows in order and returns null for a hash that is not in the table, so callers must
// test the result.
const KnownModel* FindKnownModel(uint32_t hash) {
    for (const KnownModel& row : KnownModels()) {
        if (row.hash == hash) return &row;
    }
    return nullptr;
}

// The tests run from the most specific to the most general and the first that fits decides, so
// their order matters. An empty string means no role, which is also the answer for a handle the
// world no longer holds.
std::string RoleOf(const World& w, Handle handle) {
    auto it = w.ents.find(handle);
    if (handle == 0 || it == w.ents.end()) return "";
    const Ent& e = it->second;
    if (handle == w.player) return "player";
    if (handle == w.saddleHorse) return "saddle horse";
    if (e.kind != Kind::Ped) return "";
    const KnownModel* model = FindKnownModel(e.model);
    // A ped counts as a horse if it is in harness, if its row says so or, by the loop below, if
    // some entity has it as its mount. The last test covers horses whose model is not in the
    // table.
    bool horse = e.draftOf != 0 || (model && model->kind == ModelKind::Horse);
    for (const auto& [h, other] : w.ents) horse = horse || other.mount == handle;
    const auto made = w.created.find(handle);
    const bool byPlugin = made != w.created.end();
    // Comes before the harness test, so a horse the plug-in made and still keeps is a clone even
    // while it pulls a wagon. Once handed back, it is a harness horse if it is in harness.
    if (horse && byPlugin && !made->second.handedBack) return "clone";
    if (e.draftOf != 0) return "harness horse";
    // A blip is an entity of its own, found by its handle; if it is gone, the ped is not taken for
    // a guard.
    const auto blip = w.ents.find(e.blip);
    // Must come before the model's role: the guards share the thief's model, so without this test
    // a guard made by the plug-in would be called "thief".
    if (e.blip != 0 && blip != w.ents.end() && blip->second.name == "Wagon Camp Guard") return "guard";
    // Applies only to peds the plug-in made; a passer-by with the driver's model gets no role.
    if (byPlugin && model && model->role) return model->role;
    return "";
}

void PrintModels(std::ostream& out) {
    // Indexed by the value of ModelKind, so the order here must follow that enum, and a new kind
    // needs a new word.
    static const char* const kKinds[] = {"wagon", "horse", "ped", "animal"};
    for (const KnownModel& row : KnownModels()) {
        char line[160];
        // snprintf cuts a line that would not fit in the buffer, so a very long note loses its
        // end.
        std::snprintf(line, sizeof line, "%-32s 0x%08X  %-6s %s", row.name, row.hash,
                      kKinds[static_cast<int>(row.kind)], row.note);
        out << line << "\n";
    }
}

}  // namespace sim
