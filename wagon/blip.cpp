// The owned wagon's map blip: built in the player's colour, kept every pass,
// recoloured while the thieves hold the wagon.
#include "wagon/blip.h"

#include "host/entity.h"
#include "host/natives.h"
#include "settings/settings.h"
#include "wagon/owned_wagon.h"
#include "wagon/pass_facts.h"

namespace {

// The handle last created here or adopted from the wagon by KeepWagonBlip; 0 means none. It can
// outlive its blip, so the functions here test it with BlipLive before using it.
Entity WagonBlip = 0;
// True from the pass that adds the stolen colour until it is taken off or forgotten, so the
// removal runs once per theft and not every pass.
bool WagonBlipStolenShown = false;

constexpr Hash kBlipType = 1664425300;
constexpr Hash kWagonSprite = 1012165077;

Hash WagonColour() {
    return Settings.wagonBlipColorHash != 0 ? Settings.wagonBlipColorHash : NameHash("BLIP_MODIFIER_MP_COLOR_8");
}

void StyleWagonBlip(Entity blip) {
    SetBlipSprite(blip, kWagonSprite, true);
    SetBlipStyle(blip, NameHash("BLIP_STYLE_MISSION"));
    BlipAddModifier(blip, WagonColour());
    SetBlipName(blip, "Wagon");
    SetBlipScale(blip, 1.0f);
}

}  // namespace

Entity CreateWagonBlip() {
    const Entity blip = AddBlipForEntity(kBlipType, OwnedWagon.vehicle);
    // A failed creation returns the handle unstyled and leaves WagonBlip alone here, but
    // RebuildWagonBlip and KeepWagonBlip store whatever comes back.
    if (!BlipLive(blip)) return blip;
    StyleWagonBlip(blip);
    WagonBlip = blip;
    return blip;
}

void RebuildWagonBlip() {
    if (!EntityExists(OwnedWagon.vehicle)) return;
    Entity kept = EntityBlip(OwnedWagon.vehicle);
    if (BlipLive(kept)) ClearAndRemoveBlip(kept);
    // Both handles may name one blip, so this one is tested only after the first removal.
    if (BlipLive(WagonBlip)) ClearAndRemoveBlip(WagonBlip);
    WagonBlip = CreateWagonBlip();
}

void KeepWagonBlip(const PassFacts& facts) {
    if (OwnedWagon.owned != 1 || facts.wagon == 0) return;
    const Entity kept = EntityBlip(OwnedWagon.vehicle);
    // The blip already on the wagon wins over the remembered handle; a new one is made only when
    // neither is live.
    if (BlipLive(kept)) {
        WagonBlip = kept;
    } else if (!BlipLive(WagonBlip)) {
        WagonBlip = CreateWagonBlip();
    }
    if (BlipLive(WagonBlip)) StyleWagonBlip(WagonBlip);
}

void UpdateStolenBlipColour(const PassFacts& facts) {
    const Hash stolenColour = Settings.blipColorWhenStolenHash;
    if (stolenColour == 0 || facts.wagon == 0) return;
    const Entity blip = EntityBlip(OwnedWagon.vehicle);
    if (!BlipLive(blip)) return;
    if (facts.wagonStolen) {
        BlipAddModifier(blip, stolenColour);
        WagonBlipStolenShown = true;
    } else if (WagonBlipStolenShown) {
        BlipRemoveModifier(blip, stolenColour);
        WagonBlipStolenShown = false;
    }
}

void RemoveWagonBlip() {
    if (BlipLive(WagonBlip)) {
        BlipRemoveModifier(WagonBlip, WagonColour());
        if (Settings.blipColorWhenStolenHash != 0) BlipRemoveModifier(WagonBlip, Settings.blipColorWhenStolenHash);
        ClearAndRemoveBlip(WagonBlip);
    }
    WagonBlipStolenShown = false;
    WagonBlip = 0;
}

void RemoveStolenBlipColour(Entity wagon) {
    const Entity blip = EntityBlip(wagon);
    // With no blip the flag stays set, and ForgetStolenBlipColour is the way to clear it.
    if (blip != 0 && WagonBlipStolenShown) {
        if (Settings.blipColorWhenStolenHash != 0) BlipRemoveModifier(blip, Settings.blipColorWhenStolenHash);
        WagonBlipStolenShown = false;
    }
}

void ForgetStolenBlipColour() { WagonBlipStolenShown = false; }
