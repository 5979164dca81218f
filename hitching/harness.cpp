// The horses in the harness slots, the harness gear toggle and the gear on
// the saddle horse.
#include "hitching/harness.h"

#include "hitching/hitch_detail.h"
#include "hitching/hitching.h"
#include "host/controls.h"
#include "host/game_time.h"
#include "host/messages.h"
#include "host/natives.h"
#include "wagon/owned_wagon.h"

namespace {

PressTimer GearTogglePress;  // INPUT_FRONTEND_UP pressed in the owned wagon
// Entry i describes slot i. The outfit hash in an entry is the one the horse had when it was
// recorded, and GearOff dresses the horse from it.
HarnessEntry HarnessSnapshot[kHarnessEntries];
// One flag for the whole harness, kept here and not read from the horses. It starts false, so the
// first short press puts the gear on.
bool HarnessGearOn = false;
HoldControl GearOnHold{"INPUT_CONTEXT_X", kSaddleGearHoldMs};
HoldControl GearOffHold{"INPUT_CONTEXT_B", kSaddleGearHoldMs};

HarnessEntry EntryFor(int32_t slot, Entity horse) { return {true, slot, EntityModel(horse), PedVariation(horse), horse}; }

using hitch_detail::kPlainHarness;
using hitch_detail::LiveDraftHorse;
using hitch_detail::RefreshLook;

void GearOn(Entity wagon) {
    if (EntityExists(wagon)) {
        // Comes before the gear is applied, so a horse not yet recorded enters the snapshot with
        // the outfit it wears without it.
        RefreshHarnessSnapshot(wagon);
        const int32_t slots = HarnessSlotCount(EntityModel(wagon));
        for (int32_t slot = 0; slot < slots; ++slot) {
            const Entity horse = LiveDraftHorse(wagon, slot);
            if (horse == 0) continue;
            PedApplyComponent(horse, kGearComponent);
            RefreshLook(horse);
        }
    }
    HarnessGearOn = true;
    ShowMessage("On");
}

void GearOff(Entity wagon) {
    if (EntityExists(wagon)) {
        RefreshHarnessSnapshot(wagon);
        for (const HarnessEntry& entry : HarnessSnapshot) {
            if (!entry.present) continue;
            const Entity horse = LiveDraftHorse(wagon, entry.slot);
            if (horse == 0) continue;
            // ApplySavedOutfit refreshes the look itself, so a horse that got its recorded outfit
            // back is finished. One with outfit 0 goes on to the plain harness below.
            if (entry.variation != 0 && ApplySavedOutfit(entry.model, entry.variation, horse)) continue;
            PedResetVariation(horse, 0, true);
            RefreshLook(horse);
            PedApplyComponent(horse, kPlainHarness);
            RefreshLook(horse);
        }
    }
    HarnessGearOn = false;
    ShowMessage("Off");
}

}  // namespace

// The game is asked only about the slots the wagon has; the entries beyond
// them stay empty.
void RefreshHarnessSnapshot(Entity vehicle) {
    if (vehicle == 0 || !EntityExists(vehicle)) return;
    const int32_t slots = HarnessSlotCount(EntityModel(vehicle));
    for (int32_t slot = 0; slot < kHarnessEntries; ++slot) {
        HarnessEntry& entry = HarnessSnapshot[slot];
        const Entity horse = slot < slots ? LiveDraftHorse(vehicle, slot) : 0;
        // An entry whose horse is still in the slot is left alone. Reading it again while the gear
        // is on could replace the outfit that GearOff needs.
        if (horse == 0) {
            entry = HarnessEntry{};
        } else if (!entry.present || entry.horse != horse) {
            entry = EntryFor(slot, horse);
        }
    }
}

// Unlike RefreshHarnessSnapshot, this also reads a horse again that is already recorded, so an
// outfit changed since then replaces the old hash.
void RefreshHarnessSnapshotOnEntering(Entity vehicle) {
    if (vehicle == 0 || !EntityExists(vehicle)) return;
    const int32_t slots = HarnessSlotCount(EntityModel(vehicle));
    for (int32_t slot = 0; slot < kHarnessEntries; ++slot) {
        const Entity horse = slot < slots ? LiveDraftHorse(vehicle, slot) : 0;
        HarnessSnapshot[slot] = horse != 0 ? EntryFor(slot, horse) : HarnessEntry{};
    }
}

void UpdateHarnessGearToggle(const PassFacts& facts) {
    if (!facts.seat.inOwnedWagon || facts.menuOpen) return;  // the menu's own UP
    const GameTime now = GameTimerMs();
    if (ControlJustPressed("INPUT_FRONTEND_UP")) StartPress(GearTogglePress, now);
    if (!GearTogglePress.held || !ControlJustReleased("INPUT_FRONTEND_UP")) return;
    // The toggle happens on release, and a long press is ended without effect: 3999 ms toggles the
    // gear, 4000 ms does not.
    if (EndPress(GearTogglePress, now) >= 4000) return;

    const Entity wagon = OwnedWagon.vehicle;
    RefreshHarnessSnapshot(wagon);
    if (!HarnessGearOn) {
        GearOn(wagon);
    } else {
        GearOff(wagon);
    }
}

void UpdateSaddleGear(const PassFacts& facts) {
    const Entity player = facts.seat.player;
    if (!PlayerMounted(facts)) return;
    const Entity horse = PedMount(player);
    // Another mount than the player's own saddle horse is left alone, and the holds are not polled
    // while riding it.
    if (horse == 0 || horse != PlayerSaddleHorse(LocalPlayerIndex()) || !EntityExists(horse)) return;
    // Each hold waits for its release: the horse may be gone by then.
    if (HoldFired(GearOnHold) && EntityExists(horse)) {
        PedApplyComponent(horse, kGearComponent);
        RefreshLook(horse);
    }
    if (HoldFired(GearOffHold) && EntityExists(horse)) {
        PedRemoveComponent(horse, kGearComponent, 0);
        PedRemoveComponent(horse, kGearComponent, 1);
        RefreshLook(horse);
    }
}
