// Every game native the plug-in calls: one typed wrapper per native, each
// line giving the native's hash, its name, its full parameter list and what
// the plug-in relies on it for. Feature code calls only these; a position is
// pushed as three float slots. A parameter whose meaning the game keeps to
// itself is named by its slot, pN. A native that no code calls is not
// declared, and each has its own row in a sim/natives_*.cpp file: a test
// holds this table against those rows.
#pragma once

#include "host/native_call.h"
#include "host/pass.h"

// clang-format off

// Entities, models and the player
inline bool     EntityExists(Entity entity)                             { return CallNative<bool>(0xD42BD6EB2E0F1677, entity); }  // the handle is live
// The clock, the player and name hashes as the game answers them: the
// plug-in reads them through GameTimerMs, LocalPlayer and NameHash of
// host/pass.h (the first two once per pass, each name's hash once).
namespace uncached {
inline Hash     NameHash(const char* text)                              { return CallNative<uint32_t>(0xFD340785ADF8CFB7, text); }  // 32-bit hash of a control, model, weapon or blip name
inline int32_t  GameTimerMs()                                           { return CallNative<int32_t>(0x4F67E8ECA7D3F667); }  // game time in milliseconds
inline Entity   LocalPlayer()                                           { return CallNative<uint32_t>(0x096275889B8E0EE0); }  // the player's character
}  // namespace uncached
inline Player   LocalPlayerIndex()                                      { return CallNative<uint32_t>(0x217E9DC48139933D); }  // the player index
inline Vector3  EntityPosition(Entity entity, bool alive, bool real)    { return CallNative<Vector3>(0xA86D5F069399F44D, entity, alive, real); }  // world position; real = the position the game uses for physics
inline float    EntityHeading(Entity entity)                            { return CallNative<float>(0xC230DD956E2F5507, entity); }  // heading in degrees
inline Hash     EntityModel(Entity entity)                              { return CallNative<uint32_t>(0xDA76A9F39210D365, entity); }  // model hash

// Messages
inline void     MessageSetText(const char* text)                        { CallNative<void>(0xFA233F8FE190514C, text); }  // first of the three calls of an on-screen message
inline void     MessageShow()                                           { CallNative<void>(0xE9990552DEC71600); }  // second: shows the text
inline void     MessageClear()                                          { CallNative<void>(0xDFF0D417277B41F8); }  // third

// Controls
inline bool     IsControlPressed(int32_t pad, Hash control)             { return CallNative<bool>(0xF3A21BCD95725A4A, pad, control); }  // the control is down this frame
inline bool     IsControlJustPressed(int32_t pad, Hash control)         { return CallNative<bool>(0x580417101DDB492F, pad, control); }  // the control went down this frame
inline bool     IsControlJustReleased(int32_t pad, Hash control)        { return CallNative<bool>(0x50F940259D3841E6, pad, control); }  // the control came up this frame
inline float    ControlValue(int32_t pad, Hash control)                 { return CallNative<float>(0xEC3C9B8D5327B563, pad, control); }  // analog value of the control, 0 to 1
inline void     DisableControlThisFrame(int32_t pad, Hash control, bool disable) { CallNative<void>(0xFE99B66D079CF6BC, pad, control, disable); }  // the game ignores the control this frame

// Seats and vehicles the player uses
inline bool     PedInAnyVehicle(Entity ped, bool atGetIn)               { return CallNative<bool>(0x997ABD671D25CA0B, ped, atGetIn); }  // the ped is in a vehicle (atGetIn: also while getting in)
inline bool     PedInVehicleAltTest(Entity ped)                         { return CallNative<bool>(0x826AA586EDB9FEF8, ped); }  // a second test by which the ped also counts as in a vehicle
inline bool     PedOutOfVehicleTestA(Entity ped, bool flag)             { return CallNative<bool>(0x67722AEB798E5FAB, ped, flag); }  // the ped counts as out of any vehicle
inline bool     PedOutOfVehicleTestB(Entity ped)                        { return CallNative<bool>(0x01FEE67DB37F59B2, ped); }  // a second test by which the ped counts as out
inline Entity   PedVehicleIn(Entity ped, bool lastVehicle)              { return CallNative<uint32_t>(0x9A9112A0FE9A4713, ped, lastVehicle); }  // the vehicle the ped is in (or was last in), 0 if none
inline Entity   PedVehicleUsing(Entity ped)                             { return CallNative<uint32_t>(0x6094AD011A2EA87D, ped); }  // the vehicle the ped is using, 0 if none
inline Entity   VehicleSeatPed(Entity vehicle, int32_t seat)            { return CallNative<uint32_t>(0xBB40DD2270B65366, vehicle, seat); }  // who sits in a seat (-1 = the driver seat), 0 if no one
inline bool     ModelClassTestA(Hash model)                             { return CallNative<bool>(0x772A1969F649E902, model); }  // the model is of a class that is no wagon
inline bool     ModelClassTestB(Hash model)                             { return CallNative<bool>(0xFC08C8F8C1EDF174, model); }  // the model is of a second class that is no wagon
inline bool     ModelClassTestC(Hash model)                             { return CallNative<bool>(0x799CFC7C5B743B15, model); }  // the model is of a third class that is no wagon
inline int32_t  ModelSeatCount(Hash model)                              { return CallNative<int32_t>(0x9A578736FF3A17C3, model); }  // number of seats of a vehicle model
inline void     PedEnterSeat(Entity ped, Entity vehicle, int32_t seat)  { CallNative<void>(0x9A7D091411C5F684, ped, vehicle, seat); }  // puts the ped into a seat of the vehicle

// Ground
inline void     RequestCollisionAt(Vector3 position)                    { CallNative<void>(0x0A3720F162A033C9, position); }  // loads the world around the point
inline bool     GroundZProbe(Vector3 position, float* height, bool water) { return CallNative<bool>(0x24FA4267BB8D2431, position, height, water); }  // ground height under the point into *height; false when none has loaded

// Claim tests
inline bool     ClaimTestPed(Entity ped, int32_t flag)                  { return CallNative<bool>(0x4859F1FC66A6278E, ped, flag); }  // a state of the player in which no wagon may be claimed
inline bool     ClaimTestPlayer(Player player)                          { return CallNative<bool>(0xABC532F9098BFD9D, player); }  // a state of the player index in which no wagon may be claimed
inline bool     ClaimTestGameA()                                        { return CallNative<bool>(0xB15CD1CF58771DE1); }  // a state of the game in which no wagon may be claimed
inline bool     ClaimTestGameB()                                        { return CallNative<bool>(0xF4D8BCD052E7EA1B); }  // a second state of the game in which no wagon may be claimed
inline bool     VehicleClaimTest(Entity vehicle)                        { return CallNative<bool>(0x78C3311A73135241, vehicle); }  // the vehicle may be claimed
inline bool     PlayerClaimTest(Player player)                          { return CallNative<bool>(0xAA67BCB0097F2FA3, player); }  // the player may claim

// Riding, horses and gear
inline bool     PedIsMounted(Entity ped)                                { return CallNative<bool>(0x460BC76A0E10655E, ped); }  // the ped rides a horse
inline Entity   PedMount(Entity ped)                                    { return CallNative<uint32_t>(0xE7E11B8DCBED1058, ped); }  // the horse the ped rides
inline Entity   PlayerSaddleHorse(Player player)                        { return CallNative<uint32_t>(0xB48050D326E9A2F3, player); }  // the player's saddle horse
inline void     PedApplyComponent(Entity ped, Hash component)           { CallNative<void>(0x1902C4CFCC5BE57C, ped, component); }  // puts a component (gear, outfit part) on the ped
inline void     PedRemoveComponent(Entity ped, Hash component, int32_t part) { CallNative<void>(0xD710A5007C2AC539, ped, component, part); }  // takes a component off the ped
inline void     PedRefreshAppearance(Entity ped, bool p1, bool p2, bool p3, bool p4, bool p5) { CallNative<void>(0xCC8CA3E88256E58F, ped, p1, p2, p3, p4, p5); }  // redraws the ped after a component change
inline void     PedResetVariation(Entity ped, int32_t p1, bool p2)      { CallNative<void>(0x77FF8D35EEC6BBC4, ped, p1, p2); }  // puts the ped back into its plain outfit
inline Hash     PedVariation(Entity ped)                                { return CallNative<uint32_t>(0x30569F348D126A5A, ped); }  // the ped's outfit hash
inline bool     PedIsCarrying(Entity ped)                               { return CallNative<bool>(0xA911EE21EDF69DAF, ped); }  // the ped carries an entity
inline void     PedCarryJumpCall(Entity ped, int32_t p1)                { CallNative<void>(0xDF1D85BCAF60D537, ped, p1); }  // lets the ped jump while carrying
inline void     PedHolsterCall(Entity ped, int32_t p1, int32_t p2, int32_t p3, int32_t p4) { CallNative<void>(0x94A3C1B804D291EC, ped, p1, p2, p3, p4); }  // puts the ped's weapon away
inline void     SetCurrentWeapon(Entity ped, Hash weapon, bool equipNow, int32_t slot, bool left, bool force) { CallNative<void>(0xADF692B254977C0C, ped, weapon, equipNow, slot, left, force); }  // the ped holds that weapon
inline void     PedSetFlags(Entity ped, int32_t flags)                  { CallNative<void>(0x26695EC767728D84, ped, flags); }  // sets the ped's protection flags
inline void     PedClearFlags(Entity ped, int32_t flags)                { CallNative<void>(0xD86D101FCFD00A4B, ped, flags); }  // clears the ped's protection flags
inline void     SetPlayerInvincible(Player player, bool on)             { CallNative<void>(0xFEBEEBC9CBDF4B12, player, on); }  // the player cannot be hurt

// Models
inline bool     ModelIsKnown(Hash model)                                { return CallNative<bool>(0xD6F3B6D7716CFF8E, model); }  // the game knows the model
inline bool     ModelIsValid(Hash model)                                { return CallNative<bool>(0x392C8D8E07B70EFC, model); }  // the model can be created
inline void     RequestModel(Hash model, bool p1)                       { CallNative<void>(0xFA28FE3A6246FC30, model, p1); }  // starts loading the model
inline bool     ModelIsLoaded(Hash model)                               { return CallNative<bool>(0x1283B8B89DD5D1B6, model); }  // the model has loaded
inline void     ReleaseModel(Hash model)                                { CallNative<void>(0x4AD96EF928BD4F9A, model); }  // the script no longer needs the model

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
inline void     VehicleIndexCallA(Entity vehicle, int32_t index, int32_t p2) { CallNative<void>(0x6A3C24B91FD0EA09, vehicle, index, p2); }
inline void     VehicleIndexCallB(Entity vehicle, int32_t index, int32_t p2) { CallNative<void>(0x081FB9D6422F804C, vehicle, index, p2); }
inline float    VehicleSpeed(Entity vehicle)                            { return CallNative<float>(0xFB6BA510A533DF81, vehicle); }
inline void     SetVehicleForwardSpeed(Entity vehicle, float speed)     { CallNative<void>(0xF9F92AF49F12F6E7, vehicle, speed); }
inline void     RepairVehicle(Entity vehicle)                           { CallNative<void>(0x79811282A9D1AE56, vehicle); }
inline bool     VehicleNeedsRepair(Entity vehicle)                      { return CallNative<bool>(0xDDBEA5506C848227, vehicle); }

// Entity placement and state
inline void     SetEntityInvincible(Entity entity, bool on)             { CallNative<void>(0xA5C38736C426FCB8, entity, on); }
inline void     SetEntityCoords(Entity entity, Vector3 position, bool xAxis, bool yAxis, bool zAxis, bool clearArea) { CallNative<void>(0x06843DA7060A026B, entity, position, xAxis, yAxis, zAxis, clearArea); }
inline void     SetEntityHeading(Entity entity, float heading)          { CallNative<void>(0xCF2B9C0645C4651B, entity, heading); }

// Blips
inline Entity   AddBlipForEntity(Hash blipType, Entity entity)          { return CallNative<uint32_t>(0x23F74C2FDA6E7C61, blipType, entity); }  // a new map blip that follows the entity
inline bool     BlipExists(Entity blip)                                 { return CallNative<bool>(0xCD82FA174080B3B1, blip); }  // the blip is live
inline void     SetBlipSprite(Entity blip, Hash sprite, bool p2)        { CallNative<void>(0x74F74D3207ED525C, blip, sprite, p2); }  // the blip's icon
inline void     SetBlipStyle(Entity blip, Hash style)                   { CallNative<void>(0xEDD964B7984AC291, blip, style); }  // the blip's style
inline void     BlipAddModifier(Entity blip, Hash modifier)             { CallNative<void>(0x662D364ABF16DE2F, blip, modifier); }  // adds a modifier, such as a colour, to the blip
inline void     BlipRemoveModifier(Entity blip, Hash modifier)          { CallNative<void>(0xB059D7BD3D78C16F, blip, modifier); }  // removes a modifier from the blip
inline void     SetBlipName(Entity blip, const char* name)              { CallNative<void>(0x9CB1A1623062F402, blip, name); }  // the blip's name on the map
inline void     SetBlipScale(Entity blip, float scale)                  { CallNative<void>(0xD38744167B2FA257, blip, scale); }  // the blip's size
inline Entity   EntityBlip(Entity entity)                               { return CallNative<uint32_t>(0x6D2C41A8BD6D6FD0, entity); }  // the blip the game keeps on the entity, or 0
inline void     BlipReleaseCall(Entity blip)                            { CallNative<void>(0x01B928CA2E198B01, blip); }  // called on a blip before it is removed
inline void     RemoveBlip(Entity* blip)                                { CallNative<void>(0xF2C3C9DA47AAA54A, blip); }  // removes the blip; then the handle is stored as 0

// Money and roads
inline int32_t  PlayerCashCents()                                       { return CallNative<int32_t>(0x0C02DABFA3B98176); }  // the player's cash in cents
inline void     RemoveCashCents(int32_t cents)                          { CallNative<void>(0x466BC8769CF26A7A, cents); }  // takes cash from the player
inline bool     NthRoadNode(Vector3 around, int32_t n, NativeVector* node, float* heading, int32_t* lanes, int32_t nodeType, float p8, int32_t p9) { return CallNative<bool>(0x591B40D4390DB54A, around, n, node, heading, lanes, nodeType, p8, p9); }  // the nth road node nearest to the point: its position, heading and lanes

// Hitching: harness slots, the state of the hidden horse, the player's death
inline int32_t  VehicleDraftSlotCount(Hash model)                       { return CallNative<int32_t>(0x5B1A26BB18E7D451, model); }  // harness slots of a model
inline void     PutPedInDraftSlot(Entity horse, Entity vehicle, int32_t slot) { CallNative<void>(0x316CDB5B6E8F4110, horse, vehicle, slot); }  // seats the horse in the slot
inline void     ReleaseDraftHorse(Entity vehicle, Entity horse)         { CallNative<void>(0xB36D3EC70963BE60, vehicle, horse); }  // the horse leaves the harness
inline void     ClearDraftSlot(Entity vehicle, int32_t slot)            { CallNative<void>(0x4402960666000E62, vehicle, slot); }  // the slot's horse is let go
inline bool     EntityIsAttachedTo(Entity entity, Entity target)        { return CallNative<bool>(0x154A3C529497053E, entity, target); }
inline void     DetachEntity(Entity entity, bool p1, bool collision)    { CallNative<void>(0x64CDE9D6BF8ECAD3, entity, p1, collision); }
inline void     FreezeEntity(Entity entity, bool frozen)                { CallNative<void>(0x7D9EFB7AD6B19754, entity, frozen); }
inline void     SetEntityCoordsB(Entity entity, Vector3 position, bool xAxis, bool yAxis, bool zAxis) { CallNative<void>(0x239A3351AC1DA385, entity, position, xAxis, yAxis, zAxis); }  // the companion claim's placing
inline void     EntityPlaceOnGround(Entity entity, bool p1)             { CallNative<void>(0x9587913B9E772D29, entity, p1); }
inline void     VehicleHalt(Entity vehicle, float distance, int32_t durationMs, bool p3) { CallNative<void>(0x260BE8F09E326A20, vehicle, distance, durationMs, p3); }  // brings the vehicle to a stop

// Hitching: harness frames, attachment, created peds, looks and outfits
inline Entity   PedLastMount(Entity ped)                                { return CallNative<uint32_t>(0x4C8B59171957BCF7, ped); }  // horse ridden now or last
inline Vector3  WorldToEntityOffset(Entity entity, Vector3 world)       { return CallNative<Vector3>(0x497C6B1A2C9AE69C, entity, world); }  // x < 0: left of the entity
inline void     SetPedCanBeDisturbed(Entity ped, bool can)              { CallNative<void>(0x63F58F7C80513AAD, ped, can); }
inline void     SetPedCanRagdoll(Entity ped, bool can)                  { CallNative<void>(0xB128377056A54E2A, ped, can); }
inline void     ReleaseEntityHandle(Entity* ped)                        { CallNative<void>(0xCC0EF140F99365C5, ped); }  // deletes the ped; the handle may be stored as 0
inline Hash     RequestPedOutfit(Hash model, Hash outfit)               { return CallNative<uint32_t>(0x13154A76CE0CF9AB, model, outfit); }  // request id, 0xFFFFFFFF when refused
inline bool     PedOutfitRequestValid(Hash request)                     { return CallNative<bool>(0xB25E57FC8E37114D, request); }
inline bool     PedOutfitRequestReady(Hash request)                     { return CallNative<bool>(0x610438375E5D1801, request); }
inline void     ApplyPedOutfitRequest(Hash request, Entity ped, bool p2, bool p3) { CallNative<void>(0x74F512E29CB717E2, request, ped, p2, p3); }  // the ped wears the outfit
inline void     ReleasePedOutfitRequest(Hash request)                   { CallNative<void>(0x4592B8B9B0EF5F48, request); }
inline void     ResetPedTasks(Entity ped, bool p1, bool p2)             { CallNative<void>(0xE1EF3C1216AFF2CD, ped, p1, p2); }  // the ped's tasks are dropped
inline void     ClearPedTasks(Entity ped, bool p1, bool p2)             { CallNative<void>(0xAAA34F8A7CB32098, ped, p1, p2); }
inline void     TaskWander(Entity ped, float radius, int32_t flags)     { CallNative<void>(0xBB9CE077274F6A1B, ped, radius, flags); }  // the ped roams around where it stands
inline void     SetPedKeepTask(Entity ped, bool keep)                   { CallNative<void>(0x971D38760FBC02EF, ped, keep); }
inline void     SetPedConfigFlag(Entity ped, int32_t flag, bool on)     { CallNative<void>(0x1913FE4CBF41C463, ped, flag, on); }
inline void     ReleasePedHandle(Entity* entity)                        { CallNative<void>(0x4971D2F8162B9674, entity); }  // any entity (a horse, a driver, a wagon) is the game's again; the handle may be stored as 0
// Objects, peds and attachments that features create on the wagon
inline void     DeleteEntity(Entity* entity)                            { CallNative<void>(0x4CD38C78BD19A497, entity); }  // then the handle is stored as 0
inline bool     PedIsDead(Entity ped)                                   { return CallNative<bool>(0x7D5B1F88E7504BBA, ped); }  // also true for a destroyed vehicle
inline void     SetEntityVisible(Entity entity, bool visible)           { CallNative<void>(0x1794B4FCC84D812F, entity, visible); }  // shows or hides the entity
inline void     SetEntityCollision(Entity entity, bool on, bool keepPhysics) { CallNative<void>(0xF66F820909453B8C, entity, on, keepPhysics); }  // the entity collides with the world
inline void     SetNoCollisionBetween(Entity a, Entity b, bool p2)      { CallNative<void>(0xE037BF068223C38D, a, b, p2); }  // a stops colliding with b
inline Entity   CreateObject(Hash model, Vector3 position, bool p4, bool p5, bool flag, bool p7, bool p8) { return CallNative<uint32_t>(0x509D5878EB39E842, model, position, p4, p5, flag, p7, p8); }  // a new object, or 0
inline Entity   CreatePed(Hash model, Vector3 position, float heading, bool p5, bool p6, bool p7, bool p8) { return CallNative<uint32_t>(0xD49F9B0955C367DE, model, position, heading, p5, p6, p7, p8); }  // a new ped, or 0
inline void     KeepEntity(Entity entity, bool keep, bool p2)           { CallNative<void>(0xDC19C288082E586E, entity, keep, p2); }  // the game does not remove the entity by itself
inline void     SetPedIgnoresEvents(Entity ped, bool ignore)            { CallNative<void>(0x9F8AA94D6D97DBF4, ped, ignore); }  // the ped ignores (true) or reacts to (false) world events
inline void     PedApplyDefaultLook(Entity ped, bool p1)                { CallNative<void>(0x283978A15512B2FE, ped, p1); }  // the ped's default look
inline void     SetEntityLodDistance(Entity entity, int32_t distance)   { CallNative<void>(0x5FB407F0A7C877BF, entity, distance); }  // distance up to which the entity is drawn in detail
inline int32_t  EntityBoneIndex(Entity entity, const char* bone)        { return CallNative<int32_t>(0xBACA8FE9C76C124E, entity, bone); }  // -1 when absent
inline Vector3  EntityOffsetToWorld(Entity entity, Vector3 offset)      { return CallNative<Vector3>(0x1899F328B0E12848, entity, offset); }  // world position of an offset in the entity's own frame
// entity rides on target at bone, offset and rotation (degrees); the twelfth argument is the attach flag
inline void     AttachEntityToEntity(Entity entity, Entity target, int32_t bone, Vector3 offset, Vector3 rotation, bool p9, bool p10, bool flag, bool p12, int32_t p13, bool p14, bool p15, bool p16) { CallNative<void>(0x6B9BBD38AB0796DF, entity, target, bone, offset, rotation, p9, p10, flag, p12, p13, p14, p15, p16); }
inline bool     EntityIsAttached(Entity entity)                         { return CallNative<bool>(0xFFC96ECB7FA404CA, entity); }  // the entity is attached to another

// Lantern prop sets on a vehicle
inline void     VehicleRemovePropSets(Entity vehicle)                   { CallNative<void>(0xE31C0CB1C3186D40, vehicle); }  // removes every prop set added to the vehicle
inline void     VehicleAddPropSet(Entity vehicle, Hash propSet)         { CallNative<void>(0xC0F0417A90402742, vehicle, propSet); }  // shows a prop set on the vehicle

// Drawing on the screen: positions and sizes are screen fractions
inline void     ReserveMenuControl(int32_t pad, Hash control, bool p2)  { CallNative<void>(0x351220255D64C155, pad, control, p2); }  // keeps a control for the menu this frame
inline void     MenuFrameHudCall(int32_t p0)                            { CallNative<void>(0x5F4B6931816E599B, p0); }  // called first in every frame that reads the menu controls
inline void     DrawRect(float x, float y, float width, float height, int32_t r, int32_t g, int32_t b, int32_t a, bool p8, bool p9) { CallNative<void>(0x405224591DF02025, x, y, width, height, r, g, b, a, p8, p9); }  // a filled rectangle for this frame
// a game string of the text, valid for this frame
inline GameText CreateVarString(int32_t flags, const char* kind, const char* text) { return CallNative<GameText>(0xFA925AC00EB830B9, flags, kind, text); }
inline void     SetTextScale(float p0, float scale)                     { CallNative<void>(0x4170B650590B3B00, p0, scale); }  // size of the next text drawn
inline void     SetTextColor(int32_t r, int32_t g, int32_t b, int32_t a) { CallNative<void>(0x50A41AD966910F03, r, g, b, a); }  // colour of the next text drawn
inline void     SetTextCentre(bool centred)                             { CallNative<void>(0xBE5261939FBECB8C, centred); }  // the next text is centred on its position
inline void     DrawText(GameText text, float x, float y)               { CallNative<void>(0xD79334A4BB99BAD1, text, x, y); }  // draws a game string for this frame

// Hired driver: peds, seats, tasks and the wagon's reserved driver
inline void     SetVehicleReservedDriver(Entity vehicle, Entity ped, int32_t p2) { CallNative<void>(0xC6B9BF123B9463B6, vehicle, ped, p2); }  // binds the vehicle to that driver (0 = none)
inline void     SetVehicleDriverFlag(Entity vehicle, bool on)           { CallNative<void>(0x0893DAFBFA67110E, vehicle, on); }  // on while an NPC driver holds the vehicle
inline bool     VehicleDriveLockOn(Entity vehicle)                      { return CallNative<bool>(0xC867FD144F2469D3, vehicle); }  // the drive lock state is set
inline void     SetVehicleDriveLock(Entity vehicle, int32_t state)      { CallNative<void>(0x96F78A6A075D55D9, vehicle, state); }  // 0 clears the drive lock
inline void     TaskEnterVehicle(Entity ped, Entity vehicle, int32_t timeoutMs, int32_t seat, float moveSpeed, int32_t flags, int32_t p6) { CallNative<void>(0xC20E50AA46D09CA8, ped, vehicle, timeoutMs, seat, moveSpeed, flags, p6); }  // walk to and enter the seat
inline bool     PedInVehicle(Entity ped, Entity vehicle, bool atGetIn)  { return CallNative<bool>(0xA3EE4A07279BB9DB, ped, vehicle, atGetIn); }  // the ped sits in that vehicle
inline void     PutPedInVehicle(Entity ped, Entity vehicle, int32_t seat) { CallNative<void>(0xF75B0D629E1C063D, ped, vehicle, seat); }  // seats the ped at once
inline void     OpenTaskSequence(int32_t* sequence)                     { CallNative<void>(0xE8854A4326B9E12B, sequence); }  // tasks given to ped 0 are appended
inline void     TaskLeaveVehicle(Entity ped, Entity vehicle, int32_t flags, int32_t p3) { CallNative<void>(0xD3DBCE61A490BE02, ped, vehicle, flags, p3); }  // the ped gets out
inline void     TaskFleeFromPoint(Entity ped, Vector3 point, float safeDistance, int32_t timeMs, int32_t p6, float p7) { CallNative<void>(0x94587F17E9C365D5, ped, point, safeDistance, timeMs, p6, p7); }  // moves away until that far
inline void     CloseTaskSequence(int32_t sequence)                     { CallNative<void>(0x39E72BC99E6360CB, sequence); }  // ends the appending
inline void     PerformTaskSequence(Entity ped, int32_t sequence)       { CallNative<void>(0x5ABA3986D90D8A3B, ped, sequence); }  // the ped runs the sequence
inline void     ClearTaskSequence(int32_t* sequence)                    { CallNative<void>(0x3841422E9C488D8C, sequence); }  // frees the sequence
inline bool     SafePedPosition(Vector3 around, bool onGround, NativeVector* position, int32_t flags) { return CallNative<bool>(0xB61C8E878A4199CA, around, onGround, position, flags); }  // a safe standing place near the point
inline float    HeadingFromVector(float dx, float dy)                   { return CallNative<float>(0x38D5202FF9271C62, dx, dy); }  // heading of the direction, degrees

// Waypoint drive
inline bool     WaypointActive()                                        { return CallNative<bool>(0x202B1BBFC6AB5EE4); }  // the player has a map waypoint
inline Vector3  WaypointPosition()                                      { return CallNative<Vector3>(0x29B30D07C3F7873B); }  // the waypoint
inline void     TaskDriveToPoint(Entity ped, Entity vehicle, Vector3 point, float speed, int32_t p6, Hash p7, int32_t drivingStyle, float stopRange, float p10) { CallNative<void>(0xE2A2AA2F659D77A7, ped, vehicle, point, speed, p6, p7, drivingStyle, stopRange, p10); }  // the ped drives the vehicle there
inline bool     ClosestRoadNode(Vector3 around, NativeVector* node, float* heading, int32_t nodeType, float p6, float p7) { return CallNative<bool>(0x23CFFD4CCB243354, around, node, heading, nodeType, p6, p7); }  // the nearest road node and its heading
inline bool     ClosestRoad(Vector3 around, float p3, int32_t p4, NativeVector* endA, NativeVector* endB, NativeBuffer* p7, NativeBuffer* p8, NativeBuffer* p9, bool p10) { return CallNative<bool>(0x132F52BBA570FE92, around, p3, p4, endA, endB, p7, p8, p9, p10); }  // the two ends of the nearest road

// Cargo: carried items, nearby peds and the game's stow tests
inline Entity   PedCarriedEntity(Entity ped)                            { return CallNative<uint32_t>(0xD806CD2A4F2C2996, ped); }  // the entity the ped carries, 0 when none
inline int32_t  PedNearbyPeds(Entity ped, NativeHandleList* list, int32_t ignoredType, int32_t p3) { return CallNative<int32_t>(0x23F8F5FC7E8C4A6B, ped, list, ignoredType, p3); }  // fills the list in the game's order; the number filled
inline bool     PedIsDeadOrDying(Entity ped, bool p1)                   { return CallNative<bool>(0x3317DEDB88C95038, ped, p1); }
inline bool     StowTestB(Entity ped)                                   { return CallNative<bool>(0xB980061DA992779D, ped); }  // true for an item that can be stowed
inline int32_t  StowKindValue(Entity ped)                               { return CallNative<int32_t>(0xEC9A1261BF0CE510, ped); }  // 1 for an item that can be stowed
inline bool     StowTestC(Entity ped)                                   { return CallNative<bool>(0xEE6AD63ABF59C0B7, ped); }  // false for an item that can be stowed
inline bool     CargoFlagTest(Entity entity)                            { return CallNative<bool>(0x3AA24CCC0D451379, entity); }  // the flag a stowed item keeps
inline bool     ItemHasLinked(Entity entity)                            { return CallNative<bool>(0xCF8176912DDA4EA5, entity); }  // the item has a linked entity
inline Entity   ItemLinkedEntity(Entity entity)                         { return CallNative<uint32_t>(0x0F16D042BD640EA3, entity); }
inline void     LinkedEntityCall(Entity entity, float p1, int32_t p2)   { CallNative<void>(0x42AC6401ABB8C7E5, entity, p1, p2); }  // made on a linked entity whose item is put on the wagon

// Rotation, water and the controls the script has disabled
inline Vector3  EntityRotation(Entity entity, int32_t order)            { return CallNative<Vector3>(0xE09CAF86C32CB48F, entity, order); }  // (pitch, roll, yaw) in degrees
inline void     SetEntityRotation(Entity entity, float pitch, float roll, float yaw, int32_t order, bool p5) { CallNative<void>(0x9CC8314DFEDE441E, entity, pitch, roll, yaw, order, p5); }
inline bool     EntityIsInWater(Entity entity)                          { return CallNative<bool>(0xDDE5C125AC446723, entity); }
inline bool     DisabledControlPressed(int32_t pad, Hash control)       { return CallNative<bool>(0xE2587F8CBBD87B1D, pad, control); }  // read also while disabled this frame
inline bool     DisabledControlJustPressed(int32_t pad, Hash control)   { return CallNative<bool>(0x91AEF906BCA88877, pad, control); }  // read also while disabled this frame

// Wagon thieves: the in-game clock, chance, arming the thief, camp props and wrecks, camp peds in combat
inline int32_t  ClockHours()                                            { return CallNative<int32_t>(0xC82CF208C2B19199); }  // hour of the in-game clock, 0..23
inline int32_t  RandomInt(int32_t low, int32_t high)                    { return CallNative<int32_t>(0xD53343AA4FB7DD28, low, high); }  // low <= n < high
inline float    RandomFloat(float low, float high)                      { return CallNative<float>(0xE29F927A961F8AAA, low, high); }  // a float in the range
// puts a weapon with ammo in the ped's inventory (hand, holster, attach point, copies, p7, p8, add reason, unlocks, degradation, p12)
inline void     GiveWeaponToPed(Entity ped, Hash weapon, int32_t ammo, bool forceInHand, bool forceInHolster, int32_t attachPoint, bool allowMultipleCopies, float p7, float p8, Hash addReason, bool ignoreUnlocks, float permanentDegradation, bool p12) { CallNative<void>(0x5E3BDDBCB83F3D84, ped, weapon, ammo, forceInHand, forceInHolster, attachPoint, allowMultipleCopies, p7, p8, addReason, ignoreUnlocks, permanentDegradation, p12); }
inline bool     VehicleIsDriveable(Entity vehicle, bool p1, bool p2)    { return CallNative<bool>(0xB86D29B10F627379, vehicle, p1, p2); }  // the vehicle can be driven
inline void     SetVehicleDestroyed(Entity vehicle, bool destroyed)     { CallNative<void>(0xD4F5EFB55769D272, vehicle, destroyed); }  // 0 then 1 leaves the vehicle wrecked
inline void     ObjectPlaceOnGround(Entity object, bool p1)             { CallNative<void>(0x58A850EAEE20FAA3, object, p1); }  // the object rests on the ground
inline void     DeleteObject(Entity* object)                            { CallNative<void>(0x931914268722C263, object); }  // then the handle is stored as 0
inline bool     HasClearLineOfSight(Entity ped, Entity target, int32_t p2, int32_t p3) { return CallNative<bool>(0x7F9B9791D4CB71F6, ped, target, p2, p3); }  // the ped sees the target
inline bool     PlayerIsAiming(Player player)                           { return CallNative<bool>(0x936F967D4BE1CE9D, player); }  // the player aims a weapon
inline void     SetPedCombatMovement(Entity ped, int32_t movement)      { CallNative<void>(0x4D9CA1009AFBD057, ped, movement); }  // how the ped moves in a fight
inline void     SetPedCombatRange(Entity ped, int32_t range)            { CallNative<void>(0x3C606747B23E497B, ped, range); }  // how close the ped fights
inline void     TaskCombatPed(Entity ped, Entity target, int32_t p2, int32_t p3) { CallNative<void>(0xF166E48407BAC484, ped, target, p2, p3); }  // the ped attacks the target

// clang-format on
