/*
 * Declares the game's events from one table, SR_EVENT_TABLE, whose rows are expanded by whatever
 * macro is passed as X. Here each row becomes a static event object; the source file expands the
 * same rows into a count check and into the array behind All(), so a new row joins the runtime
 * reset without further work. Senders and subscribers name an event as EventCode::name and hand it
 * to EventCenter, which checks a payload against the row's types at compile time. A handler reads
 * the payload back with KTEventArgs::Get or TryGet, using exactly a type from the row.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/frame/events/Event.h"

namespace engine {
// A row with several types carries one of them per raise, not all together. Sound_PlayEffect holds
// either a clip pointer or a string, so its handlers need TryGet to tell which came. A string
// literal is no clip pointer but converts to std::string, and arrives as that.
class AudioClip;
// For pointer payloads a literal nullptr and a null pointer variable differ. SendEvent turns the
// literal into a raise without payload, on which Get throws; a GameObject* that happens to be null
// is wrapped as a payload, and Get returns the null pointer.
class GameObject;
class SplineComputer;
}  // namespace engine

// The fixed underlying type makes this declaration a complete type, so Il8n_Change can carry the
// language by value without the enum's header. The type must stay the same as in the full
// definition, or the two declarations conflict.
enum class Il8nCountry : int;
// A pointer to a class derived from a row's type is converted to the declared pointer before it is
// stored. Game_ShieldHitTrap handlers therefore ask for AbsTrapBase*; asking for the derived
// pointer throws, since the stored type must match exactly. The sender needs the derived class's
// definition for the conversion to compile.
class AbsTrapBase;
// Naming std::vector of an incomplete type is enough to declare Garage_AddTextStateChange, because
// EventOf stores no payload and its wrapping code is instantiated only by a send. Code that sends
// or reads the list must include the full definition.
class AddTextState;
class AllCarProgress;
class BikeControl;
class CarForSelect;
class LevelProgressNode;
// Game_PlayerChangeSpline lists this pointer, a spline and a progress node as alternatives. Each
// raise delivers one, so a handler that wants two of them has to collect them over separate
// raises.
class MonoFlyForCar2;
// This one travels by value, so a sender of Game_CarRequestRespawn needs its full definition. That
// holds even when the sender passes a CarForSelect*, because the payload check tests the value
// against every type of the row.
class RespawnInfo_New;

// Every event of the game, in declaration order, with the payload types each carries (an empty list: none).
// Scene objects and components travel as pointers that live for the raise; records travel as values.
#define SR_EVENT_TABLE(X)                                                                          \
    X(Frame_RemoteConfigFinish)                                                                    \
    X(Il8n_Change, Il8nCountry)                                                                    \
    X(Item_GoldChange, int)                                                                        \
    X(Item_MaterialChange, int)                                                                    \
    X(Item_NosChange, int)                                                                         \
    X(Item_ShieldChange, int)                                                                      \
    X(Item_BuyPassSuccess)                                                                         \
    X(Item_BuyMaterialProp)                                                                        \
    X(Item_CurrencyChange)                                                                         \
    X(ShowAnim_Before, std::string)                                                                \
    X(HideAnim_Before, std::string)                                                                \
    X(Game_SetAllowShowCloseHoldToRide, bool)                                                      \
    X(Game_LevelDynamicBuildFinish)                                                                \
    X(Game_PlayerChangeSpline, MonoFlyForCar2*, engine::SplineComputer*, LevelProgressNode*)       \
    X(Game_CameraChangeSpline)                                                                     \
    X(Game_PlayerBeginJump, MonoFlyForCar2*)                                                       \
    X(Game_ShieldHitTrap, AbsTrapBase*)                                                            \
    X(Game_LevelLoadFinish, engine::GameObject*)                                                   \
    X(Game_PlayerCarRegister, BikeControl*)                                                        \
    X(Game_AllCarRegisterFinish)                                                                   \
    X(Game_LevelBegin)                                                                             \
    X(Game_InputPointerDownChange, bool)                                                           \
    X(Game_PlayerArriveFinishArea)                                                                 \
    X(Game_PickUpNOS)                                                                              \
    X(Game_PlayerHitSpeedBelt, engine::GameObject*)                                                \
    X(Game_PlayerCarNOSNotAllowAdd)                                                                \
    X(Game_CarRequestRespawn, RespawnInfo_New, CarForSelect*)                                      \
    X(Game_BeginCountDown)                                                                         \
    X(Game_CountDownFinish)                                                                        \
    X(Game_CallUpdateDynamicCollider)                                                              \
    X(Game_LevelProgressData, AllCarProgress*)                                                     \
    X(Game_PlayerHit)                                                                              \
    X(Game_PlayViewHitEffect)                                                                      \
    X(Game_CarReachBossLevelFinishArea, BikeControl*)                                              \
    X(Game_PlayerAddLaps, int)                                                                     \
    X(UpdateGarageAttribute)                                                                       \
    X(UpgradeCarOperationAttribute, int)                                                           \
    X(UpgradeCarMaxVelocityAttribute, int)                                                         \
    X(UpgradeCarAccelerateAttribute, int)                                                          \
    X(UpgradeAllStart)                                                                             \
    X(ChangeCarOperationAttribute)                                                                 \
    X(ChangeCarMaxVelocityAttribute)                                                               \
    X(ChangeCarAccelerateAttribute)                                                                \
    X(Garage_AddTextStateChange, std::vector<AddTextState>)                                        \
    X(UpgradeCarUpStar, int)                                                                       \
    X(Garage_CarSelectLoadFinish)                                                                  \
    X(Garage_WatchAdFinish)                                                                        \
    X(Garage_GoldUse, engine::GameObject*)                                                         \
    X(Garage_Unlock)                                                                               \
    X(Sound_EffectVolumeChange, float)                                                             \
    X(Sound_MusicVolumeChange, float)                                                              \
    X(Sound_PlayEffect, engine::AudioClip*, std::string)                                           \
    X(Ads_NoAD)                                                                                    \
    X(Effect_RequestNosCameraEffect, float)                                                        \
    X(Effect_AnimationEvent, std::string)                                                          \
    X(Asset_ReleaseCurrentLevel)                                                                   \
    X(Task_DefaultBoss)                                                                            \
    X(Task_FinishLevel)                                                                            \
    X(Task_WinRankOne)                                                                             \
    X(Task_DriveMeters, float)                                                                     \
    X(Task_UseShield)                                                                              \
    X(Task_UseNOS)                                                                                 \
    X(Task_BuyThings)                                                                              \
    X(Task_Finish, int)                                                                            \
    X(Task_GetReward, int)                                                                         \
    X(Task_Change)                                                                                 \
    X(Task_ListRefresh)                                                                            \
    X(Performance_Change)                                                                          \
    X(Performance_ReduceFPSLevel)                                                                  \
    X(Pass_Changed)                                                                                \
    X(Pass_ExpOrLevelChanged)                                                                      \
    X(Pass_GetAnimBegin)                                                                           \
    X(Pass_GetAnimFinish, bool)                                                                    \
    X(Shop_PackageStateChange)                                                                     \
    X(Pay_Success, std::string)                                                                    \
    X(WatchAD_Success, std::string)

// Serves as a scope for static members; no instance is needed. The event objects are shared by the
// whole program, and so are their handler lists.
class EventCode {
public:
// The types after the name become the template arguments: the Item_GoldChange row gives static
// inline EventOf<int> Item_GoldChange{"Item_GoldChange"}. A row without types gives EventOf<>,
// which accepts no payload value. Being inline, each event is one object across all source files,
// so its address is the same everywhere. The name comes from a string literal, which outlives the
// string_view that Event keeps.
#define SR_DECLARE_EVENT(name, ...) static inline EventOf<__VA_ARGS__> name{#name};
    // Payloads that merely convert are accepted too: sending 2.9f through Item_GoldChange compiles
    // and its handlers read the int 2. Renaming a row renames both the member and the text
    // returned by Name().
    SR_EVENT_TABLE(SR_DECLARE_EVENT)
#undef SR_DECLARE_EVENT

    static constexpr std::size_t Count = 76;
    // Every event in declaration order.
    static const std::array<Event*, Count>& All();
    // Drops every handler of every event (a fresh start for tests and for a runtime reset).
    static void RemoveAllListeners();
};
