// Natives of the script host: entities, the player, messages, controls,
// seats, ground and the claim tests.
#include <cmath>

#include "sim/natives.h"

namespace sim {
namespace {

// A control the script has disabled this frame reads as up; the disabled
// reads (sim/natives_modes.cpp) still see it.
bool Disabled(const NativeArgs& a) {
    const World& w = a.world;
    const uint32_t control = a.U32(1);
    // A control disabled by name stays disabled even if it is also in enabledControls; that set
    // only exempts controls from the blanket disable.
    return w.disabledControls.count(control) != 0 || (w.allControlsDisabled && w.enabledControls.count(control) == 0);
}
bool ControlHeld(const NativeArgs& a) { return a.world.held.count(a.U32(1)) != 0 && !Disabled(a); }
// Disabling is left out on purpose of the test: a control held through a disabled spell does not
// read as just pressed once it is enabled again.
bool ControlHeldBefore(const NativeArgs& a) { return a.world.heldBefore.count(a.U32(1)) != 0; }

// The vehicle the ped sits in, as the game reports it this frame.
Handle ReportedVehicle(const NativeArgs& a, Ent* ped) {
    if (!ped || !ped->vehicle || !a.world.Exists(ped->vehicle)) return 0;
    // Hides the seat only from natives that ask through this helper; PedVehicleUsing reads the
    // ped's vehicle directly and still names it.
    if (ped->handle == a.world.player && a.world.hideVehicleIn) return 0;
    return ped->vehicle;
}

// Steps a message through set text (1), show (2) and clear (3), with pendingStage holding the last
// step accepted and 0 meaning none.
void MessageStage(const NativeArgs& a, int stage) {
    World& w = a.world;
    // Each stage must follow the one before it. Showing with no text set finds 0 where 1 is
    // needed, records an error and drops the pending message, so the script has to start again
    // from the text.
    if (w.pendingStage != stage - 1) {
        w.errors.push_back("message natives called out of order");
        w.pendingStage = 0;
        w.pendingMessage.reset();
        return;
    }
    w.pendingStage = stage;
    // The message is recorded only here, with the frame and time of the clear call; one that was
    // set and shown but not cleared never reaches messages.
    if (stage == 3) {
        w.messages.push_back({w.frame, w.timeMs, w.pendingMessage.value_or("")});
        w.pendingStage = 0;
        w.pendingMessage.reset();
    }
}

const std::vector<NativeDef> kRows = {
    {0xD42BD6EB2E0F1677, "EntityExists", "e", [](const NativeArgs& a) { a.Return(a.world.Exists(a.U32(0))); }},
    {0xFD340785ADF8CFB7, "NameHash", "s", [](const NativeArgs& a) {
         // A null text hashes to 0 instead of being read.
         a.Return(a.Text(0) ? Joaat(a.Text(0)) : 0u);
     }},
    {0x4F67E8ECA7D3F667, "GameTimerMs", "", [](const NativeArgs& a) { a.Return(a.world.timeMs); }},
    {0x096275889B8E0EE0, "LocalPlayer", "", [](const NativeArgs& a) {
         a.Return(a.world.Exists(a.world.player) ? a.world.player : 0u);
     }},
    {0x217E9DC48139933D, "LocalPlayerIndex", "", [](const NativeArgs& a) { a.Return(a.world.playerIndex); }},
    {0xA86D5F069399F44D, "EntityPosition", "ebb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(a.world.Where(*e));
     }},
    {0xC230DD956E2F5507, "EntityHeading", "e", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(e->heading);
     }},
    {0xDA76A9F39210D365, "EntityModel", "e", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) a.Return(e->model);
     }},

    {0xFA233F8FE190514C, "MessageSetText", "s", [](const NativeArgs& a) {
         MessageStage(a, 1);
         // The stage is 1 only if MessageStage accepted the call. A second text in a row resets it
         // to 0, and neither text is kept.
         if (a.world.pendingStage == 1) a.world.pendingMessage = a.Text(0) ? a.Text(0) : "";
     }},
    {0xE9990552DEC71600, "MessageShow", "", [](const NativeArgs& a) { MessageStage(a, 2); }},
    {0xDFF0D417277B41F8, "MessageClear", "", [](const NativeArgs& a) { MessageStage(a, 3); }},

    {0xF3A21BCD95725A4A, "IsControlPressed", "ih", [](const NativeArgs& a) { a.Return(ControlHeld(a)); }},
    {0x580417101DDB492F, "IsControlJustPressed", "ih", [](const NativeArgs& a) {
         a.Return(ControlHeld(a) && !ControlHeldBefore(a));
     }},
    {0x50F940259D3841E6, "IsControlJustReleased", "ih", [](const NativeArgs& a) {
         // A disabled control reports no release, even if it was let go this frame.
         a.Return(!Disabled(a) && a.world.held.count(a.U32(1)) == 0 && ControlHeldBefore(a));
     }},
    {0xEC3C9B8D5327B563, "ControlValue", "ih", [](const NativeArgs& a) {
         // An analog entry answers first, whatever the held and disabled sets say; without one the
         // control reads as fully on or off.
         auto it = a.world.analog.find(a.U32(1));
         a.Return(it != a.world.analog.end() ? it->second : (ControlHeld(a) ? 1.0f : 0.0f));
     }},
    {0xFE99B66D079CF6BC, "DisableControlThisFrame", "ihb", [](const NativeArgs& a) {
         a.world.disabledControls.insert(a.U32(1));  // the flag is about related controls
     }},

    {0x997ABD671D25CA0B, "PedInAnyVehicle", "eb", [](const NativeArgs& a) { a.Return(ReportedVehicle(a, Get(a, 0)) != 0); }},
    // the game's: sitting in any vehicle (as reported), standing on top of
    // one, on foot (neither seated nor mounted); the knobs add to them
    {0x826AA586EDB9FEF8, "PedInVehicleAltTest", "e", [](const NativeArgs& a) {
         const bool player = a.U32(0) == a.world.player;
         // The knob can turn the answer true for the player only, and never turns a true answer
         // false.
         a.Return(ReportedVehicle(a, Get(a, 0)) != 0 || (player && a.world.inVehicleAltTest));
     }},
    {0x67722AEB798E5FAB, "PedOutOfVehicleTestA", "eb", [](const NativeArgs& a) {
         a.Return(a.U32(0) == a.world.player && a.world.outOfVehicleTestA);
     }},
    {0x01FEE67DB37F59B2, "PedOutOfVehicleTestB", "e", [](const NativeArgs& a) {
         const Ent* p = GetKind(a, 0, Kind::Ped);
         // This looks at the ped's own vehicle handle, not the reported one, so a player whose
         // seat is hidden by hideVehicleIn does not count as on foot. A mount that no longer
         // exists does not count as mounted.
         const bool onFoot = p && !p->dead && p->vehicle == 0 && !a.world.Exists(p->mount);
         a.Return(onFoot || (a.U32(0) == a.world.player && a.world.outOfVehicleTestB));
     }},
    // with lastVehicle, the vehicle the ped sat in last when it sits in none
    {0x9A9112A0FE9A4713, "PedVehicleIn", "eb", [](const NativeArgs& a) {
         Ent* ped = Get(a, 0);
         const Handle now = ReportedVehicle(a, ped);
         // Settles every case but one: a seated ped gets its vehicle, while a null ped or a call
         // without the flag gets 0. What passes is a real ped with no reported vehicle, so reading
         // lastVehicle below is valid.
         if (now != 0 || !a.B(1) || !ped) {
             a.Return(now);
             return;
         }
         // If the last vehicle is gone too, the result slot is left as it was.
         if (a.world.Exists(ped->lastVehicle)) a.Return(ped->lastVehicle);
     }},
    {0x6094AD011A2EA87D, "PedVehicleUsing", "e", [](const NativeArgs& a) {
         World& w = a.world;
         Ent* ped = Get(a, 0);
         // The ped's own vehicle comes first; playerUsing counts only for the player, and only
         // while that entity exists.
         if (ped && w.Exists(ped->vehicle)) a.Return(ped->vehicle);
         else if (ped && ped->handle == w.player && w.Exists(w.playerUsing)) a.Return(w.playerUsing);
     }},
    {0x772A1969F649E902, "ModelClassTestA", "h", [](const NativeArgs& a) { a.Return(a.world.Model(a.U32(0)).classA); }},
    {0xFC08C8F8C1EDF174, "ModelClassTestB", "h", [](const NativeArgs& a) { a.Return(a.world.Model(a.U32(0)).classB); }},
    {0x799CFC7C5B743B15, "ModelClassTestC", "h", [](const NativeArgs& a) { a.Return(a.world.Model(a.U32(0)).classC); }},

    {0x0A3720F162A033C9, "RequestCollisionAt", "v", nullptr},
    {0x24FA4267BB8D2431, "GroundZProbe", "vob", [](const NativeArgs& a) {
         World& w = a.world;
         if (!w.groundExists) return;
         // A negative frame means no probe has been made yet. The first probe starts the wait:
         // with groundLoadFrames at 3 and a first probe in frame 10, frames 10 to 12 get no answer
         // and frame 13 gets the height. The position asked for plays no part, so probing
         // elsewhere does not restart the wait.
         if (w.groundFirstProbeFrame < 0) w.groundFirstProbeFrame = w.frame;
         if (w.frame - w.groundFirstProbeFrame < w.groundLoadFrames) return;
         // The position fills slots 0 to 2, which puts the out-pointer in slot 3.
         a.WriteF32(3, w.groundZ);
         a.Return(true);
     }},

    {0x4859F1FC66A6278E, "ClaimTestPed", "ei", [](const NativeArgs& a) { a.Return(a.world.claimTestPed); }},
    {0xABC532F9098BFD9D, "ClaimTestPlayer", "i", [](const NativeArgs& a) { a.Return(a.world.claimTestPlayer); }},
    {0xB15CD1CF58771DE1, "ClaimTestGameA", "", [](const NativeArgs& a) { a.Return(a.world.claimTestGameA); }},
    {0xF4D8BCD052E7EA1B, "ClaimTestGameB", "", [](const NativeArgs& a) { a.Return(a.world.claimTestGameB); }},
    // the game's test of a vehicle standing still; the knob adds to it
    {0x78C3311A73135241, "VehicleClaimTest", "e", [](const NativeArgs& a) {
         const Ent* v = GetKind(a, 0, Kind::Vehicle);
         // Speed is compared by size, so a vehicle rolling backwards at 0.5 counts as moving just
         // as one going forwards does. Standing still is not enough by itself: vehicleClaimTest
         // must be set as well.
         a.Return(v && std::fabs(v->speed) < 0.1f && a.world.vehicleClaimTest);
     }},
    {0xAA67BCB0097F2FA3, "PlayerClaimTest", "i", [](const NativeArgs& a) { a.Return(a.world.playerClaimTest); }},
};

// Must stay below kRows: objects in one file are initialized in order, and the constructor takes
// the address of each row.
const NativeGroup kGroup(kRows);

}  // namespace

}  // namespace sim
