// Natives of the wagon's appearance and of drawing on the screen: objects,
// created peds, bones and attachments, prop sets, the menu's control
// reservations, rectangles and texts (recorded per frame for pictures).
#include <algorithm>
#include <cmath>

#include "sim/natives.h"

namespace sim {
namespace {

bool Loaded(World& w, uint32_t model) {
    const ModelInfo& info = w.Model(model);
    auto it = w.modelRequestedAt.find(model);
    return info.known && info.valid && it != w.modelRequestedAt.end() && w.frame - it->second >= info.loadFrames;
}

// The HUD being drawn this frame; a new frame starts it afresh.
HudFrame& Hud(World& w) {
    if (w.hud.frame != w.frame) {
        w.hud = HudFrame{};
        w.hud.frame = w.frame;
        w.gameStrings.clear();
    }
    return w.hud;
}

int32_t Bone(const World& w, uint32_t model, const std::string& name) {
    auto it = w.modelBones.find(model);
    if (it == w.modelBones.end()) {
        if (name == "chassis") return 1;
        if (name == "bodyshell") return 2;
        return name == "root" ? 0 : -1;
    }
    auto bone = it->second.find(name);
    return bone == it->second.end() ? -1 : bone->second;
}

const std::vector<NativeDef> kRows = {
    // objects and peds made by the plug-in, their state and their removal
    {0x4CD38C78BD19A497, "DeleteEntity", "o", [](const NativeArgs& a) {
         const Handle h = HandleAt(a, 0);
         Ent* e = a.world.Find(h);
         if (!e || e->kind == Kind::Blip) return;
         a.world.Remove(h);
         a.WriteU32(0, 0);  // the game clears the handle it deleted
     }},
    {0x7D5B1F88E7504BBA, "PedIsDead", "e", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         a.Return(e && e->dead);
     }},
    {0x1794B4FCC84D812F, "SetEntityVisible", "eb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->visible = a.B(1);
     }},
    {0xF66F820909453B8C, "SetEntityCollision", "ebb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->collision = a.B(1);
     }},
    {0xE037BF068223C38D, "SetNoCollisionBetween", "eeb", nullptr},
    {0x509D5878EB39E842, "CreateObject", "hvbbbbb", [](const NativeArgs& a) {
         World& w = a.world;
         if (!Loaded(w, a.U32(0))) return;
         const Handle o = w.AddObject(a.U32(0), a.V(1));
         if (w.objectsLandOff > 0) {  // it rolls off its place
             --w.objectsLandOff;
             w.Find(o)->pos.x += 3.0f;
         } else if (w.objectsLandHigh > 0) {  // it sticks on something above the ground
             --w.objectsLandHigh;
             w.Find(o)->restsAbove = 2.0f;
         }
         a.Return(o);
     }},
    {0xD49F9B0955C367DE, "CreatePed", "hvfbbbb", [](const NativeArgs& a) {
         World& w = a.world;
         if (!Loaded(w, a.U32(0))) return;
         if (w.pedCreateFailures > 0) {  // the game cannot make it this time
             --w.pedCreateFailures;
             return;
         }
         if (w.createPedDangling) {  // gone before the plug-in looks again
             a.Return(w.nextHandle++);
             return;
         }
         const Handle ped = w.AddPed(a.U32(0), w.createPedLandsAt.value_or(a.V(1)), a.F(4));
         w.Find(ped)->variation = w.Model(a.U32(0)).defaultLook;
         a.Return(ped);
     }},
    // SET_ENTITY_AS_MISSION_ENTITY: the script keeps the entity, whatever
    // its flags (a network one and one about other scripts' entities) say
    {0xDC19C288082E586E, "KeepEntity", "ebb", [](const NativeArgs& a) {
         if (!a.world.Exists(a.U32(0))) return;
         a.world.keptEntities.insert(a.U32(0));
         a.world.HandBack(a.U32(0), false);
     }},
    {0x9F8AA94D6D97DBF4, "SetPedIgnoresEvents", "eb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->ignoresEvents = a.B(1);
     }},
    {0x283978A15512B2FE, "PedApplyDefaultLook", "eb", [](const NativeArgs& a) {
         if (Ent* e = Get(a, 0)) e->variation = a.world.Model(e->model).defaultLook;
     }},
    {0x5FB407F0A7C877BF, "SetEntityLodDistance", "ei", nullptr},

    // bones and attachments
    {0xBACA8FE9C76C124E, "EntityBoneIndex", "es", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         a.Return(e && a.Text(1) ? Bone(a.world, e->model, a.Text(1)) : -1);
     }},
    {0x1899F328B0E12848, "EntityOffsetToWorld", "ev", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         if (!e) return;
         const float h = e->heading * 3.14159265f / 180.0f;
         const Vec3 o = a.V(1);
         a.Return(Vec3{e->pos.x + o.x * std::cos(h) - o.y * std::sin(h),
                       e->pos.y + o.x * std::sin(h) + o.y * std::cos(h), e->pos.z + o.z});
     }},
    {0x6B9BBD38AB0796DF, "AttachEntityToEntity", "eeivvbbbbibbb", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         Ent* target = Get(a, 1);
         if (!e || !target || e == target) return;
         a.world.ReleaseFromHarness(e->handle);
         e->attachedTo = target->handle;
         e->attachBone = a.I32(2);
         e->attachOffset = a.V(3);
         e->pos = target->pos;
     }},
    // the game's visibility test, attached or not
    {0xFFC96ECB7FA404CA, "EntityIsAttached", "e", [](const NativeArgs& a) {
         Ent* e = Get(a, 0);
         a.Return(e && e->visible);
     }},

    // prop sets
    {0xE31C0CB1C3186D40, "VehicleRemovePropSets", "e", [](const NativeArgs& a) {
         if (a.world.Exists(a.U32(0))) a.world.propSets.erase(a.U32(0));
     }},
    {0xC0F0417A90402742, "VehicleAddPropSet", "eh", [](const NativeArgs& a) {
         Ent* v = Get(a, 0);
         if (!v || v->kind != Kind::Vehicle) return;
         std::vector<uint32_t>& sets = a.world.propSets[v->handle];
         if (std::find(sets.begin(), sets.end(), a.U32(1)) == sets.end()) sets.push_back(a.U32(1));
     }},

    // the menu's controls and drawing
    // the game's enabling of one control after all were disabled this frame
    {0x351220255D64C155, "ReserveMenuControl", "ihb", [](const NativeArgs& a) {
         a.world.enabledControls.insert(a.U32(1));
         a.world.disabledControls.erase(a.U32(1));
     }},
    {0x5F4B6931816E599B, "MenuFrameHudCall", "i", [](const NativeArgs& a) {
         a.world.allControlsDisabled = true;
         a.world.enabledControls.clear();
         a.world.disabledControls.clear();
     }},
    {0x405224591DF02025, "DrawRect", "ffffiiiibb", [](const NativeArgs& a) {
         Hud(a.world).rects.push_back({a.F(0), a.F(1), a.F(2), a.F(3), a.I32(4), a.I32(5), a.I32(6), a.I32(7)});
     }},
    {0xFA925AC00EB830B9, "CreateVarString", "iss", [](const NativeArgs& a) {
         Hud(a.world);
         a.world.gameStrings.emplace_back(a.Text(2) ? a.Text(2) : "");
         a.ReturnPointer(a.world.gameStrings.back().c_str());
     }},
    // The text natives of current game builds; the scale's height is the
    // size the picture draws.
    {0xA1253A3C870B6843, "BgSetTextScale", "ff", [](const NativeArgs& a) { a.world.textStyle.scale = a.F(1); }},
    {0x16FA5CE47F184F1E, "BgSetTextColor", "iiii", [](const NativeArgs& a) {
         HudText& t = a.world.textStyle;
         t.r = a.I32(0), t.g = a.I32(1), t.b = a.I32(2), t.a = a.I32(3);
     }},
    {0xBE5261939FBECB8C, "SetTextCentre", "b", [](const NativeArgs& a) { a.world.textStyle.centred = a.B(0); }},
    {0x16794E044C9EFB58, "BgDisplayText", "sff", [](const NativeArgs& a) {
         World& w = a.world;
         HudText t = w.textStyle;
         t.text = a.Text(0) ? a.Text(0) : "";
         t.x = a.F(1);
         t.y = a.F(2);
         Hud(w).texts.push_back(t);
         w.textStyle = HudText{};  // the game's text style lasts for one text
     }},
    // The forms of older game builds, which do nothing since build 1436 (the
    // old scale native is gone from the game altogether): no text shows.
    {0x50A41AD966910F03, "SetTextColor", "iiii", nullptr, true},
    {0xD79334A4BB99BAD1, "DrawText", "sff", nullptr, true},
};

const NativeGroup kGroup(kRows);

}  // namespace

}  // namespace sim
