/*
 * Race events and the two engine ticks drive this code. Opponents enter aiCarDic through
 * RegisterAI, the player's car is bound to them when it registers, and the level's begin event
 * starts them. Each physics step ticks the opponents first and ranks afterwards, so the ranks and
 * the progress event sent last rest on that step's movement. A finisher leaves this cycle through
 * SetFinishRank, which fixes its rank for good. The registry shares ownership of the opponents,
 * while orderList and finishList hold raw pointers, so a level's release has to empty them all
 * together.
 */
#include "game/world/ai/MyCarAIManager.h"

#include <algorithm>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MonoCanvasHeadInfo.h"

// TryGet gives a pointer to the stored payload, hence the double indirection in the handlers. A
// level load without a root still runs and resets the level state with null, whereas the two
// vehicle events are dropped when they carry no vehicle.
void MyCarAIManager::Init() {
    EventCenter::AddListener(EventCode::Game_LevelLoadFinish, {this, [this](const std::any&, const KTEventArgs& args) {
                                 auto* const* root = args.TryGet<engine::GameObject*>();
                                 OnLevelLoadFinish(root ? *root : nullptr);
                             }});
    EventCenter::AddListener(EventCode::Game_PlayerCarRegister, {this, [this](const std::any&, const KTEventArgs& args) {
                                 auto* const* control = args.TryGet<BikeControl*>();
                                 if (control && *control) OnPlayerCarRegister(*control);
                             }});
    EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel,
                             {this, [this](const std::any&, const KTEventArgs&) { OnReleaseCurrentLevel(); }});
    EventCenter::AddListener(EventCode::Game_CarReachBossLevelFinishArea,
                             {this, [this](const std::any&, const KTEventArgs& args) {
                                 auto* const* control = args.TryGet<BikeControl*>();
                                 if (control && *control) OnBossFinishPass(*control);
                             }});
    EventCenter::AddListener(EventCode::Game_LevelBegin, {this, [this](const std::any&, const KTEventArgs&) { OnLevelBegin(); }});
    MonoAssist::Instance()->EventFixedUpdate.Add({this, &MyCarAIManager::OnFixedUpdate});
    MonoAssist::Instance()->EventUpdate.Add({this, &MyCarAIManager::OnUpdate});
}

void MyCarAIManager::OnLevelLoadFinish(engine::GameObject* root) {
    isLevelBegin = false;
    // Each level picks its own rammer.
    isImpactPlayer = isImpacting = false;
    aiLevelStruct = root ? root->GetComponent<MonoLevelStructForCar2>() : nullptr;
    levelConst = root ? root->GetComponent<MonoLevelConst>() : nullptr;
    if (!levelConst) return;
    // Group 0 keeps the state it was loaded with and serves the first lap; the later ones wait
    // until PlayerChangeLap switches them on.
    auto& groups = levelConst->trapGroupByLapList;
    for (std::size_t i = 1; i < groups.size(); ++i)
        if (groups[i].Root) groups[i].Root->SetActive(false);
}

// A newly registered player opens a fresh finishing order and lets Rank start writing ranks. Only
// opponents already in the registry are given the player here.
void MyCarAIManager::OnPlayerCarRegister(BikeControl* control) {
    finishList.clear();
    isStartRank = true;
    CarForSelect* car = control->gameObject()->GetComponent<CarForSelect>();
    if (car) {
        // An existing tracker is reused, so registering the same vehicle twice does not leave two
        // progress components on it.
        auto* tracker = control->gameObject()->GetComponent<MonoPlayerCarLevelProgress>();
        if (!tracker) tracker = control->gameObject()->AddComponent<MonoPlayerCarLevelProgress>();
        tracker->Init(*car);
        playerProgress = tracker;
    }
    for (auto& [name, ai] : aiCarDic) ai->playerCarController = control;
}

int MyCarAIManager::RegisterAI(MyAICar& aiCar) {
    std::shared_ptr<MyAICar> owned = aiCar.shared_from_this();
    // A second opponent of the same name takes over the old one's place. The progress mark is
    // moved out before CleanUp runs on the old opponent, and assigning through the iterator keeps
    // the entry's position, which decides ties in the ranking. The rank label is attached only for
    // a new name.
    if (auto it = aiCarDic.find(aiCar.name()); it != aiCarDic.end()) {
        std::shared_ptr<MyAICar> old = it->second;
        aiCar.currentAICarLevelProgressMark = std::move(old->currentAICarLevelProgressMark);
        old->CleanUp();
        it->second = owned;
    } else {
        if (!BossManager::Instance()->isOpenBossLevel) AttachHeadInfo(aiCar);
        aiCarDic.insert_or_assign(aiCar.name(), owned);
    }
    return static_cast<int>(aiCarDic.size());
}

void MyCarAIManager::AttachHeadInfo(MyAICar& aiCar) {
    // Loaded at once, like the vehicles: a label arriving a few frames later or sooner would start the
    // wrong-way watchdog at another moment and a seeded race would not replay.
    engine::GameObject* label = engine::Addressables::LoadAssetAsync<engine::GameObject>(HeadInfoKey).WaitForCompletion();
    CarForSelect* car = aiCar.Car();
    if (!label) {
        engine::Log::ErrorF("MyCarAIManager: the rank label \"{0}\" did not load", HeadInfoKey);
        return;
    }
    // Without a vehicle there is no parent for the label, so the opponent stays registered but
    // unlabelled.
    if (!car) return;
    engine::GameObject* head = engine::Object::Instantiate(*label, car->transform());
    head->transform()->SetLocalPosition({0, 3, 0});
    // The prefab's own rotation is set again as the local one, so the label keeps its authored
    // tilt relative to the vehicle.
    head->transform()->SetLocalRotation(label->transform()->localRotation());
    head->SetActive(true);
    MonoCanvasHeadInfo* info = head->GetComponent<MonoCanvasHeadInfo>();
    if (!info) return;
    car->canvasHead = info->canvas;
    // The callback lives on the vehicle and can outlast the label, so it captures a Ref and tests
    // it on each call; a raw pointer would dangle once the label is destroyed.
    engine::Ref<MonoCanvasHeadInfo> ref(info);
    car->SetRankFunc = [ref](int rank) {
        if (ref) ref->SetRank(rank);
    };
}

// Starts the opponents registered at this moment; one registered later is not started from here.
void MyCarAIManager::OnLevelBegin() {
    isLevelBegin = true;
    for (auto& [name, ai] : aiCarDic) {
        ai->CallStart();
        if (ai->carController) ai->carController->AddEvent();
    }
}

void MyCarAIManager::OnFixedUpdate() {
    for (auto& [name, ai] : aiCarDic) ai->OnFixedUpdate();
    Rank();
    // With no opponents the ranking above still runs, but no progress event goes out.
    if (aiCarDic.empty()) return;
    for (auto& [name, ai] : aiCarDic) _allCarProgress.dic[ai->ID()] = ai.get();
    _allCarProgress.playerProgress = playerProgress.get();
    EventCenter::SendEvent(this, EventCode::Game_LevelProgressData, &_allCarProgress);
}

// The list is rebuilt on each call, so racers that joined or left since the last step need no
// bookkeeping. Until a player has registered it is filled but neither sorted nor ranked.
void MyCarAIManager::Rank() {
    orderList.clear();
    for (auto& [name, ai] : aiCarDic)
        if (ai->Car()) orderList.push_back(ai.get());
    if (playerProgress) orderList.push_back(playerProgress.get());
    if (!isStartRank) return;
    // Stable, so racers level with each other keep their registration order and the ranks do not flicker.
    std::stable_sort(orderList.begin(), orderList.end(),
                     [](const ILevelProgress* a, const ILevelProgress* b) { return CompareRank(*a, *b) < 0; });
    // Finished racers sort to the front and keep the rank SetFinishRank gave them, yet they still
    // take up places: with two of them home, the leader of the rest sits at index 2 and gets rank
    // 3.
    for (std::size_t i = 0; i < orderList.size(); ++i)
        if (!orderList[i]->IsFinish()) orderList[i]->SetRank(static_cast<int>(i) + 1);
}

// Laps outweigh progress: a racer with 2 laps and 0.1 progress comes before one with 1 lap and
// 0.9, because the lap test returns first. Progress is compared exactly, since a tolerance could
// make a equal b and b equal c but not a equal c, which breaks the ordering the sort relies on.
int MyCarAIManager::CompareRank(const ILevelProgress& a, const ILevelProgress& b) {
    if (a.IsFinish() != b.IsFinish()) return a.IsFinish() ? -1 : 1;
    if (a.LapsNum() != b.LapsNum()) return a.LapsNum() > b.LapsNum() ? -1 : 1;
    if (a.Progress() != b.Progress()) return a.Progress() > b.Progress() ? -1 : 1;
    return 0;
}

// The rank is the racer's place in finishList: the third to arrive makes the size 3 and gets rank
// 3. A racer reported again is recognised by its instance id and returns early, so it neither
// changes its rank nor pushes later finishers back.
void MyCarAIManager::SetFinishRank(ILevelProgress* progress) {
    if (!progress) return;
    orderList.erase(std::remove(orderList.begin(), orderList.end(), progress), orderList.end());
    const int id = progress->GetInstanceID();
    if (std::any_of(finishList.begin(), finishList.end(), [id](const ILevelProgress* p) { return p->GetInstanceID() == id; }))
        return;
    finishList.push_back(progress);
    progress->SetRank(static_cast<int>(finishList.size()));
}

// The vehicle is identified by its object name, opponents first, then the player as the first
// entry of CurrentCarList. Only the player's lap goes on to PlayerChangeLap, after AddLaps, so
// that the event and the trap groups see the new count.
void MyCarAIManager::OnBossFinishPass(BikeControl* control) {
    const std::string& name = control->gameObject()->name;
    if (auto it = aiCarDic.find(name); it != aiCarDic.end()) {
        it->second->AddLaps();
        return;
    }
    GameManager* game = GameManager::Instance();
    if (playerProgress && !game->CurrentCarList.empty() && game->CurrentCarList[0] &&
        game->CurrentCarList[0]->gameObject()->name == name) {
        playerProgress->AddLaps();
        PlayerChangeLap(playerProgress->LapsNum());
        return;
    }
    engine::Log::Error("哪来的【" + name + "】");
}

void MyCarAIManager::PlayerChangeLap(int lap) {
    EventCenter::SendEvent(this, EventCode::Game_PlayerAddLaps, lap);
    if (!levelConst) return;
    auto& groups = levelConst->trapGroupByLapList;
    // At most one group is active, the one whose index equals the lap. With three groups, lap 1
    // leaves only group 1 on, and lap 3 matches none and switches them all off.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].Root) groups[i].Root->SetActive(static_cast<int>(i) == lap);
}

// True means that a respawn was triggered here. A null or unregistered vehicle, the player's
// included, and an opponent not allowed to run all give false.
bool MyCarAIManager::CheckCarDie(CarForSelect* car) {
    if (!car) return false;
    for (auto& [name, ai] : aiCarDic) {
        if (ai->Car() != car) continue;
        if (!ai->IsAllowRun()) return false;
        ai->Respawn();
        return true;
    }
    return false;
}

// A vehicle that belongs to no opponent is silently ignored.
void MyCarAIManager::SaveAICarRespawnPos(engine::GameObject* car) {
    for (auto& [name, ai] : aiCarDic) {
        if (ai->Car() && ai->Car()->gameObject() == car) {
            ai->SaveRespawnPos();
            return;
        }
    }
}

void MyCarAIManager::OnUpdate() {
    for (auto& [name, ai] : aiCarDic) ai->OnUpdate();
}

// Order matters: the controls are released while the opponents are still intact, then each
// opponent cleans up, and only then does clearing the registry drop its shared ownership.
void MyCarAIManager::OnReleaseCurrentLevel() {
    for (auto& [name, ai] : aiCarDic)
        if (ai->carController) ai->carController->OnReleaseCurrentLevel();
    for (auto& [name, ai] : aiCarDic) ai->CleanUp();
    aiCarDic.clear();
    playerProgress = nullptr;
    // Nobody may read an opponent of a level that is gone.
    _allCarProgress.dic.clear();
    _allCarProgress.playerProgress = nullptr;
    // These raw pointers do not keep a racer alive, so they must not outlast the registry.
    orderList.clear();
    finishList.clear();
    isLevelBegin = false;
}
