// The game models the simulator knows by name: the horse-drawn vehicles,
// the horses and the peds of the world. A scenario declares a model by one
// of these names or by its 0x hash; the runner prints entities by them.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sim/world.h"

namespace sim {

enum class ModelKind { Wagon, Horse, Ped, Animal };

struct KnownModel {
    const char* name;     // the game's model name (NameHash of it gives the hash)
    ModelKind kind;
    const char* note;     // the wagon's name as VEK shows it, or what the model is in the world
    uint32_t hash;
    const char* role = nullptr;  // what a ped of this model that the plug-in creates is
};

// Every known model, wagons first, then horses, peds and animals.
const std::vector<KnownModel>& KnownModels();
const KnownModel* FindKnownModel(std::string_view name);  // any case; null when unknown
const KnownModel* FindKnownModel(uint32_t hash);
// The role an entity plays, as the runner prints it: "player", "saddle
// horse", "clone" (a horse the plug-in made and keeps), "harness horse",
// "guard", "driver", "thief"; empty for any other.
std::string RoleOf(const World& w, Handle handle);
// Prints the table, one model a line: name, hash, kind and note.
void PrintModels(std::ostream& out);

}  // namespace sim
