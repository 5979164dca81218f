// Every game native the plug-in calls: one typed wrapper per native, each
// line giving the native's hash, its name, its full parameter list and, in
// its comment, the name the community database of the game's natives gives
// it, then what the plug-in relies on it for. Feature code calls only these;
// a position is pushed as three float slots. A parameter whose meaning the
// game keeps to itself is named by its slot, pN. A native that no code calls
// is not declared, and each has its own row in a sim/natives_*.cpp file: a
// test holds this table against those rows and against the database
// (tests/data/natives-db.tsv): an address exactly where the game reads one.
#pragma once

#include "host/native_call.h"
#include "host/pass.h"

// clang-format off

// Entities, models and the player
inline bool     EntityExists(Entity entity)                             { return CallQuery<bool>(0xD42BD6EB2E0F1677, entity); }  // DOES_ENTITY_EXIST: the handle is live
// The clock, the player and name hashes as the game answers them: the
// plug-in reads them through GameTimerMs, LocalPlayer and NameHash of
// host/pass.h (the first two once per pass, each name's hash once).
namespace uncached {
inline Hash     NameHash(const char* text)                              { return CallQuery<uint32_t>(0xFD340785ADF8CFB7, text); }  // GET_HASH_KEY: 32-bit hash of a control, model, weapon or blip name
inline int32_t  GameTimerMs()                                           { return CallQuery<int32_t>(0x4F67E8ECA7D3F667); }  // GET_GAME_TIMER: game time in milliseconds
inline Entity   LocalPlayer()                                           { return CallQuery<uint32_t>(0x096275889B8E0EE0); }  // PLAYER_PED_ID: the player's character
}  // namespace uncached
inline Player   LocalPlayerIndex()                                      { return CallQuery<uint32_t>(0x217E9DC48139933D); }  // PLAYER_ID: the player index
inline Vector3  EntityPosition(Entity entity, bool alive, bool real)    { return CallQuery<Vector3>(0xA86D5F069399F44D, entity, alive, real); }  // GET_ENTITY_COORDS: world position; real = the position the game uses for physics
inline float    EntityHeading(Entity entity)                            { return CallQuery<float>(0xC230DD956E2F5507, entity); }  // GET_ENTITY_HEADING: heading in degrees
inline Hash     EntityModel(Entity entity)                              { return CallQuery<uint32_t>(0xDA76A9F39210D365, entity); }  // GET_ENTITY_MODEL: model hash

// Messages
inline void     MessageSetText(const char* text)                        { CallQuery<void>(0xFA233F8FE190514C, text); }  // _UILOG_SET_CACHED_OBJECTIVE: first of the three calls of an on-screen message
inline void     MessageShow()                                           { CallQuery<void>(0xE9990552DEC71600); }  // _UILOG_PRINT_CACHED_OBJECTIVE: second: shows the text
inline void     MessageClear()                                          { CallQuery<void>(0xDFF0D417277B41F8); }  // _UILOG_CLEAR_CACHED_OBJECTIVE: third

// Controls
inline bool     IsControlPressed(int32_t pad, Hash control)             { return CallQuery<bool>(0xF3A21BCD95725A4A, pad, control); }  // IS_CONTROL_PRESSED: the control is down this frame
inline bool     IsControlJustPressed(int32_t pad, Hash control)         { return CallQuery<bool>(0x580417101DDB492F, pad, control); }  // IS_CONTROL_JUST_PRESSED: the control went down this frame
inline bool     IsControlJustReleased(int32_t pad, Hash control)        { return CallQuery<bool>(0x50F940259D3841E6, pad, control); }  // IS_CONTROL_JUST_RELEASED: the control came up this frame
inline float    ControlValue(int32_t pad, Hash control)                 { return CallQuery<float>(0xEC3C9B8D5327B563, pad, control); }  // GET_CONTROL_NORMAL: analog value of the control, 0 to 1
inline void     DisableControlThisFrame(int32_t pad, Hash control, bool related) { CallQuery<void>(0xFE99B66D079CF6BC, pad, control, related); }  // DISABLE_CONTROL_ACTION: the game ignores the control this frame (related: and the controls related to it)

// Seats and vehicles the player uses
inline bool     PedInAnyVehicle(Entity ped, bool atGetIn)               { return CallQuery<bool>(0x997ABD671D25CA0B, ped, atGetIn); }  // IS_PED_IN_ANY_VEHICLE: the ped is in a vehicle (atGetIn: also while getting in)
inline bool     PedInVehicleAltTest(Entity ped)                         { return CallQuery<bool>(0x826AA586EDB9FEF8, ped); }  // IS_PED_SITTING_IN_ANY_VEHICLE: the ped sits in a vehicle
inline bool     PedOutOfVehicleTestA(Entity ped, bool flag)             { return CallQuery<bool>(0x67722AEB798E5FAB, ped, flag); }  // IS_PED_ON_VEHICLE: the ped stands on top of a vehicle
inline bool     PedOutOfVehicleTestB(Entity ped)                        { return CallQuery<bool>(0x01FEE67DB37F59B2, ped); }  // IS_PED_ON_FOOT: the ped is on foot
inline Entity   PedVehicleIn(Entity ped, bool lastVehicle)              { return CallQuery<uint32_t>(0x9A9112A0FE9A4713, ped, lastVehicle); }  // GET_VEHICLE_PED_IS_IN: the vehicle the ped is in (or was last in), 0 if none
inline Entity   PedVehicleUsing(Entity ped)                             { return CallQuery<uint32_t>(0x6094AD011A2EA87D, ped); }  // GET_VEHICLE_PED_IS_USING: the vehicle the ped is using, 0 if none
inline Entity   VehicleSeatPed(Entity vehicle, int32_t seat)            { return CallQuery<uint32_t>(0xBB40DD2270B65366, vehicle, seat); }  // GET_PED_IN_VEHICLE_SEAT: who sits in a seat (-1 = the driver seat), 0 if no one
inline bool     ModelClassTestA(Hash model)                             { return CallQuery<bool>(0x772A1969F649E902, model); }  // _IS_THIS_MODEL_A_HORSE: the model is of a class that is no wagon
inline bool     ModelClassTestB(Hash model)                             { return CallQuery<bool>(0xFC08C8F8C1EDF174, model); }  // IS_THIS_MODEL_A_TRAIN: the model is of a second class that is no wagon
inline bool     ModelClassTestC(Hash model)                             { return CallQuery<bool>(0x799CFC7C5B743B15, model); }  // IS_THIS_MODEL_A_BOAT: the model is of a third class that is no wagon
inline int32_t  ModelSeatCount(Hash model)                              { return CallQuery<int32_t>(0x9A578736FF3A17C3, model); }  // GET_VEHICLE_MODEL_NUMBER_OF_SEATS: number of seats of a vehicle model
inline void     PedEnterSeat(Entity ped, Entity vehicle, int32_t seat)  { CallNative<void>(0x9A7D091411C5F684, ped, vehicle, seat); }  // TASK_WARP_PED_INTO_VEHICLE: puts the ped into a seat of the vehicle

// Ground
inline void     RequestCollisionAt(Vector3 position)                    { CallNative<void>(0x0A3720F162A033C9, position); }  // REQUEST_COLLISION_AT_COORD: loads the world around the point
inline bool     GroundZProbe(Vector3 position, float* height, bool water) { return CallQuery<bool>(0x24FA4267BB8D2431, position, height, water); }  // GET_GROUND_Z_FOR_3D_COORD: ground height under the point into *height; false when none has loaded

// Claim tests
inline bool     ClaimTestPed(Entity ped, int32_t flag)                  { return CallQuery<bool>(0x4859F1FC66A6278E, ped, flag); }  // IS_PED_IN_COMBAT: a state of the player in which no wagon may be claimed
inline bool     ClaimTestPlayer(Player player)                          { return CallQuery<bool>(0xABC532F9098BFD9D, player); }  // GET_PLAYER_WANTED_LEVEL: a state of the player index in which no wagon may be claimed
inline bool     ClaimTestGameA()                                        { return CallQuery<bool>(0xB15CD1CF58771DE1); }  // GET_MISSION_FLAG: a state of the game in which no wagon may be claimed
inline bool     ClaimTestGameB()                                        { return CallQuery<bool>(0xF4D8BCD052E7EA1B); }  // IS_MINIGAME_IN_PROGRESS: a second state of the game in which no wagon may be claimed
inline bool     VehicleClaimTest(Entity vehicle)                        { return CallQuery<bool>(0x78C3311A73135241, vehicle); }  // IS_VEHICLE_STOPPED: the vehicle may be claimed
inline bool     PlayerClaimTest(Player player)                          { return CallQuery<bool>(0xAA67BCB0097F2FA3, player); }  // IS_PLAYER_READY_FOR_CUTSCENE: the player may claim

// Riding, horses and gear
inline bool     PedIsMounted(Entity ped)                                { return CallQuery<bool>(0x460BC76A0E10655E, ped); }  // IS_PED_ON_MOUNT: the ped rides a horse
inline Entity   PedMount(Entity ped)                                    { return CallQuery<uint32_t>(0xE7E11B8DCBED1058, ped); }  // GET_MOUNT: the horse the ped rides
inline Entity   PlayerSaddleHorse(Player player)                        { return CallQuery<uint32_t>(0xB48050D326E9A2F3, player); }  // _GET_SADDLE_HORSE_FOR_PLAYER: the player's saddle horse
inline void     PedApplyComponent(Entity ped, Hash component)           { CallNative<void>(0x1902C4CFCC5BE57C, ped, component); }  // _EQUIP_META_PED_OUTFIT: puts a component (gear, outfit part) on the ped
inline void     PedRemoveComponent(Entity ped, Hash component, int32_t part) { CallNative<void>(0xD710A5007C2AC539, ped, component, part); }  // REMOVE_TAG_FROM_META_PED: takes a component off the ped
inline void     PedRefreshAppearance(Entity ped, bool p1, bool p2, bool p3, bool p4, bool p5) { CallNative<void>(0xCC8CA3E88256E58F, ped, p1, p2, p3, p4, p5); }  // _UPDATE_PED_VARIATION: redraws the ped after a component change
inline void     PedResetVariation(Entity ped, int32_t p1, bool p2)      { CallNative<void>(0x77FF8D35EEC6BBC4, ped, p1, p2); }  // _EQUIP_META_PED_OUTFIT_PRESET: puts the ped back into its plain outfit
inline Hash     PedVariation(Entity ped)                                { return CallQuery<uint32_t>(0x30569F348D126A5A, ped); }  // _GET_PED_META_OUTFIT_HASH: the ped's outfit hash
inline bool     PedIsCarrying(Entity ped)                               { return CallQuery<bool>(0xA911EE21EDF69DAF, ped); }  // IS_PED_CARRYING_SOMETHING: the ped carries an entity
inline void     PedCarryJumpCall(Entity ped, float heading)            { CallNative<void>(0xDF1D85BCAF60D537, ped, heading); }  // _TASK_CLIMB_2: the ped climbs (made when the player jumps while carrying)
inline void     PedHolsterCall(Entity ped, int32_t p1, int32_t p2, int32_t p3, int32_t p4) { CallNative<void>(0x94A3C1B804D291EC, ped, p1, p2, p3, p4); }  // _HOLSTER_PED_WEAPONS: puts the ped's weapon away
inline void     SetCurrentWeapon(Entity ped, Hash weapon, bool equipNow, int32_t slot, bool left, bool force) { CallNative<void>(0xADF692B254977C0C, ped, weapon, equipNow, slot, left, force); }  // SET_CURRENT_PED_WEAPON: the ped holds that weapon
inline void     PedSetFlags(Entity ped, int32_t flags)                  { CallNative<void>(0x26695EC767728D84, ped, flags); }  // SET_RAGDOLL_BLOCKING_FLAGS: sets the ped's protection flags
inline void     PedClearFlags(Entity ped, int32_t flags)                { CallNative<void>(0xD86D101FCFD00A4B, ped, flags); }  // CLEAR_RAGDOLL_BLOCKING_FLAGS: clears the ped's protection flags
inline void     SetPlayerInvincible(Player player, bool on)             { CallNative<void>(0xFEBEEBC9CBDF4B12, player, on); }  // SET_PLAYER_INVINCIBLE: the player cannot be hurt

// Models
inline bool     ModelIsKnown(Hash model)                                { return CallQuery<bool>(0xD6F3B6D7716CFF8E, model); }  // IS_MODEL_IN_CDIMAGE: the game knows the model
inline bool     ModelIsValid(Hash model)                                { return CallQuery<bool>(0x392C8D8E07B70EFC, model); }  // IS_MODEL_VALID: the model can be created
inline void     RequestModel(Hash model, bool p1)                       { CallNative<void>(0xFA28FE3A6246FC30, model, p1); }  // REQUEST_MODEL: starts loading the model
inline bool     ModelIsLoaded(Hash model)                               { return CallQuery<bool>(0x1283B8B89DD5D1B6, model); }  // HAS_MODEL_LOADED: the model has loaded
inline void     ReleaseModel(Hash model)                                { CallNative<void>(0x4AD96EF928BD4F9A, model); }  // SET_MODEL_AS_NO_LONGER_NEEDED: the script no longer needs the model

// Vehicles
inline Entity   CreateVehicle(Hash model, Vector3 position, float heading, bool p5, bool p6, bool p7, bool p8) { return CallNative<uint32_t>(0xAF35D0D2583051B0, model, position, heading, p5, p6, p7, p8); }  // CREATE_VEHICLE
inline void     VehiclePlaceOnGround(Entity vehicle, bool p1)           { CallNative<void>(0x7263332501E07F52, vehicle, p1); }  // SET_VEHICLE_ON_GROUND_PROPERLY
inline void     VehicleKeepFlag(Entity vehicle, bool keep)              { CallNative<void>(0xAB315515C9F8803D, vehicle, keep); }  // SET_VEHICLE_STRONG: the vehicle takes less damage
inline int32_t  VehicleTint(Entity vehicle)                             { return CallQuery<int32_t>(0xA44D65E6C624526F, vehicle); }  // _GET_VEHICLE_TINT
inline int32_t  VehicleLivery(Entity vehicle)                           { return CallQuery<int32_t>(0xBB765B8FD49A796C, vehicle); }  // _GET_VEHICLE_LIVERY
inline void     SetVehicleTint(Entity vehicle, int32_t tint)            { CallNative<void>(0x8268B098F6FCA4E2, vehicle, tint); }  // _SET_VEHICLE_TINT
inline void     SetVehicleLivery(Entity vehicle, int32_t livery)        { CallNative<void>(0xF89D82A0582E46ED, vehicle, livery); }  // _SET_VEHICLE_LIVERY
inline bool     VehicleExtraExists(Entity vehicle, int32_t extra)       { return CallQuery<bool>(0xAF5E7E9A7620FFB5, vehicle, extra); }  // DOES_EXTRA_EXIST
inline bool     VehicleExtraOn(Entity vehicle, int32_t extra)           { return CallQuery<bool>(0xFA9A55D9C4351625, vehicle, extra); }  // IS_VEHICLE_EXTRA_TURNED_ON
inline void     SetVehicleExtraOff(Entity vehicle, int32_t extra, bool off) { CallNative<void>(0xBB6F89150BC9D16B, vehicle, extra, off); }  // SET_VEHICLE_EXTRA
inline Entity   VehicleDraftHorse(Entity vehicle, int32_t slot)         { return CallQuery<uint32_t>(0xA8BA0BAE0173457B, vehicle, slot); }  // _GET_PED_IN_DRAFT_HARNESS
inline void     VehicleRelease(Entity vehicle)                          { CallNative<void>(0x7C06330BFDDA182E, vehicle); }  // STOP_BRINGING_VEHICLE_TO_HALT
inline void     VehicleIndexCallA(Entity vehicle, int32_t index, int32_t p2) { CallNative<void>(0x6A3C24B91FD0EA09, vehicle, index, p2); }  // SET_VEHICLE_DOOR_SHUT
inline void     VehicleIndexCallB(Entity vehicle, int32_t index, int32_t p2) { CallNative<void>(0x081FB9D6422F804C, vehicle, index, p2); }  // SET_DOOR_ALLOWED_TO_BE_BROKEN_OFF
inline float    VehicleSpeed(Entity vehicle)                            { return CallQuery<float>(0xFB6BA510A533DF81, vehicle); }  // GET_ENTITY_SPEED
inline void     SetVehicleForwardSpeed(Entity vehicle, float speed)     { CallNative<void>(0xF9F92AF49F12F6E7, vehicle, speed); }  // SET_VEHICLE_FORWARD_SPEED
inline void     RepairVehicle(Entity vehicle)                           { CallNative<void>(0x79811282A9D1AE56, vehicle); }  // SET_VEHICLE_FIXED
inline bool     VehicleNeedsRepair(Entity vehicle)                      { return CallQuery<bool>(0xDDBEA5506C848227, vehicle); }  // IS_VEHICLE_WRECKED: only a wreck, not lesser damage

// Entity placement and state
inline void     SetEntityInvincible(Entity entity, bool on)             { CallNative<void>(0xA5C38736C426FCB8, entity, on); }  // SET_ENTITY_INVINCIBLE
inline void     SetEntityCoords(Entity entity, Vector3 position, bool xAxis, bool yAxis, bool zAxis, bool clearArea) { CallNative<void>(0x06843DA7060A026B, entity, position, xAxis, yAxis, zAxis, clearArea); }  // SET_ENTITY_COORDS
inline void     SetEntityHeading(Entity entity, float heading)          { CallNative<void>(0xCF2B9C0645C4651B, entity, heading); }  // SET_ENTITY_HEADING

// Blips
inline Entity   AddBlipForEntity(Hash blipType, Entity entity)          { return CallQuery<uint32_t>(0x23F74C2FDA6E7C61, blipType, entity); }  // BLIP_ADD_FOR_ENTITY: a new map blip that follows the entity
inline bool     BlipExists(Entity blip)                                 { return CallQuery<bool>(0xCD82FA174080B3B1, blip); }  // DOES_BLIP_EXIST: the blip is live
inline void     SetBlipSprite(Entity blip, Hash sprite, bool p2)        { CallQuery<void>(0x74F74D3207ED525C, blip, sprite, p2); }  // SET_BLIP_SPRITE: the blip's icon
inline void     SetBlipStyle(Entity blip, Hash style)                   { CallQuery<void>(0xEDD964B7984AC291, blip, style); }  // _BLIP_SET_STYLE: the blip's style
inline void     BlipAddModifier(Entity blip, Hash modifier)             { CallQuery<void>(0x662D364ABF16DE2F, blip, modifier); }  // BLIP_ADD_MODIFIER: adds a modifier, such as a colour, to the blip
inline void     BlipRemoveModifier(Entity blip, Hash modifier)          { CallQuery<void>(0xB059D7BD3D78C16F, blip, modifier); }  // BLIP_REMOVE_MODIFIER: removes a modifier from the blip
inline void     SetBlipName(Entity blip, const char* name)              { CallQuery<void>(0x9CB1A1623062F402, blip, name); }  // _SET_BLIP_NAME: the blip's name on the map
inline void     SetBlipScale(Entity blip, float scale)                  { CallQuery<void>(0xD38744167B2FA257, blip, scale); }  // SET_BLIP_SCALE: the blip's size
inline Entity   EntityBlip(Entity entity)                               { return CallQuery<uint32_t>(0x6D2C41A8BD6D6FD0, entity); }  // GET_BLIP_FROM_ENTITY: the blip the game keeps on the entity, or 0
inline void     BlipReleaseCall(Entity blip)                            { CallQuery<void>(0x01B928CA2E198B01, blip); }  // _CLEAR_BLIP: called on a blip before it is removed
inline void     RemoveBlip(Entity* blip)                                { CallQuery<void>(0xF2C3C9DA47AAA54A, blip); }  // REMOVE_BLIP: removes the blip once BlipReleaseCall cleared it (ClearAndRemoveBlip); then the handle is stored as 0

// Money and roads
inline int32_t  PlayerCashCents()                                       { return CallQuery<int32_t>(0x0C02DABFA3B98176); }  // _MONEY_GET_CASH_BALANCE: the player's cash in cents
inline void     RemoveCashCents(int32_t cents)                          { CallNative<void>(0x466BC8769CF26A7A, cents); }  // _MONEY_DECREMENT_CASH_BALANCE: takes cash from the player
inline bool     NthRoadNode(Vector3 around, int32_t n, NativeVector* node, float* heading, NativeBuffer* p6, int32_t nodeType, float p8, float p9) { return CallQuery<bool>(0x591B40D4390DB54A, around, n, node, heading, p6, nodeType, p8, p9); }  // GET_NTH_CLOSEST_VEHICLE_NODE_WITH_HEADING: the nth road node nearest to the point: its position and heading

// Hitching: harness slots, the state of the hidden horse, the player's death
inline int32_t  VehicleDraftSlotCount(Hash model)                       { return CallQuery<int32_t>(0x5B1A26BB18E7D451, model); }  // _GET_NUM_DRAFT_VEHICLE_HARNESS_PED: harness slots of a model
inline void     PutPedInDraftSlot(Entity horse, Entity vehicle, int32_t slot) { CallNative<void>(0x316CDB5B6E8F4110, horse, vehicle, slot); }  // _ATTACH_DRAFT_VEHICLE_HARNESS_PED: seats the horse in the slot
inline void     ReleaseDraftHorse(Entity vehicle, Entity horse)         { CallNative<void>(0xB36D3EC70963BE60, vehicle, horse); }  // _DETACH_DRAFT_VEHICLE_HARNESS_PED: the horse leaves the harness
inline void     ClearDraftSlot(Entity vehicle, int32_t slot)            { CallNative<void>(0x4402960666000E62, vehicle, slot); }  // _DETACH_DRAFT_VEHICLE_HARNESS_FROM_INDEX: the slot's horse is let go
inline bool     EntityIsAttachedTo(Entity entity, Entity target)        { return CallQuery<bool>(0x154A3C529497053E, entity, target); }  // IS_ENTITY_ATTACHED_TO_ENTITY
inline void     DetachEntity(Entity entity, bool p1, bool collision)    { CallNative<void>(0x64CDE9D6BF8ECAD3, entity, p1, collision); }  // DETACH_ENTITY
inline void     FreezeEntity(Entity entity, bool frozen)                { CallNative<void>(0x7D9EFB7AD6B19754, entity, frozen); }  // FREEZE_ENTITY_POSITION
inline void     SetEntityCoordsB(Entity entity, Vector3 position, bool xAxis, bool yAxis, bool zAxis) { CallNative<void>(0x239A3351AC1DA385, entity, position, xAxis, yAxis, zAxis); }  // SET_ENTITY_COORDS_NO_OFFSET: the companion claim's placing
inline void     EntityPlaceOnGround(Entity entity, bool p1)             { CallNative<void>(0x9587913B9E772D29, entity, p1); }  // PLACE_ENTITY_ON_GROUND_PROPERLY
inline void     VehicleHalt(Entity vehicle, float distance, int32_t durationMs, bool p3) { CallNative<void>(0x260BE8F09E326A20, vehicle, distance, durationMs, p3); }  // BRING_VEHICLE_TO_HALT: brings the vehicle to a stop

// Hitching: harness frames, attachment, created peds, looks and outfits
inline Entity   PedLastMount(Entity ped)                                { return CallQuery<uint32_t>(0x4C8B59171957BCF7, ped); }  // _GET_LAST_MOUNT: horse ridden now or last
inline Vector3  WorldToEntityOffset(Entity entity, Vector3 world)       { return CallQuery<Vector3>(0x497C6B1A2C9AE69C, entity, world); }  // GET_OFFSET_FROM_ENTITY_GIVEN_WORLD_COORDS: x < 0: left of the entity
inline void     SetPedCanBeDisturbed(Entity ped, bool can)              { CallNative<void>(0x63F58F7C80513AAD, ped, can); }  // SET_PED_CAN_BE_TARGETTED
inline void     SetPedCanRagdoll(Entity ped, bool can)                  { CallNative<void>(0xB128377056A54E2A, ped, can); }  // SET_PED_CAN_RAGDOLL
inline void     ReleaseEntityHandle(Entity* ped)                        { CallNative<void>(0xCC0EF140F99365C5, ped); }  // DELETE_PED: deletes the ped; the handle may be stored as 0
inline Hash     RequestPedOutfit(Hash model, Hash outfit)               { return CallNative<uint32_t>(0x13154A76CE0CF9AB, model, outfit); }  // _REQUEST_META_PED_OUTFIT: request id, 0xFFFFFFFF when refused
inline bool     PedOutfitRequestValid(Hash request)                     { return CallQuery<bool>(0xB25E57FC8E37114D, request); }  // _IS_META_PED_OUTFIT_REQUEST_VALID
inline bool     PedOutfitRequestReady(Hash request)                     { return CallQuery<bool>(0x610438375E5D1801, request); }  // _HAS_META_PED_OUTFIT_LOADED
inline void     ApplyPedOutfitRequest(Hash request, Entity ped, bool p2, bool p3) { CallNative<void>(0x74F512E29CB717E2, request, ped, p2, p3); }  // _APPLY_PED_META_PED_OUTFIT: the ped wears the outfit
inline void     ReleasePedOutfitRequest(Hash request)                   { CallNative<void>(0x4592B8B9B0EF5F48, request); }  // _RELEASE_META_PED_OUTFIT_REQUEST
inline void     ResetPedTasks(Entity ped, bool p1, bool p2)             { CallNative<void>(0xE1EF3C1216AFF2CD, ped, p1, p2); }  // CLEAR_PED_TASKS: the ped's tasks are dropped
inline void     ClearPedTasks(Entity ped, bool p1, bool p2)             { CallNative<void>(0xAAA34F8A7CB32098, ped, p1, p2); }  // CLEAR_PED_TASKS_IMMEDIATELY
inline void     TaskWander(Entity ped, float radius, int32_t flags)     { CallNative<void>(0xBB9CE077274F6A1B, ped, radius, flags); }  // TASK_WANDER_STANDARD: the ped roams around where it stands
inline void     SetPedKeepTask(Entity ped, bool keep)                   { CallNative<void>(0x971D38760FBC02EF, ped, keep); }  // SET_PED_KEEP_TASK
inline void     SetPedConfigFlag(Entity ped, int32_t flag, bool on)     { CallNative<void>(0x1913FE4CBF41C463, ped, flag, on); }  // SET_PED_CONFIG_FLAG
inline void     ReleasePedHandle(Entity* entity)                        { CallNative<void>(0x4971D2F8162B9674, entity); }  // SET_ENTITY_AS_NO_LONGER_NEEDED: any entity (a horse, a driver, a wagon) is the game's again; the handle may be stored as 0
// Objects, peds and attachments that features create on the wagon
inline void     DeleteEntity(Entity* entity)                            { CallNative<void>(0x4CD38C78BD19A497, entity); }  // DELETE_ENTITY: then the handle is stored as 0
inline bool     PedIsDead(Entity ped)                                   { return CallQuery<bool>(0x7D5B1F88E7504BBA, ped); }  // IS_ENTITY_DEAD: also true for a destroyed vehicle
inline void     SetEntityVisible(Entity entity, bool visible)           { CallNative<void>(0x1794B4FCC84D812F, entity, visible); }  // SET_ENTITY_VISIBLE: shows or hides the entity
inline void     SetEntityCollision(Entity entity, bool on, bool keepPhysics) { CallNative<void>(0xF66F820909453B8C, entity, on, keepPhysics); }  // SET_ENTITY_COLLISION: the entity collides with the world
inline void     SetNoCollisionBetween(Entity a, Entity b, bool p2)      { CallNative<void>(0xE037BF068223C38D, a, b, p2); }  // SET_ENTITY_NO_COLLISION_ENTITY: a stops colliding with b
inline Entity   CreateObject(Hash model, Vector3 position, bool p4, bool p5, bool flag, bool p7, bool p8) { return CallNative<uint32_t>(0x509D5878EB39E842, model, position, p4, p5, flag, p7, p8); }  // CREATE_OBJECT: a new object, or 0
inline Entity   CreatePed(Hash model, Vector3 position, float heading, bool p5, bool p6, bool p7, bool p8) { return CallNative<uint32_t>(0xD49F9B0955C367DE, model, position, heading, p5, p6, p7, p8); }  // CREATE_PED: a new ped, or 0
inline void     KeepEntity(Entity entity, bool scriptHost, bool p2)     { CallNative<void>(0xDC19C288082E586E, entity, scriptHost, p2); }  // SET_ENTITY_AS_MISSION_ENTITY: the game does not remove the entity by itself
inline void     SetPedIgnoresEvents(Entity ped, bool ignore)            { CallNative<void>(0x9F8AA94D6D97DBF4, ped, ignore); }  // SET_BLOCKING_OF_NON_TEMPORARY_EVENTS: the ped ignores (true) or reacts to (false) world events
inline void     PedApplyDefaultLook(Entity ped, bool p1)                { CallNative<void>(0x283978A15512B2FE, ped, p1); }  // _SET_RANDOM_OUTFIT_VARIATION: an outfit of the ped's model (read back with PedVariation)
inline void     SetEntityLodDistance(Entity entity, int32_t distance)   { CallNative<void>(0x5FB407F0A7C877BF, entity, distance); }  // SET_ENTITY_LOD_DIST: distance up to which the entity is drawn in detail
inline int32_t  EntityBoneIndex(Entity entity, const char* bone)        { return CallQuery<int32_t>(0xBACA8FE9C76C124E, entity, bone); }  // GET_ENTITY_BONE_INDEX_BY_NAME: -1 when absent
inline Vector3  EntityOffsetToWorld(Entity entity, Vector3 offset)      { return CallQuery<Vector3>(0x1899F328B0E12848, entity, offset); }  // GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS: world position of an offset in the entity's own frame
// entity rides on target at bone, offset and rotation (degrees); the twelfth argument is the attach flag
inline void     AttachEntityToEntity(Entity entity, Entity target, int32_t bone, Vector3 offset, Vector3 rotation, bool p9, bool p10, bool flag, bool p12, int32_t p13, bool p14, bool p15, bool p16) { CallNative<void>(0x6B9BBD38AB0796DF, entity, target, bone, offset, rotation, p9, p10, flag, p12, p13, p14, p15, p16); }  // ATTACH_ENTITY_TO_ENTITY
inline bool     EntityIsAttached(Entity entity)                         { return CallQuery<bool>(0xFFC96ECB7FA404CA, entity); }  // IS_ENTITY_VISIBLE: the entity is visible, attached or not

// Lantern prop sets on a vehicle
inline void     VehicleRemovePropSets(Entity vehicle)                   { CallNative<void>(0xE31C0CB1C3186D40, vehicle); }  // _REMOVE_VEHICLE_LIGHT_PROP_SETS: removes every prop set added to the vehicle
inline void     VehicleAddPropSet(Entity vehicle, Hash propSet)         { CallNative<void>(0xC0F0417A90402742, vehicle, propSet); }  // _ADD_LIGHT_PROP_SET_TO_VEHICLE: shows a prop set on the vehicle

// Drawing on the screen: positions and sizes are screen fractions
inline void     ReserveMenuControl(int32_t pad, Hash control, bool p2)  { CallQuery<void>(0x351220255D64C155, pad, control, p2); }  // ENABLE_CONTROL_ACTION: keeps a control for the menu this frame
inline void     MenuFrameHudCall(int32_t p0)                            { CallQuery<void>(0x5F4B6931816E599B, p0); }  // DISABLE_ALL_CONTROL_ACTIONS: the game ignores every control this frame (called first in every frame that reads the menu controls)
inline void     DrawRect(float x, float y, float width, float height, int32_t r, int32_t g, int32_t b, int32_t a, bool p8, bool p9) { CallQuery<void>(0x405224591DF02025, x, y, width, height, r, g, b, a, p8, p9); }  // DRAW_RECT: a filled rectangle for this frame
// a game string of the text, valid for this frame
inline GameText CreateVarString(int32_t flags, const char* kind, const char* text) { return CallQuery<GameText>(0xFA925AC00EB830B9, flags, kind, text); }  // VAR_STRING
inline void     BgSetTextScale(float scaleX, float scaleY)              { CallQuery<void>(0xA1253A3C870B6843, scaleX, scaleY); }  // _BG_SET_TEXT_SCALE: size of the next text drawn
inline void     BgSetTextColor(int32_t r, int32_t g, int32_t b, int32_t a) { CallQuery<void>(0x16FA5CE47F184F1E, r, g, b, a); }  // _BG_SET_TEXT_COLOR: colour of the next text drawn
inline void     SetTextCentre(bool centred)                             { CallQuery<void>(0xBE5261939FBECB8C, centred); }  // SET_TEXT_CENTRE: the next text is centred on its position
inline void     BgDisplayText(GameText text, float x, float y)          { CallQuery<void>(0x16794E044C9EFB58, text, x, y); }  // _BG_DISPLAY_TEXT: draws a game string for this frame

// Hired driver: peds, seats, tasks and the wagon's reserved driver
inline void     SetVehicleReservedDriver(Entity vehicle, Entity ped, int32_t p2) { CallNative<void>(0xC6B9BF123B9463B6, vehicle, ped, p2); }  // SET_VEHICLE_EXCLUSIVE_DRIVER: binds the vehicle to that driver (0 = none)
inline void     SetVehicleDriverFlag(Entity vehicle, bool on)           { CallNative<void>(0x0893DAFBFA67110E, vehicle, on); }  // SET_VEHICLE_AI_CAN_USE_EXCLUSIVE_SEATS: on while an NPC driver holds the vehicle
inline bool     VehicleDriveLockOn(Entity vehicle)                      { return CallQuery<bool>(0xC867FD144F2469D3, vehicle); }  // GET_VEHICLE_DOOR_LOCK_STATUS: a door lock state other than none (0) is set
inline void     SetVehicleDriveLock(Entity vehicle, int32_t state)      { CallNative<void>(0x96F78A6A075D55D9, vehicle, state); }  // SET_VEHICLE_DOORS_LOCKED: 0 clears the door lock
inline void     TaskEnterVehicle(Entity ped, Entity vehicle, int32_t timeoutMs, int32_t seat, float moveSpeed, int32_t flags, int32_t p6) { CallNative<void>(0xC20E50AA46D09CA8, ped, vehicle, timeoutMs, seat, moveSpeed, flags, p6); }  // TASK_ENTER_VEHICLE: walk to and enter the seat
inline bool     PedInVehicle(Entity ped, Entity vehicle, bool atGetIn)  { return CallQuery<bool>(0xA3EE4A07279BB9DB, ped, vehicle, atGetIn); }  // IS_PED_IN_VEHICLE: the ped sits in that vehicle
inline void     PutPedInVehicle(Entity ped, Entity vehicle, int32_t seat) { CallNative<void>(0xF75B0D629E1C063D, ped, vehicle, seat); }  // SET_PED_INTO_VEHICLE: seats the ped at once
inline void     OpenTaskSequence(int32_t* sequence)                     { CallNative<void>(0xE8854A4326B9E12B, sequence); }  // OPEN_SEQUENCE_TASK: tasks given to ped 0 are appended
inline void     TaskLeaveVehicle(Entity ped, Entity vehicle, int32_t flags, int32_t p3) { CallNative<void>(0xD3DBCE61A490BE02, ped, vehicle, flags, p3); }  // TASK_LEAVE_VEHICLE: the ped gets out
inline void     TaskFleeFromPoint(Entity ped, Vector3 point, float safeDistance, int32_t timeMs, int32_t p6, float p7) { CallNative<void>(0x94587F17E9C365D5, ped, point, safeDistance, timeMs, p6, p7); }  // TASK_SMART_FLEE_COORD: moves away until that far
inline void     CloseTaskSequence(int32_t sequence)                     { CallNative<void>(0x39E72BC99E6360CB, sequence); }  // CLOSE_SEQUENCE_TASK: ends the appending
inline void     PerformTaskSequence(Entity ped, int32_t sequence)       { CallNative<void>(0x5ABA3986D90D8A3B, ped, sequence); }  // TASK_PERFORM_SEQUENCE: the ped runs the sequence
inline void     ClearTaskSequence(int32_t* sequence)                    { CallNative<void>(0x3841422E9C488D8C, sequence); }  // CLEAR_SEQUENCE_TASK: frees the sequence
inline bool     SafePedPosition(Vector3 around, bool onGround, NativeVector* position, int32_t flags) { return CallQuery<bool>(0xB61C8E878A4199CA, around, onGround, position, flags); }  // GET_SAFE_COORD_FOR_PED: a safe standing place near the point
inline float    HeadingFromVector(float dx, float dy)                   { return CallQuery<float>(0x38D5202FF9271C62, dx, dy); }  // GET_HEADING_FROM_VECTOR_2D: heading of the direction, degrees

// Waypoint drive
inline bool     WaypointActive()                                        { return CallQuery<bool>(0x202B1BBFC6AB5EE4); }  // IS_WAYPOINT_ACTIVE: the player has a map waypoint
inline Vector3  WaypointPosition()                                      { return CallQuery<Vector3>(0x29B30D07C3F7873B); }  // _GET_WAYPOINT_COORDS: the waypoint
inline void     TaskDriveToPoint(Entity ped, Entity vehicle, Vector3 point, float speed, int32_t p6, Hash p7, int32_t drivingStyle, float stopRange, float p10) { CallNative<void>(0xE2A2AA2F659D77A7, ped, vehicle, point, speed, p6, p7, drivingStyle, stopRange, p10); }  // TASK_VEHICLE_DRIVE_TO_COORD: the ped drives the vehicle there
inline bool     ClosestRoadNode(Vector3 around, NativeVector* node, float* heading, int32_t nodeType, float p6, float p7) { return CallQuery<bool>(0x23CFFD4CCB243354, around, node, heading, nodeType, p6, p7); }  // GET_CLOSEST_VEHICLE_NODE_WITH_HEADING: the nearest road node and its heading
inline bool     ClosestRoad(Vector3 around, float p3, int32_t p4, NativeVector* endA, NativeVector* endB, NativeBuffer* p7, NativeBuffer* p8, float* p9, bool p10) { return CallQuery<bool>(0x132F52BBA570FE92, around, p3, p4, endA, endB, p7, p8, p9, p10); }  // GET_CLOSEST_ROAD: the two ends of the nearest road

// Cargo: carried items, nearby peds and the game's stow tests
inline Entity   PedCarriedEntity(Entity ped)                            { return CallQuery<uint32_t>(0xD806CD2A4F2C2996, ped); }  // _GET_FIRST_ENTITY_PED_IS_CARRYING: the entity the ped carries, 0 when none
inline int32_t  PedNearbyPeds(Entity ped, NativeHandleList* list, int32_t ignoredType, int32_t p3) { return CallQuery<int32_t>(0x23F8F5FC7E8C4A6B, ped, list, ignoredType, p3); }  // GET_PED_NEARBY_PEDS: fills the list in the game's order; the number filled
inline bool     PedIsDeadOrDying(Entity ped, bool p1)                   { return CallQuery<bool>(0x3317DEDB88C95038, ped, p1); }  // IS_PED_DEAD_OR_DYING
inline bool     StowTestB(Entity ped)                                   { return CallQuery<bool>(0xB980061DA992779D, ped); }  // IS_PED_HUMAN: the ped is a human
inline int32_t  StowKindValue(Entity ped)                               { return CallQuery<int32_t>(0xEC9A1261BF0CE510, ped); }  // _GET_META_PED_TYPE: 0 man, 1 woman, 2 teen, 3 animal, 4 none
inline bool     StowTestC(Entity ped)                                   { return CallQuery<bool>(0xEE6AD63ABF59C0B7, ped); }  // IS_ENTITY_ATTACHED: the entity is attached to another
inline bool     CargoFlagTest(Entity entity)                            { return CallQuery<bool>(0x3AA24CCC0D451379, entity); }  // IS_PED_HOGTIED: the ped is hogtied (a stowed item keeps the answer)
inline bool     ItemHasLinked(Entity entity)                            { return CallQuery<bool>(0xCF8176912DDA4EA5, entity); }  // IS_ENTITY_A_PED: the entity is a ped
inline Entity   ItemLinkedEntity(Entity entity)                         { return CallQuery<uint32_t>(0x0F16D042BD640EA3, entity); }  // GET_PED_INDEX_FROM_ENTITY_INDEX: the entity itself, as a ped
inline void     LinkedEntityCall(Entity entity, float p1, int32_t p2)   { CallNative<void>(0x42AC6401ABB8C7E5, entity, p1, p2); }  // TASK_KNOCKED_OUT_AND_HOGTIED: a hogtied ped put on the wagon is hogtied again

// Rotation, water and the controls the script has disabled
inline Vector3  EntityRotation(Entity entity, int32_t order)            { return CallQuery<Vector3>(0xE09CAF86C32CB48F, entity, order); }  // GET_ENTITY_ROTATION: (pitch, roll, yaw) in degrees
inline void     SetEntityRotation(Entity entity, float pitch, float roll, float yaw, int32_t order, bool p5) { CallNative<void>(0x9CC8314DFEDE441E, entity, pitch, roll, yaw, order, p5); }  // SET_ENTITY_ROTATION
inline bool     EntityIsInWater(Entity entity)                          { return CallQuery<bool>(0xDDE5C125AC446723, entity); }  // IS_ENTITY_IN_WATER
inline bool     DisabledControlPressed(int32_t pad, Hash control)       { return CallQuery<bool>(0xE2587F8CBBD87B1D, pad, control); }  // IS_DISABLED_CONTROL_PRESSED: read also while disabled this frame
inline bool     DisabledControlJustPressed(int32_t pad, Hash control)   { return CallQuery<bool>(0x91AEF906BCA88877, pad, control); }  // IS_DISABLED_CONTROL_JUST_PRESSED: read also while disabled this frame

// Wagon thieves: the in-game clock, chance, arming the thief, camp props and wrecks, camp peds in combat
inline int32_t  ClockHours()                                            { return CallQuery<int32_t>(0xC82CF208C2B19199); }  // GET_CLOCK_HOURS: hour of the in-game clock, 0..23
inline int32_t  RandomInt(int32_t low, int32_t high)                    { return CallQuery<int32_t>(0xD53343AA4FB7DD28, low, high); }  // GET_RANDOM_INT_IN_RANGE: low <= n < high
inline float    RandomFloat(float low, float high)                      { return CallNative<float>(0xE29F927A961F8AAA, low, high); }  // GET_RANDOM_FLOAT_IN_RANGE: a float in the range
// puts a weapon with ammo in the ped's inventory (hand, holster, attach point, copies, p7, p8, add reason, unlocks, degradation, p12)
inline void     GiveWeaponToPed(Entity ped, Hash weapon, int32_t ammo, bool forceInHand, bool forceInHolster, int32_t attachPoint, bool allowMultipleCopies, float p7, float p8, Hash addReason, bool ignoreUnlocks, float permanentDegradation, bool p12) { CallNative<void>(0x5E3BDDBCB83F3D84, ped, weapon, ammo, forceInHand, forceInHolster, attachPoint, allowMultipleCopies, p7, p8, addReason, ignoreUnlocks, permanentDegradation, p12); }  // GIVE_WEAPON_TO_PED
inline bool     VehicleIsDriveable(Entity vehicle, bool p1, bool p2)    { return CallQuery<bool>(0xB86D29B10F627379, vehicle, p1, p2); }  // IS_VEHICLE_DRIVEABLE: the vehicle can be driven
inline void     SetVehicleDestroyed(Entity vehicle, int32_t wheel)      { CallNative<void>(0xD4F5EFB55769D272, vehicle, wheel); }  // _BREAK_OFF_VEHICLE_WHEEL: the wheel of that index comes off (the vehicle is no wreck)
inline void     ObjectPlaceOnGround(Entity object, bool p1)             { CallNative<void>(0x58A850EAEE20FAA3, object, p1); }  // PLACE_OBJECT_ON_GROUND_PROPERLY: the object rests on the ground
inline void     DeleteObject(Entity* object)                            { CallNative<void>(0x931914268722C263, object); }  // DELETE_OBJECT: then the handle is stored as 0
inline int32_t  HasClearLineOfSight(Entity ped, Entity target, bool p2, bool foliage) { return CallQuery<int32_t>(0x7F9B9791D4CB71F6, ped, target, p2, foliage); }  // CAN_PED_SEE_ENTITY: 1: the ped sees the target; 0: it cannot; 2: not sure yet
inline bool     PlayerIsAiming(Player player)                           { return CallQuery<bool>(0x936F967D4BE1CE9D, player); }  // IS_PLAYER_FREE_AIMING: the player aims a weapon
inline void     SetPedCombatMovement(Entity ped, int32_t movement)      { CallNative<void>(0x4D9CA1009AFBD057, ped, movement); }  // SET_PED_COMBAT_MOVEMENT: how the ped moves in a fight
inline void     SetPedCombatRange(Entity ped, int32_t range)            { CallNative<void>(0x3C606747B23E497B, ped, range); }  // SET_PED_COMBAT_RANGE: how close the ped fights
inline void     TaskCombatPed(Entity ped, Entity target, int32_t p2, int32_t p3) { CallNative<void>(0xF166E48407BAC484, ped, target, p2, p3); }  // TASK_COMBAT_PED: the ped attacks the target

// clang-format on
