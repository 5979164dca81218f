// Every game native the plug-in calls: one typed wrapper per native, each
// line giving the native's hash, its name and its full parameter list.
// Feature code calls only these; a position is pushed as three float slots.
#pragma once

#include "host/native_call.h"

// clang-format off

// Entities, models and the player
inline bool     EntityExists(Entity entity)                             { return CallNative<bool>(0xD42BD6EB2E0F1677, entity); }
inline Hash     NameHash(const char* text)                              { return CallNative<uint32_t>(0xFD340785ADF8CFB7, text); }
inline int32_t  GameTimerMs()                                           { return CallNative<int32_t>(0x4F67E8ECA7D3F667); }
inline Entity   LocalPlayer()                                           { return CallNative<uint32_t>(0x096275889B8E0EE0); }
inline Player   LocalPlayerIndex()                                      { return CallNative<uint32_t>(0x217E9DC48139933D); }
inline Vector3  EntityPosition(Entity entity, bool alive, bool real)    { return CallNative<Vector3>(0xA86D5F069399F44D, entity, alive, real); }
inline float    EntityHeading(Entity entity)                            { return CallNative<float>(0xC230DD956E2F5507, entity); }
inline Hash     EntityModel(Entity entity)                              { return CallNative<uint32_t>(0xDA76A9F39210D365, entity); }

// Messages
inline void     MessageSetText(const char* text)                        { CallNative<void>(0xFA233F8FE190514C, text); }
inline void     MessageShow()                                           { CallNative<void>(0xE9990552DEC71600); }
inline void     MessageClear()                                          { CallNative<void>(0xDFF0D417277B41F8); }

// Controls
inline bool     IsControlPressed(int32_t pad, Hash control)             { return CallNative<bool>(0xF3A21BCD95725A4A, pad, control); }
inline bool     IsControlJustPressed(int32_t pad, Hash control)         { return CallNative<bool>(0x580417101DDB492F, pad, control); }
inline bool     IsControlJustReleased(int32_t pad, Hash control)        { return CallNative<bool>(0x50F940259D3841E6, pad, control); }
inline float    ControlValue(int32_t pad, Hash control)                 { return CallNative<float>(0xEC3C9B8D5327B563, pad, control); }
inline void     DisableControlThisFrame(int32_t pad, Hash control, bool disable) { CallNative<void>(0xFE99B66D079CF6BC, pad, control, disable); }

// Seats and vehicles the player uses
inline bool     PedInAnyVehicle(Entity ped, bool atGetIn)               { return CallNative<bool>(0x997ABD671D25CA0B, ped, atGetIn); }
inline bool     PedInVehicleAltTest(Entity ped)                         { return CallNative<bool>(0x826AA586EDB9FEF8, ped); }
inline bool     PedOutOfVehicleTestA(Entity ped, bool flag)             { return CallNative<bool>(0x67722AEB798E5FAB, ped, flag); }
inline bool     PedOutOfVehicleTestB(Entity ped)                        { return CallNative<bool>(0x01FEE67DB37F59B2, ped); }
inline Entity   PedVehicleIn(Entity ped, bool lastVehicle)              { return CallNative<uint32_t>(0x9A9112A0FE9A4713, ped, lastVehicle); }
inline Entity   PedVehicleUsing(Entity ped)                             { return CallNative<uint32_t>(0x6094AD011A2EA87D, ped); }
inline Entity   VehicleSeatPed(Entity vehicle, int32_t seat)            { return CallNative<uint32_t>(0xBB40DD2270B65366, vehicle, seat); }
inline bool     ModelClassTestA(Hash model)                             { return CallNative<bool>(0x772A1969F649E902, model); }
inline bool     ModelClassTestB(Hash model)                             { return CallNative<bool>(0xFC08C8F8C1EDF174, model); }
inline bool     ModelClassTestC(Hash model)                             { return CallNative<bool>(0x799CFC7C5B743B15, model); }
inline int32_t  ModelSeatCount(Hash model)                              { return CallNative<int32_t>(0x9A578736FF3A17C3, model); }
inline void     PedEnterSeat(Entity ped, Entity vehicle, int32_t seat)  { CallNative<void>(0x9A7D091411C5F684, ped, vehicle, seat); }

// Ground
inline void     RequestCollisionAt(Vector3 position)                    { CallNative<void>(0x0A3720F162A033C9, position); }
inline bool     GroundZProbe(Vector3 position, float* height, bool water) { return CallNative<bool>(0x24FA4267BB8D2431, position, height, water); }

// Claim tests
inline bool     ClaimTestPed(Entity ped, int32_t flag)                  { return CallNative<bool>(0x4859F1FC66A6278E, ped, flag); }
inline bool     ClaimTestPlayer(Player player)                          { return CallNative<bool>(0xABC532F9098BFD9D, player); }
inline bool     ClaimTestGameA()                                        { return CallNative<bool>(0xB15CD1CF58771DE1); }
inline bool     ClaimTestGameB()                                        { return CallNative<bool>(0xF4D8BCD052E7EA1B); }
inline bool     VehicleClaimTest(Entity vehicle)                        { return CallNative<bool>(0x78C3311A73135241, vehicle); }
inline bool     PlayerClaimTest(Player player)                          { return CallNative<bool>(0xAA67BCB0097F2FA3, player); }

// Riding, horses and gear
inline bool     PedIsMounted(Entity ped)                                { return CallNative<bool>(0x460BC76A0E10655E, ped); }
inline Entity   PedMount(Entity ped)                                    { return CallNative<uint32_t>(0xE7E11B8DCBED1058, ped); }
inline Entity   PlayerSaddleHorse(Player player)                        { return CallNative<uint32_t>(0xB48050D326E9A2F3, player); }
inline void     PedApplyComponent(Entity ped, Hash component)           { CallNative<void>(0x1902C4CFCC5BE57C, ped, component); }
inline void     PedRemoveComponent(Entity ped, Hash component, int32_t part) { CallNative<void>(0xD710A5007C2AC539, ped, component, part); }
inline void     PedRefreshAppearance(Entity ped, bool a, bool b, bool c, bool d, bool e) { CallNative<void>(0xCC8CA3E88256E58F, ped, a, b, c, d, e); }
inline void     PedResetVariation(Entity ped, int32_t p1, bool p2)      { CallNative<void>(0x77FF8D35EEC6BBC4, ped, p1, p2); }
inline Hash     PedVariation(Entity ped)                                { return CallNative<uint32_t>(0x30569F348D126A5A, ped); }
inline bool     PedIsCarrying(Entity ped)                               { return CallNative<bool>(0xA911EE21EDF69DAF, ped); }
inline void     PedCarryJumpCall(Entity ped, int32_t p1)                { CallNative<void>(0xDF1D85BCAF60D537, ped, p1); }
inline void     PedHolsterCall(Entity ped, int32_t a, int32_t b, int32_t c, int32_t d) { CallNative<void>(0x94A3C1B804D291EC, ped, a, b, c, d); }
inline void     SetCurrentWeapon(Entity ped, Hash weapon, bool equipNow, int32_t slot, bool left, bool force) { CallNative<void>(0xADF692B254977C0C, ped, weapon, equipNow, slot, left, force); }
inline void     PedSetFlags(Entity ped, int32_t flags)                  { CallNative<void>(0x26695EC767728D84, ped, flags); }
inline void     PedClearFlags(Entity ped, int32_t flags)                { CallNative<void>(0xD86D101FCFD00A4B, ped, flags); }
inline void     SetPlayerInvincible(Player player, bool on)             { CallNative<void>(0xFEBEEBC9CBDF4B12, player, on); }

// Models
inline bool     ModelIsKnown(Hash model)                                { return CallNative<bool>(0xD6F3B6D7716CFF8E, model); }
inline bool     ModelIsValid(Hash model)                                { return CallNative<bool>(0x392C8D8E07B70EFC, model); }
inline void     RequestModel(Hash model, bool p1)                       { CallNative<void>(0xFA28FE3A6246FC30, model, p1); }
inline bool     ModelIsLoaded(Hash model)                               { return CallNative<bool>(0x1283B8B89DD5D1B6, model); }
inline void     ReleaseModel(Hash model)                                { CallNative<void>(0x4AD96EF928BD4F9A, model); }

// Vehicles
inline Entity   CreateVehicle(Hash model, Vector3 position, float heading, bool p5, bool p6, bool p7, bool p8) { return CallNative<uint32_t>(0xAF35D0D2583051B0, model, position, heading, p5, p6, p7, p8); }
inline void     VehiclePlaceOnGround(Entity vehicle, bool p1)           { CallNative<void>(0x7263332501E07F52, vehicle, p1); }
inline void     VehicleKeepFlag(Entity vehicle, bool keep)              { CallNative<void>(0xAB315515C9F8803D, vehicle, keep); }
inline int32_t  VehicleTint(Entity vehicle)                             { return CallNative<int32_t>(0xA44D65E6C624526F, vehicle); }
inline int32_t  VehicleLivery(Entity vehicle)                           { return CallNative<int32_t>(0xBB765B8FD49A796C, vehicle); }
inline void     SetVehicleTint(Entity vehicle, int32_t tint)            { CallNative<void>(0x8268B098F6FCA4E2, vehicle, tint); }
inline void     SetVehicleLivery(Entity vehicle, int32_t livery)        { CallNative<void>(0xF89D82A0582E46ED, vehicle, livery); }
inline bool     VehicleExtraExists(Entity vehicle, int32_t extra)       { return CallNative<bool>(0xAF5E7E9A7620FFB5, vehicle, extra); }
inline bool     VehicleExtraOn(Entity vehicle, int32_t extra)           { return CallNative<bool>(0xFA9A55D9C4351625, vehicle, extra); }
inline void     SetVehicleExtraOff(Entity vehicle, int32_t extra, bool off) { CallNative<void>(0xBB6F89150BC9D16B, vehicle, extra, off); }
inline Entity   VehicleDraftHorse(Entity vehicle, int32_t slot)         { return CallNative<uint32_t>(0xA8BA0BAE0173457B, vehicle, slot); }
inline void     VehicleRelease(Entity vehicle)                          { CallNative<void>(0x7C06330BFDDA182E, vehicle); }
inline void     RepairVehicle(Entity vehicle)                           { CallNative<void>(0x79811282A9D1AE56, vehicle); }
inline bool     VehicleNeedsRepair(Entity vehicle)                      { return CallNative<bool>(0xDDBEA5506C848227, vehicle); }

// Entity placement and state
inline void     SetEntityInvincible(Entity entity, bool on)             { CallNative<void>(0xA5C38736C426FCB8, entity, on); }
inline void     SetEntityCoords(Entity entity, Vector3 position, bool xAxis, bool yAxis, bool zAxis, bool clearArea) { CallNative<void>(0x06843DA7060A026B, entity, position, xAxis, yAxis, zAxis, clearArea); }
inline void     SetEntityHeading(Entity entity, float heading)          { CallNative<void>(0xCF2B9C0645C4651B, entity, heading); }

// Blips
inline Entity   AddBlipForEntity(Hash blipType, Entity entity)          { return CallNative<uint32_t>(0x23F74C2FDA6E7C61, blipType, entity); }
inline bool     BlipExists(Entity blip)                                 { return CallNative<bool>(0xCD82FA174080B3B1, blip); }
inline void     SetBlipSprite(Entity blip, Hash sprite, bool p2)        { CallNative<void>(0x74F74D3207ED525C, blip, sprite, p2); }
inline void     SetBlipStyle(Entity blip, Hash style)                   { CallNative<void>(0xEDD964B7984AC291, blip, style); }
inline void     BlipAddModifier(Entity blip, Hash modifier)             { CallNative<void>(0x662D364ABF16DE2F, blip, modifier); }
inline void     BlipRemoveModifier(Entity blip, Hash modifier)          { CallNative<void>(0xB059D7BD3D78C16F, blip, modifier); }
inline void     SetBlipName(Entity blip, const char* name)              { CallNative<void>(0x9CB1A1623062F402, blip, name); }
inline void     SetBlipScale(Entity blip, float scale)                  { CallNative<void>(0xD38744167B2FA257, blip, scale); }
inline Entity   EntityBlip(Entity entity)                               { return CallNative<uint32_t>(0x6D2C41A8BD6D6FD0, entity); }
inline void     BlipReleaseCall(Entity blip)                            { CallNative<void>(0x01B928CA2E198B01, blip); }
inline void     RemoveBlip(Entity* blip)                                { CallNative<void>(0xF2C3C9DA47AAA54A, blip); }

// Money and roads
inline int32_t  PlayerCashCents()                                       { return CallNative<int32_t>(0x0C02DABFA3B98176); }
inline void     RemoveCashCents(int32_t cents)                          { CallNative<void>(0x466BC8769CF26A7A, cents); }
inline bool     NthRoadNode(Vector3 around, int32_t n, NativeVector* node, float* heading, int32_t* lanes, int32_t nodeType, float p8, int32_t p9) { return CallNative<bool>(0x591B40D4390DB54A, around, n, node, heading, lanes, nodeType, p8, p9); }

// Objects, peds and attachments that features create on the wagon
inline void     DeleteEntity(Entity* entity)                            { CallNative<void>(0x4CD38C78BD19A497, entity); }  // then the handle is stored as 0
inline bool     PedIsDead(Entity ped)                                   { return CallNative<bool>(0x7D5B1F88E7504BBA, ped); }  // also true for a destroyed vehicle
inline void     SetEntityVisible(Entity entity, bool visible)           { CallNative<void>(0x1794B4FCC84D812F, entity, visible); }
inline void     SetEntityCollision(Entity entity, bool on, bool keepPhysics) { CallNative<void>(0xF66F820909453B8C, entity, on, keepPhysics); }
inline void     SetNoCollisionBetween(Entity a, Entity b, bool p2)      { CallNative<void>(0xE037BF068223C38D, a, b, p2); }  // a stops colliding with b
inline Entity   CreateObject(Hash model, Vector3 position, bool p4, bool p5, bool flag, bool p7, bool p8) { return CallNative<uint32_t>(0x509D5878EB39E842, model, position, p4, p5, flag, p7, p8); }
inline Entity   CreatePed(Hash model, Vector3 position, float heading, bool p5, bool p6, bool p7, bool p8) { return CallNative<uint32_t>(0xD49F9B0955C367DE, model, position, heading, p5, p6, p7, p8); }
inline void     KeepEntity(Entity entity, bool keep, bool p2)           { CallNative<void>(0xDC19C288082E586E, entity, keep, p2); }
inline void     SetPedIgnoresEvents(Entity ped, bool ignore)            { CallNative<void>(0x9F8AA94D6D97DBF4, ped, ignore); }
inline void     PedApplyDefaultLook(Entity ped, bool p1)                { CallNative<void>(0x283978A15512B2FE, ped, p1); }
inline void     SetEntityLodDistance(Entity entity, int32_t distance)   { CallNative<void>(0x5FB407F0A7C877BF, entity, distance); }
inline int32_t  EntityBoneIndex(Entity entity, const char* bone)        { return CallNative<int32_t>(0xBACA8FE9C76C124E, entity, bone); }  // -1 when absent
inline Vector3  EntityOffsetToWorld(Entity entity, Vector3 offset)      { return CallNative<Vector3>(0x1899F328B0E12848, entity, offset); }
// entity rides on target at bone, offset and rotation (degrees); the twelfth argument is the attach flag
inline void     AttachEntityToEntity(Entity entity, Entity target, int32_t bone, Vector3 offset, Vector3 rotation, bool p9, bool p10, bool flag, bool p12, int32_t p13, bool p14, bool p15, bool p16) { CallNative<void>(0x6B9BBD38AB0796DF, entity, target, bone, offset, rotation, p9, p10, flag, p12, p13, p14, p15, p16); }
inline bool     EntityIsAttached(Entity entity)                         { return CallNative<bool>(0xFFC96ECB7FA404CA, entity); }

// Lantern prop sets on a vehicle
inline void     VehicleRemovePropSets(Entity vehicle)                   { CallNative<void>(0xE31C0CB1C3186D40, vehicle); }
inline void     VehicleAddPropSet(Entity vehicle, Hash propSet)         { CallNative<void>(0xC0F0417A90402742, vehicle, propSet); }

// Drawing on the screen: positions and sizes are screen fractions
inline void     ReserveMenuControl(int32_t pad, Hash control, bool p2)  { CallNative<void>(0x351220255D64C155, pad, control, p2); }
inline void     MenuFrameHudCall(int32_t p0)                            { CallNative<void>(0x5F4B6931816E599B, p0); }
inline void     DrawRect(float x, float y, float width, float height, int32_t r, int32_t g, int32_t b, int32_t a, bool p8, bool p9) { CallNative<void>(0x405224591DF02025, x, y, width, height, r, g, b, a, p8, p9); }
// a game string of the text, valid for this frame
inline GameText CreateVarString(int32_t flags, const char* kind, const char* text) { return CallNative<GameText>(0xFA925AC00EB830B9, flags, kind, text); }
inline void     SetTextScale(float p0, float scale)                     { CallNative<void>(0x4170B650590B3B00, p0, scale); }
inline void     SetTextColor(int32_t r, int32_t g, int32_t b, int32_t a) { CallNative<void>(0x50A41AD966910F03, r, g, b, a); }
inline void     SetTextCentre(bool centred)                             { CallNative<void>(0xBE5261939FBECB8C, centred); }
inline void     DrawText(GameText text, float x, float y)               { CallNative<void>(0xD79334A4BB99BAD1, text, x, y); }

// clang-format on
