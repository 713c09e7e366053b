/*
 * Keeps the race's ranking state in step with four game events: a loaded level supplies its
 * components and restarts the finish count, a registered player vehicle gets a progress tracker,
 * the boss-level finish area adds a lap to that tracker, and releasing the level drops it.
 * SetFinishRank draws on the same finishCount, so the order of its calls decides the places.
 */
#include "game/world/MyCarAIManager.h"

#include "engine/core/GameObject.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"

void MyCarAIManager::Init() {
    EventCenter::AddListener(EventCode::Game_LevelLoadFinish, {this, [this](const std::any&, const KTEventArgs& args) {
                                 auto* const* root = args.TryGet<engine::GameObject*>();
                                 // Without a root object in the event both level pointers become
                                 // null, so nothing of the previous level lingers.
                                 levelConst = root && *root ? (*root)->GetComponent<MonoLevelConst>() : nullptr;
                                 aiLevelStruct = root && *root ? (*root)->GetComponent<MonoLevelStructForCar2>() : nullptr;
                                 finishCount = 0;
                             }});
    EventCenter::AddListener(EventCode::Game_PlayerCarRegister, {this, [this](const std::any&, const KTEventArgs& args) {
                                 auto* const* control = args.TryGet<BikeControl*>();
                                 if (!control || !*control) return;
                                 CarForSelect* car = (*control)->gameObject()->GetComponent<CarForSelect>();
                                 if (!car) return;
                                 auto* tracker = car->gameObject()->GetComponent<MonoPlayerCarLevelProgress>();
                                 // A tracker already on the vehicle is reused, so registering
                                 // twice adds no second one; Init runs each time.
                                 if (!tracker) tracker = car->gameObject()->AddComponent<MonoPlayerCarLevelProgress>();
                                 tracker->Init(*car);
                                 playerProgress = tracker;
                             }});
    EventCenter::AddListener(EventCode::Game_CarReachBossLevelFinishArea,
                             {this, [this](const std::any&, const KTEventArgs& args) {
                                 auto* const* control = args.TryGet<BikeControl*>();
                                 // Other vehicles crossing the area add no lap to the player.
                                 if (control && *control && playerProgress &&
                                     (*control)->gameObject() == playerProgress->gameObject())
                                     playerProgress->AddLaps();
                             }});
    EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel, {this, [this](const std::any&, const KTEventArgs&) {
                                 playerProgress = nullptr;
                                 finishCount = 0;
                             }});
}

void MyCarAIManager::SetFinishRank(ILevelProgress* progress) {
    // A finished racer uses up no number: with finishCount at 2, the next unfinished racer gets 3.
    if (!progress || progress->IsFinish()) return;
    progress->SetRank(++finishCount);
}
