/*
 * Plays the race flow frame by frame, from choosing a level through the start, the race and the
 * result to the next level, and checks the managers, screens and saved records along the way. The
 * fixture sets up a fresh save and a fixed clock. A test then fills the level tables or the save,
 * starts the managers, asks the game for a level and steps frames until a condition holds. Levels
 * come either from templates built in the test and answered by a fake loader, or from the
 * generated ones through the addressable loader. Saves and tables have to be in place before the
 * managers start, since starting them reads the save. Screens are counted as frames pass, so waits
 * go through the fixture's own stepping.
 */
#include <algorithm>
#include <any>
#include <chrono>
#include <numeric>
#include <string>

#include <fmt/format.h>

#include "engine/assets/Addressables.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DateTime.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/GarageManager.h"
#include "game/race/BossManager.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/race/GameManager.h"
#include "game/race/boss/ViewBossCountDown.h"
#include "game/race/MonoAutoCallLevelRebuild.h"
#include "game/race/levels/LevelTemplateCheck.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoCarValidAreaGroup.h"
#include "game/shop/ItemManager.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCloseCommand.h"
#include "game/ui/ViewCode.h"
#include "game/world/ai/MyCarAIManager.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

namespace {

using engine::Vector3;

// A level template that finishes loading `frames` frames after it was asked for.
class FakeLevelLoad : public engine::detail::AsyncOperation {
public:
    // Keeps the pointer without owning it: the level has to be alive still when the load
    // completes.
    FakeLevelLoad(engine::GameObject* level, int frames) : level_(level), frames_(frames) {}

protected:
    void Step() override {
        // Counts down before it tests: with 2 frames the first step leaves 1 and does nothing, the
        // second reaches 0 and succeeds. A count of 0 or 1 succeeds on the first step.
        if (--frames_ <= 0) Succeed(static_cast<engine::Object*>(level_));
    }

private:
    engine::GameObject* level_;
    int frames_;
};

// The race flow over levels built here: a straight road on pillars' height with start and podium slots, and
// the real managers, vehicles and tables.
class LevelFlowTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The store outlives a test: each starts from a fresh save.
        engine::PlayerPrefs::DeleteAll();
        // The level save lies in this second store, so clearing the plain one alone would let a
        // test start at the level an earlier one had reached.
        engine::EncryptedPrefs::DeleteAll();
        ui = engine::GameObject::Create("ui")->AddComponent<AbsUIManagerBase>();
        ui->Init();
        // Puts a vehicle record in the garage's selection before any race asks for the player's
        // vehicle.
        GarageManager::Instance()->currentSelectData = Record(2000001);
        // The opponents draw from the device clock: on the wall clock a race would differ from run to run.
        engine::DateTime::SetClock([] { return std::chrono::sys_days(std::chrono::year(2026) / 1 / 1); });
    }
    void TearDown() override {
        // An empty clock takes the place of the fixed one, so that the fixed date does not reach
        // beyond this fixture.
        engine::DateTime::SetClock({});
        VehicleTest::TearDown();
    }

    // With `fakeLoads` the levels built here load through a loader that answers two frames later; else the
    // generated levels of the tables load through the addressable loader.
    void StartManagers(bool fakeLoads = true) {
        // Needed for the generated levels only; the fake loader never asks the addressables for a
        // level.
        if (!fakeLoads) engine::Addressables::Initialize();
        MyCarAIManager::Instance()->Init();
        ItemManager::Instance()->Init();
        ShopManager::Instance()->Init();
        SalePopupWindowManager::Instance()->Init();
        GameManager* game = GameManager::Instance();
        // Replaced before Init, so that every draw the game makes through it from there on takes
        // the first entry. A test that wants other draws sets its own after this.
        game->randomIndex = [](int) { return 0; };
        game->Init();
        BossManager::Instance()->Init();
        if (!fakeLoads) return;
        // The reference's GUID is the template's name here, see Info. The map is read when a level
        // is loaded, not now, so a template may still be added after the managers have started; a
        // name that is missing by then throws from at().
        game->levelLoader = [this](const engine::AssetReference& reference) {
            auto op = std::make_shared<FakeLevelLoad>(templates.at(reference.AssetGUID), 2);
            op->Start();
            return engine::AsyncOperationHandle<engine::GameObject>(op);
        };
    }

    // The committed level `name`, the `number`th of the order, loaded from its generated template and raced
    // with the finger down; its route.
    const std::vector<LevelProgressNode>& RaceCommittedLevel(int number, const std::string& name) {
        // The number counts from 1 and the index from 0: level 7 is saved as levelCount 7 and
        // LevelIndex 6. It has to be written before the managers start, as they read it then.
        engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENT_LEVEL_KEY, R"({"levelCount":)" + std::to_string(number) +
                                                                                R"(,"LevelIndex":)" + std::to_string(number - 1) + "}");
        StartManagers(false);
        GameManager* game = GameManager::Instance();
        game->RealLoadNextLevel();
        // The name is known at once, before a frame has passed, so a wrong entry in the order
        // shows here and not as a timeout later.
        EXPECT_EQ(game->currentLevelStandardName, name);
        FramesUntil([&] { return Opened(ViewCode::Main) > 0; });
        // Only once Main is up: the vehicles are then on their slots and the race can begin.
        BossManager::Instance()->CallBegin();
        InputManager::Instance()->SetHandThrottleInput(true);
        // A reference into the placed level's own component: it holds only as long as that level
        // stands, so a caller that races on to the next level must not keep it.
        return game->LevelRoot->GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList;
    }

    // A level `name` with `slots` start slots, loaded through the variant reference `name`: a live object
    // kept inactive, as a template is until it is placed.
    engine::GameObject* Level(const std::string& name, int slots) {
        // The route has three points, 800 m along z in a straight line.
        engine::GameObject* root = Route({{0, 0, 0}, {0, 0, 400}, {0, 0, 800}}, {-6, 6});
        root->name = name;
        auto* constants = root->AddComponent<MonoLevelConst>();
        auto* podium = engine::GameObject::Create("podium", root->transform());
        podium->transform()->SetPosition({0, 30, 700});
        for (int i = 0; i < slots; ++i) {
            auto* begin = engine::GameObject::Create("begin_" + std::to_string(i), root->transform());
            // Five slots to a row, 3 m apart, and rows 6 m apart: slots 0 to 4 stand at x -6, -3,
            // 0, 3 and 6 with z 5, slot 5 begins the next row at x -6, z 11.
            begin->transform()->SetPosition({-6.0f + 3 * (i % 5), 0.3f, 5.0f + 6 * (i / 5)});
            constants->beginPosList.push_back(begin->transform());
            auto* end = engine::GameObject::Create("end_" + std::to_string(i), podium->transform());
            // Local to the podium, 2 m apart, so the places move with it.
            end->transform()->SetLocalPosition({2.0f * i, 0, 0});
            constants->endPosList.push_back(end->transform());
        }
        auto* finish = engine::GameObject::Create("finish", root->transform());
        finish->SetTag("Finish");
        // 200 m before the route's end, so a vehicle still has road under it after crossing the
        // line.
        finish->transform()->SetPosition({0, 1, 600});
        auto* box = finish->AddComponent<engine::BoxCollider>();
        // A trigger reports the vehicle and lets it through; a solid box would stop it at the
        // line.
        box->isTrigger = true;
        box->size = {20, 6, 2};
        root->AddComponent<MonoAutoCallLevelRebuild>();
        auto* areas = engine::GameObject::Create("valid_areas", root->transform())->AddComponent<MonoCarValidAreaGroup>();
        // Numbered from 1 without gaps, as LevelTemplateCheck demands; the test of broken levels
        // spoils just this.
        for (int id = 1; id <= 4; ++id) {
            auto* area = engine::GameObject::Create("area_" + std::to_string(id), areas->transform())->AddComponent<MonoCarValidArea>();
            area->id = id;
            areas->validAreaList.push_back(area);
        }
        // Switched off last, when the hierarchy is complete.
        root->SetActive(false);
        // The key is what the fake loader looks up. A second level of the same name takes the
        // place of the first in the map.
        templates[name] = root;
        return root;
    }

    // A table entry with a single performance variant, whose GUID is the level's own name: that
    // ties the entry to the template Level stored under it.
    static LevelInfo Info(const std::string& name) {
        LevelInfo info;
        info.UniqueName = name;
        PerformanceLinkedLevelInfo low;
        low.AAReference.AssetGUID = name;
        info.PerformanceLinkedLevelList.push_back(low);
        return info;
    }

    // Replaces the whole shared table of normal levels. Names are not checked against the
    // templates: one without a template does no harm until it is loaded.
    void Order(std::initializer_list<std::string> names) {
        auto& table = SO_NormalLevel::Instance()->levelInfoList;
        table.clear();
        for (const auto& name : names) table.push_back(Info(name));
    }

    // Screens opened so far (each screen object once); screens whose templates are not authored yet (the
    // result screen) count when they were asked for.
    int Opened(const ViewCode& code) const {
        int count = 0;
        // The map keeps screens that have closed since, so the count only grows within a test: a
        // second Main makes it 2 even when the first is gone.
        for (const auto& [id, opened] : seenViews) count += *opened == code;
        const bool authored = code == ViewCode::Main || code == ViewCode::Game;
        if (authored) return count;
        // A screen without a template leaves no object to see, only this log line, which has to
        // match word for word. One request gives one line, so asking twice counts as 2.
        for (const auto& entry : engine::Log::Entries())
            count += entry.message == "UI: no template for screen " + code.Path;
        return count;
    }

    // Goes through Step and not straight to the engine, as otherwise screens opened meanwhile
    // would be missed by Opened.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Tests the condition before each frame, so it costs no frame when it holds already. At the
    // limit it returns without failing, and does not test again after the last frame: callers have
    // to check the outcome themselves. The default of 600 frames is 10 s at 60 a second.
    // Conditions may count or sample, as they run once for each frame.
    void FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Step();
    }
    // One engine frame, then a look at the open screens. Emplace leaves an id it knows alone, so a
    // screen that stays open for many frames is entered once. A screen that opens and closes
    // within the same frame goes unseen.
    void Step() {
        engine::Runtime::Step();
        for (const auto& view : ui->viewList)
            if (view) seenViews.emplace(view->GetInstanceID(), view->ViewCode_);
    }

    // Matches a part of a message, so a test can name the fault without the text around it.
    static bool LogHas(const std::string& text) {
        for (const auto& entry : engine::Log::Entries())
            if (entry.message.find(text) != std::string::npos) return true;
        return false;
    }

    AbsUIManagerBase* ui = nullptr;
    // Holds the code and not the view, so that an entry can still be compared after its screen is
    // gone.
    std::map<int, const ViewCode*> seenViews;  // instance id -> code
    // By level name, which is also the GUID the fake loader is asked for.
    std::map<std::string, engine::GameObject*> templates;
};

// A whole round with the generated levels: load, line-up, race, result, save, teardown and the
// next level, then a restart of the managers to see that the gold was stored.
TEST_F(LevelFlowTest, AFreshSaveRacesTheFirstLevelThenSavesTheOrderAndLoadsTheNextAfterTheTeardown) {
    StartManagers(false);
    GameManager* game = GameManager::Instance();
    game->RealLoadNextLevel();
    EXPECT_EQ(game->currentLevelStandardName, "level_01");
    EXPECT_EQ(game->currentUploadLevelID, 10001);
    EXPECT_EQ(game->currentUploadLevelType, 1);
    EXPECT_FLOAT_EQ(game->loadingProgress, 0);

    FramesUntil([&] { return Opened(ViewCode::Main) > 0; });
    ASSERT_TRUE(game->LevelRoot);
    ASSERT_EQ(game->CurrentCarList.size(), 6u) << "the player and the first roster row's five opponents";
    MonoLevelConst* constants = game->monoLevelConst();
    for (std::size_t slot = 0; slot < 6; ++slot) {
        ASSERT_TRUE(game->CurrentCarList[slot]) << slot;
        const Vector3 at = game->CurrentCarList[slot]->transform()->position();
        const Vector3 want = constants->beginPosList[slot]->position();
        // Compares x and z only, since the vehicle may settle on its wheels in height.
        EXPECT_NEAR(at.x, want.x, 0.05f) << "slot " << slot << " stands on its start slot";
        EXPECT_NEAR(at.z, want.z, 0.05f) << slot;
    }
    EXPECT_NEAR(game->loadingProgress, 0.9f, 1e-4f);
    const engine::RenderSettings& look = engine::RenderSettings::current();
    EXPECT_TRUE(look.fog) << "the level's own haze, over the fog the level turns off as it is placed";
    EXPECT_FLOAT_EQ(look.fogEndDistance, 450);
    EXPECT_EQ(Opened(ViewCode::Main), 1) << "both readiness signals start the race preparation once";
    EXPECT_FALSE(game->CurrentCarList[0]->isCarColliderEnable) << "not before the race begins";

    BossManager::Instance()->CallBegin();
    EXPECT_TRUE(game->CurrentCarList[0]->isCarColliderEnable);
    InputManager::Instance()->SetHandThrottleInput(true);
    engine::Ref<MonoPlayerCarLevelProgress> progress = MyCarAIManager::Instance()->playerProgress;
    ASSERT_TRUE(progress);
    const int goldBefore = ItemManager::Instance()->Gold;
    // `lowest` begins above anything on the track, so the first sample replaces it. A dip under
    // the road at any frame stays recorded, which a look at the end would miss.
    float midway = 0, lowest = 1000;
    int frames = 0;
    FramesUntil([&] {
        ++frames;
        if (game->CurrentCarList[0]) lowest = std::min(lowest, game->CurrentCarList[0]->transform()->position().y);
        // Keeps the first sample past 0.3, a sign that progress grew during the race and was not
        // merely set at the line.
        if (progress->Progress() > 0.3f && midway == 0) midway = progress->Progress();
        return Opened(ViewCode::Result) > 0;
    }, 60 * 40);
    EXPECT_GT(midway, 0.3f) << "progress counted along the route";
    EXPECT_GT(frames, 60 * 8) << "615 m from a standing start, and 2.5 s to the result";
    EXPECT_GT(lowest, 25) << "on the raised track all the way";
    ASSERT_TRUE(game->respownArea) << "the checkpoints along the road saw the player";
    EXPECT_GT(game->respownArea->id, 20);
    EXPECT_TRUE(progress->IsFinish());
    // The opponents race too: the player's rank is its place among the finishers.
    const auto& finishers = MyCarAIManager::Instance()->finishList;
    // The list holds interface pointers, so the player's progress is cast to that type before the
    // addresses are compared. The first entry has index 0 and rank 1.
    const auto at = std::find(finishers.begin(), finishers.end(), static_cast<ILevelProgress*>(progress.get()));
    ASSERT_NE(at, finishers.end());
    EXPECT_EQ(progress->Rank(), at - finishers.begin() + 1);
    EXPECT_EQ(Opened(ViewCode::Result), 1);
    EXPECT_EQ(game->lastResult.levelID, 1);
    EXPECT_EQ(game->lastResult.rank, progress->Rank());
    const int gold[] = {300, 200, 150, 100};
    // Ranks from 4 on share the last row: rank 2 gives index 1 and 200 gold, rank 6 is clamped to
    // 4 and gives 100.
    EXPECT_EQ(game->lastResult.gold, gold[std::clamp(progress->Rank(), 1, 4) - 1]) << "the rank's row";
    // Compared as text, so the names and the order of the fields are fixed too. Level 1 is done:
    // the count moves to 2 and the index, from 0, to 1.
    EXPECT_EQ(engine::EncryptedPrefs::GetString(ConstSaveKey::CURRENT_LEVEL_KEY),
              R"({"beenUsedLevel":null,"lastMaxLevelIndex":0,"levelCount":2,"LevelIndex":1,"currentMaxLevelCount":8})");

    const int reward = game->lastResult.gold;
    EXPECT_EQ(ItemManager::Instance()->Gold, goldBefore + reward) << "paid with the level save, before the screen counts it";

    // The result screen's gold step, then the Loading screen, and only once it covers the scene the teardown.
    engine::Ref<engine::GameObject> oldLevel = game->LevelRoot;
    // These references turn false once their object is destroyed, which is how the order of the
    // teardown is observed.
    engine::Ref<CarForSelect> oldPlayer = game->CurrentCarList[0];
    bool goneBeforeLoading = false;
    FramesUntil([&] {
        // Sampled on every frame and latched: the order in which vehicles and screen came cannot
        // be told afterwards, when both have happened.
        goneBeforeLoading |= !oldPlayer && Opened(ViewCode::Loading) == 0;
        return !oldPlayer;
    }, 60 * 6);
    EXPECT_FALSE(goneBeforeLoading) << "nothing goes before the Loading screen is in";
    EXPECT_EQ(Opened(ViewCode::Loading), 1);
    EXPECT_FALSE(oldPlayer) << "the result screen led on to the teardown";
    EXPECT_TRUE(oldLevel) << "the level waits 50 ms after the vehicles";
    FramesUntil([&] { return game->currentLevelStandardName == "level_02"; }, 60);
    EXPECT_FALSE(oldLevel);
    EXPECT_EQ(game->currentUploadLevelID, 10002);
    // Main was counted once for the first race, so only a second screen object ends this wait.
    FramesUntil([&] { return Opened(ViewCode::Main) > 1; });
    EXPECT_FALSE(ui->GetView<AbsViewBase>(ViewCode::Result)) << "the result screen closed itself";
    EXPECT_EQ(game->LevelRoot->name, "level_02");
    EXPECT_EQ(ItemManager::Instance()->Gold, goldBefore + reward) << "the screen shows the gain, it pays nothing again";

    // Drops the managers and builds the item manager anew, so that the gold can come only from the
    // store and not from a field still in memory.
    AbsManager::DropAll();
    ItemManager::Instance()->Init();
    EXPECT_EQ(ItemManager::Instance()->Gold, goldBefore + reward) << "after a restart";
}

// Two faults: too few start slots, met on the way through the real loading, and a gap in the area
// numbers, put to the check directly.
TEST_F(LevelFlowTest, ABrokenLevelIsRefusedNamingTheLevelAndTheFaultAndTheHomeScreenOpens) {
    // Two slots for the player and five opponents. The refusal must leave no level behind and
    // still bring the player to Main.
    Level("Short", 2);
    Order({"Short"});
    StartManagers();
    GameManager::Instance()->RealLoadNextLevel();
    FramesUntil([&] { return Opened(ViewCode::Main) > 0; }, 30);
    EXPECT_EQ(Opened(ViewCode::Main), 1);
    EXPECT_FALSE(GameManager::Instance()->LevelRoot);
    EXPECT_TRUE(LogHas("Level \"Short\" refused: beginPosList has 2 slots for 6 racers"));

    engine::GameObject* gap = Level("Gap", 5);
    // The third area, index 2, carried id 3; with 5 the ids run 1, 2, 5, 4. The message has to
    // name the index, the id found and the one expected.
    gap->GetComponentInChildren<MonoCarValidAreaGroup>(true)->validAreaList[2]->id = 5;
    EXPECT_EQ(LevelTemplateCheck::Check(*gap, 4, false),
              "MonoCarValidAreaGroup.validAreaList[2].id is 5, not 3: areas are numbered from 1 without gaps");
}

// The parameter is the text put in place of the level save.
class DamagedSaveTest : public LevelFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedSaveTest, StartsAtTheFirstLevelAndKeepsTheRecordAside) {
    const std::string key(ConstSaveKey::CURRENT_LEVEL_KEY);
    // Finds the first free number for the copy set aside, before the managers take it: if "-1"
    // were there already, the damaged text would be expected under "-2".
    int aside = 1;
    while (engine::EncryptedPrefs::HasKey(key + ".unreadable-" + std::to_string(aside))) ++aside;
    engine::EncryptedPrefs::SetString(key, GetParam());
    Level("L1", 5);
    Level("L2", 5);
    Order({"L1", "L2"});
    StartManagers();
    GameManager* game = GameManager::Instance();
    EXPECT_EQ(game->levelSave.levelCount, 1);
    EXPECT_EQ(game->levelSave.LevelIndex, 0);
    game->RealLoadNextLevel();
    EXPECT_EQ(game->currentLevelStandardName, "L1");
    // The copy has to equal the damaged text exactly, so nothing of the player's record is lost by
    // starting over.
    EXPECT_EQ(engine::EncryptedPrefs::GetString(key + ".unreadable-" + std::to_string(aside)), GetParam());
}

// One text breaks off in the middle of an object, the other is no JSON from its first character.
INSTANTIATE_TEST_SUITE_P(TruncatedOrNotJson, DamagedSaveTest, ::testing::Values("{\"levelCount\":", "not json at all"));

TEST_F(LevelFlowTest, TheBossLevelIsChosenWhenItIsDueAndTheRoundNamesIt) {
    Level("Boss", 5);
    // L1 gets no template: the boss level goes before the normal order, so L1 is never loaded.
    Order({"L1"});
    auto& bossLevels = SO_AboutBoss::Instance()->bossLevelList;
    bossLevels.clear();
    BossLevelInfo info;
    // Assigns the part shared with normal levels only; the boss's own fields keep their defaults.
    static_cast<LevelInfo&>(info) = Info("Boss");
    bossLevels.push_back(info);
    StartManagers();
    BossManager* boss = BossManager::Instance();
    // While no boss is due the answer is -1; after the fourth cup it is the round, counted from 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boss->AddBossProcess(1), -1);
    EXPECT_EQ(boss->AddBossProcess(1), 0) << "the fourth cup opens round 0's boss";
    GameManager* game = GameManager::Instance();
    game->RealLoadNextLevel();
    EXPECT_EQ(game->currentLevelStandardName, "Boss");
    // Round 0 of the boss levels uploads as 20000 with type 2, where the first normal level is
    // 10001 with type 1.
    EXPECT_EQ(game->currentUploadLevelID, 20000);
    EXPECT_EQ(game->currentUploadLevelType, 2);
    FramesUntil([&] { return Opened(ViewCode::Main) > 0; });
    // The player and the boss alone, where a normal race lines up six.
    ASSERT_EQ(game->CurrentCarList.size(), 2u);
    const Vector3 player = game->CurrentCarList[0]->transform()->position();
    EXPECT_NEAR(player.x, game->monoLevelConst()->beginPosList[2]->position().x, 0.05f) << "the player starts on slot 2";
    // Ends the boss's turn: the next level is a normal one again, and the round is stored at once
    // as 1.
    boss->NextBoss();
    EXPECT_FALSE(boss->isOpenBossLevel);
    EXPECT_EQ(engine::EncryptedPrefs::GetInt(BossManager::BOSS_ROUND_KEY), 1);
}

TEST_F(LevelFlowTest, ABossLevelIsStagedCountedDownByTheUmpireAndRacedOverTwoLapsToTheWin) {
    StartManagers(false);
    BikeControlManager::I()->virtualCamera = engine::GameObject::Create("cm_player")->AddComponent<engine::VirtualCamera>();
    BossManager* boss = BossManager::Instance();
    // Four cups make the boss level due, so the next load takes it and not the normal order.
    for (int i = 0; i < 4; ++i) boss->AddBossProcess(1);
    GameManager* game = GameManager::Instance();
    game->RealLoadNextLevel();
    EXPECT_EQ(game->currentLevelStandardName, "boss_01");
    FramesUntil([&] { return static_cast<bool>(boss->umpire); });
    ASSERT_TRUE(boss->umpire) << "the umpire came";
    ASSERT_TRUE(boss->bossCam);
    EXPECT_EQ(boss->bossCam->gameObject()->name, "bossCam");
    EXPECT_EQ(Opened(ViewCode::Main), 0) << "the introduction plays first";
    int introFrames = 0;
    // The increment is never 0 here, so it serves only to count: Opened is asked on each frame.
    // The 2600 ms of introduction are 156 frames at 60 a second, inside the bounds of 150 and 170.
    FramesUntil([&] { return ++introFrames && Opened(ViewCode::Main) > 0; });
    EXPECT_GE(introFrames, 150) << "300 + 2000 + 300 ms of introduction";
    EXPECT_LE(introFrames, 170);
    MonoLevelConst* constants = game->monoLevelConst();
    // The middle between slots 1 and 2. The umpire goes 8 m back from it and 5 m forward again,
    // which leaves 3.
    const Vector3 spot = (constants->beginPosList[1]->position() + constants->beginPosList[2]->position()) * 0.5f;
    EXPECT_NEAR(Vector3::Distance(boss->umpire->transform()->position(), spot), 3, 0.1f)
        << "stepped back 8 and walked 5 towards the racers";
    EXPECT_FALSE(boss->isNeedBossEnterAnimBeforeViewMain);

    int begun = 0, frame = 0, begunAt = 0;
    EventCenter::AddListener(EventCode::Game_LevelBegin, EventHandler(this, [&](const std::any&, const KTEventArgs&) {
        // Counts the events as well as noting the frame, so that a repeated begin would show.
        ++begun;
        begunAt = frame;
    }));
    boss->CallBegin();
    // The first frame on which each text of the count was seen. A text that never came reads as 0
    // below and fails the comparison.
    std::map<std::string, int> shownAt;
    FramesUntil([&] {
        ++frame;
        if (begun == 0) boss->CallBegin();  // a second hold during the count does nothing
        if (auto* view = ui->GetView<ViewBossCountDown>(ViewCode::BossCountDown))
            if (view->tmp_count_down && !shownAt.contains(view->tmp_count_down->text)) shownAt[view->tmp_count_down->text] = frame;
        return begun > 0;
    });
    EXPECT_EQ(begun, 1);
    // 5420 ms at 60 frames a second are 325 frames; the \"3\" comes after 2420 ms, at frame 145,
    // and the \"1\" after 4420 ms, at frame 265. The margin is 3 frames, 50 ms.
    EXPECT_NEAR(begunAt, (420 + 2000 + 3000) * 60 / 1000, 3) << "a 6 s start clip: \"开始\" 5.42 s after the hold";
    EXPECT_NEAR(shownAt["3"], (420 + 2000) * 60 / 1000, 3);
    EXPECT_NEAR(shownAt["1"], (420 + 4000) * 60 / 1000, 3);

    InputManager::Instance()->SetHandThrottleInput(true);
    InputManager::Instance()->SetDragPointRatio(0.35f);  // right of the middle line, clear of the spikes on it
    // The boss races slower than the player's top speed: the win is what this test stages.
    for (auto& [name, ai] : MyCarAIManager::Instance()->aiCarDic) ai->aiInfo.MaxSpeed = 80;
    engine::Ref<MonoPlayerCarLevelProgress> progress = MyCarAIManager::Instance()->playerProgress;
    ASSERT_TRUE(progress);
    // Laps and rank are taken inside the arrival event, so that what happens after the line cannot
    // change them.
    int lapOneAt = 0, lapsAtFinish = 0, rankAtFinish = 0, finished = 0;
    EventCenter::AddListener(EventCode::Game_PlayerArriveFinishArea, EventHandler(this, [&](const std::any&, const KTEventArgs&) {
        ++finished;
        lapsAtFinish = progress->LapsNum();
        rankAtFinish = progress->Rank();
    }));
    // Counts from zero again, so that `lapOneAt` measures the first lap and not the count-down
    // before it.
    frame = 0;
    FramesUntil([&] {
        ++frame;
        if (progress->LapsNum() == 1 && lapOneAt == 0) lapOneAt = frame;
        return finished > 0;
    }, 60 * 300);
    EXPECT_GT(lapOneAt, 60 * 20) << "a whole lap first";
    ASSERT_EQ(finished, 1) << "the second lap line ends the race";
    EXPECT_EQ(lapsAtFinish, 2);
    EXPECT_EQ(rankAtFinish, 1);
    // 1.5 s are 90 frames; the limit of 120 leaves half a second to spare.
    FramesUntil([&] { return Opened(ViewCode::BossLevelWin) > 0; }, 120);
    EXPECT_EQ(Opened(ViewCode::BossLevelWin), 1) << "1.5 s after the second lap line";
    EXPECT_FALSE(boss->umpire) << "the umpire walked off and went";
    EXPECT_EQ(ui->GetView<ViewBossCountDown>(ViewCode::BossCountDown), nullptr)
        << "the count-down went once the race screen was up";
    EXPECT_EQ(ui->GetView<AbsViewBase>(ViewCode::Game), nullptr) << "the win screen closed the race screen";
}

TEST_F(LevelFlowTest, BackgroundDownloadsAskForTheComingBossLevelAndTheLaterLevels) {
    // A set amount for each frame, so that the pace of a download does not hang on the machine.
    engine::Settings::Set("download-bytes-per-frame", "200000");
    // Runs the background download for a player at the given level and returns the names of the
    // batches asked for. Each call resets the engine and starts the managers anew, so no request
    // of an earlier call is left in the list.
    auto downloaded = [](int levelCount) {
        engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENT_LEVEL_KEY,
                                          R"({"levelCount":)" + std::to_string(levelCount) + R"(,"LevelIndex":0})");
        engine::Runtime::Reset();
        engine::Addressables::Initialize();
        MyAAManager::Instance()->Init();
        GameManager::Instance()->Init();
        auto wait = GameManager::Instance()->DownLoadLevel();
        // Steps the engine directly: no screens are counted here, and `ui` dates from before the
        // reset.
        for (int i = 0; i < 600 && !wait.IsCompleted(); ++i) engine::Runtime::Step();
        std::vector<std::string> batches;
        for (const auto& [name, info] : MyAAManager::Instance()->AADownLoadRequestDic) batches.push_back(name);
        GameManager::Instance()->DownLoadCheckFinish();
        // The closing check has to report completion even when no batch was asked for, as at level
        // 2.
        EXPECT_TRUE(GameManager::Instance()->loadingDataForDownload.isDone) << levelCount;
        return batches;
    };
    // At level 2 neither the later levels nor a boss are asked for yet.
    EXPECT_EQ(downloaded(2), std::vector<std::string>{}) << "too early";
    // The content is all on the device: every batch answers 0 bytes, so none of them stops the walk.
    const std::vector<std::string> later{"level_05", "level_06", "level_07", "level_08"};
    EXPECT_EQ(downloaded(5), later) << "the levels from the fifth on";
    std::vector<std::string> withBoss = later;
    withBoss.insert(withBoss.begin(), "boss_01");
    EXPECT_EQ(downloaded(8), withBoss) << "the boss cup opens every 4 levels: the coming boss first, round 2 of 2";
}

TEST_F(LevelFlowTest, ThePlayerRidesThroughThePipeOfTheSeventhLevelAndOn) {
    const auto& route = RaceCommittedLevel(7, "level_07");
    InputManager::Instance()->SetDragPointRatio(0.35f);  // clear of the pusher on the left
    GameManager* game = GameManager::Instance();
    // Progress runs over the whole route, and each stretch holds its share of it. The sum of two
    // stretches and half the third lies in the middle of the bend after the pipe: shares of 0.2,
    // 0.3 and 0.2, say, would give 0.6.
    const float afterPipe = route[0].proportion + route[1].proportion + route[2].proportion * 0.5f;
    engine::Ref<MonoPlayerCarLevelProgress> progress = MyCarAIManager::Instance()->playerProgress;
    ASSERT_TRUE(progress);
    bool inPipe = false;
    FramesUntil([&] {
        // Latched, since the vehicle has left the pipe by the time the wait ends. Without it a
        // player who got past by some other way would pass the test.
        inPipe = inPipe || (game->CurrentCarList[0] && game->CurrentCarList[0]->bikeControl()->IsDrivePipe());
        return progress->Progress() > afterPipe;
    }, 60 * 90);
    EXPECT_TRUE(inPipe) << "driven as a pipe";
    EXPECT_GT(progress->Progress(), afterPipe) << "through the pipe and on round the bend after it";
}

// The loop of the sixth level in a whole race: the player rides in flat out, is braked gently to the loop's
// speed in the way in's braking zone, goes over its top and out along the road beyond without being put back
// there, and on over the line; no opponent falls off it meanwhile. The way in lands the jump before it, and
// how the landing bounces the vehicle, and for how long its wheels spun up in the air drive it on, varies
// with the line: a few lines across the road, each its own landing.
class LevelFlowLoopTest : public LevelFlowTest, public ::testing::WithParamInterface<float> {};

TEST_P(LevelFlowLoopTest, ThePlayerRidesRoundTheLoopOfTheSixthLevelAndOnAndNoOpponentFallsOffIt) {
    const auto& route = RaceCommittedLevel(6, "level_06");
    InputManager::Instance()->SetDragPointRatio(GetParam());
    GameManager* game = GameManager::Instance();
    ASSERT_GE(route.size(), 2u);
    // The last stretch is the road beyond, the one before it the loop. The height check below
    // catches a level whose stretches have been rearranged.
    const engine::SplineComputer* loop = route[route.size() - 2].spline.get();
    ASSERT_TRUE(loop);
    const float top = loop->EvaluatePosition(0.5).y;
    ASSERT_GT(top - loop->EvaluatePosition(0).y, 40) << "the second last stretch is the loop";
    float loopStart = 0;
    // Adds up every stretch before the last two: with five stretches those are 0, 1 and 2, and the
    // loop is 3.
    for (std::size_t i = 0; i + 2 < route.size(); ++i) loopStart += route[i].proportion;
    const float loopEnd = loopStart + route[route.size() - 2].proportion;
    // Begins 0.01 before the loop's foot, so that a fall right at the entry counts as well.
    auto inLoop = [&](float progress) { return progress > loopStart - 0.01f && progress < loopEnd; };

    engine::Ref<MonoPlayerCarLevelProgress> progress = MyCarAIManager::Instance()->playerProgress;
    ASSERT_TRUE(progress);
    const auto& opponents = MyCarAIManager::Instance()->aiCarDic;
    int putBackInLoop = 0, fellOffLoop = 0;
    EventCenter::AddListener(EventCode::Game_CarRequestRespawn, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
        // A request that carries a vehicle is looked up among the opponents by its object's name,
        // and one that is not found adds nothing; a request without a vehicle is counted as the
        // player's. The position is read when the request is sent, before the vehicle is put
        // elsewhere.
        if (auto* const* car = args.TryGet<CarForSelect*>()) {
            const auto ai = opponents.find((*car)->gameObject()->name);
            fellOffLoop += ai != opponents.end() && inLoop(ai->second->Progress());
        } else {
            putBackInLoop += inLoop(progress->Progress());
        }
    }));
    // The braking zone, the way in's last 250 m: before it the jump's landing settles, and a vehicle that
    // comes down fast loses speed there to the bounce, not to braking.
    const LevelProgressNode& wayIn = route[route.size() - 3];
    // Turns 250 m into a share of the route by the stretch's own share for each metre: one of 1000
    // m with a share of 0.2 gives 0.05 before the loop.
    const float brakingFrom = loopStart - wayIn.proportion * 250 / wayIn.length;
    float highest = -1000, hardestBraking = 0, speedIn = 0;
    std::vector<float> speeds;  // km/h, a frame apart on the way in
    FramesUntil([&] {
        BikeControl* bike = game->CurrentCarList[0] ? game->CurrentCarList[0]->bikeControl() : nullptr;
        if (inLoop(progress->Progress()) && bike) highest = std::max(highest, bike->transform()->position().y);
        if (bike && progress->Progress() > brakingFrom && progress->Progress() < loopStart) {
            // `speedIn` is overwritten on each frame of the zone, so it ends as the last speed
            // before the loop's foot.
            speeds.push_back(speedIn = bike->speed);
            // Between the means of two quarter seconds: a frame holds no, one or two physics steps, and an
            // opponent riding into the player shows for a frame as a jump of its speed.
            constexpr std::size_t half = 15;
            // Two full windows of 15 are needed; with fewer samples the iterators would reach
            // before the vector's beginning.
            if (speeds.size() >= 2 * half) {
                // The mean of 15 samples that begin `from` places before the end: mean(30) is the
                // older quarter second, mean(15) the newer.
                const auto mean = [&](std::size_t from) {
                    return std::accumulate(speeds.end() - static_cast<std::ptrdiff_t>(from),
                                           speeds.end() - static_cast<std::ptrdiff_t>(from - half), 0.0f) / static_cast<float>(half);
                };
                // The windows' centres lie 15 frames apart, 0.25 s at 60 a second, and 3.6 turns
                // km/h into m/s. A drop from 108 to 90 km/h is 5 m/s in 0.25 s, 20 m/s², which is
                // just too hard. Speeding up gives a negative value, which the maximum ignores.
                hardestBraking = std::max(hardestBraking, (mean(2 * half) - mean(half)) / 3.6f /
                                                              (static_cast<float>(half) * engine::Time::deltaTime()));
            }
        }
        return progress->Progress() > loopEnd + 0.01f;
    }, 60 * 150);
    EXPECT_LT(hardestBraking, 20) << "m/s², braked gently on the way in";
    EXPECT_LT(speedIn, 100) << "km/h, brought down near the loop's own speed at its foot";
    // Progress alone would also grow for a vehicle that cut across the foot; the height shows that
    // it went over the top.
    EXPECT_GT(highest, top - 3) << "over the top of the loop";
    EXPECT_EQ(putBackInLoop, 0) << "never put back on the loop";
    ASSERT_GT(progress->Progress(), loopEnd) << "out of the loop on the road beyond";
    // Races on to the line, so that opponents behind the player are watched on the loop for
    // longer.
    FramesUntil([&] { return progress->IsFinish(); }, 60 * 30);
    EXPECT_TRUE(progress->IsFinish()) << "on over the finish line";
    EXPECT_EQ(fellOffLoop, 0) << "no opponent fell off the loop";
}

// One line on the left, the middle one and one on the right.
INSTANTIATE_TEST_SUITE_P(Lines, LevelFlowLoopTest, ::testing::Values(-0.6f, 0.0f, 0.6f));

// Every banked bend of the committed levels leans into its turn, its low side on the inside, so that it helps
// a vehicle round rather than sliding it out over the far kerb. The left ones leaned out: on the sixth level's
// S-bend the opponents went over the right-hand kerb a dozen times a race.
class LevelFlowBankTest : public LevelFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelFlowBankTest, EveryBankedBendLeansIntoItsTurn) {
    const std::string name = fmt::format("level_{:02}", GetParam());
    int left = 0, right = 0;
    // The race is started only to have the level placed with its route; nothing is driven here.
    for (const LevelProgressNode& node : RaceCommittedLevel(GetParam(), name)) {
        const engine::SplineComputer* road = node.spline.get();
        if (!road) continue;
        // The turn is measured between 0.3 and 0.7, where a bend is well under way, and the lean
        // in its middle.
        const engine::SplineSample in = road->Evaluate(0.3), middle = road->Evaluate(0.5), out = road->Evaluate(0.7);
        // Forward along z turning to x gives a cross product that points up, so +1 for a right
        // angle to the right. Between level directions it is the sine of the angle.
        const float turn = Vector3::Dot(Vector3::Cross(in.forward, out.forward), Vector3::up());  // > 0 to the right
        // Up crossed with forward points to the road's right. A surface whose normal tips that way
        // has its low side on the right and gives a positive value.
        const float lean = Vector3::Dot(middle.up, Vector3::Cross(Vector3::up(), middle.forward).normalized());
        // 0.05 is the sine of about 3 degrees. Below it the sign says little, and a flat bend or a
        // canted straight has nothing to compare.
        if (std::fabs(turn) < 0.05f || std::fabs(lean) < 0.05f) continue;  // straight, or level
        (turn > 0 ? right : left) += 1;
        // Lean and turn have to share a sign: -0.2 in a bend of -0.5 gives 0.1 and passes, 0.2 in
        // the same bend gives -0.1 and fails.
        EXPECT_GT(lean * turn, 0) << road->gameObject()->name << ": leans " << (lean > 0 ? "right" : "left")
                                  << " in a bend to the " << (turn > 0 ? "right" : "left");
    }
    // Without this a level whose stretches were all skipped would pass with nothing looked at.
    EXPECT_GT(left + right, 0) << "banked bends to look at";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFlowBankTest, ::testing::Values(5, 6, 7, 8));

TEST_F(LevelFlowTest, TheOpponentsSpinTheirWheelsWithTheirCollidersAndRideUpright) {
    StartManagers(false);
    GameManager* game = GameManager::Instance();
    game->RealLoadNextLevel();
    FramesUntil([&] { return Opened(ViewCode::Main) > 0; });
    BossManager::Instance()->CallBegin();
    InputManager::Instance()->SetHandThrottleInput(true);
    // Four seconds, so that the wheels are well above the 100 rpm asked for below.
    Frames(60 * 4);
    std::vector<std::pair<MonoMotorGestureController*, float>> wheels;
    // From 1 on, as entry 0 is the player.
    for (std::size_t i = 1; i < game->CurrentCarList.size(); ++i) {
        CarForSelect* car = game->CurrentCarList[i].get();
        if (auto* gesture = car ? car->GetComponent<MonoMotorGestureController>() : nullptr)
            wheels.emplace_back(gesture, gesture->wheelDataList[0].rotation);
    }
    Frames(6);  // a frame need not hold a physics step
    for (const auto& [gesture, before] : wheels) {
        SCOPED_TRACE(gesture->gameObject()->name);
        // The visible wheel turns with its collider, as the player's does.
        EXPECT_GT(gesture->w_front->rpm(), 100) << "driving";
        EXPECT_NE(gesture->wheelDataList[0].rotation, before);
        // Their steer stays 0: no lean.
        EXPECT_NEAR(gesture->leanRatio, 0, 0.01f);
    }
    // Counted at the end, as an opponent without the controller is left out of the list and would
    // otherwise go unnoticed.
    const int opponents = static_cast<int>(wheels.size());
    EXPECT_EQ(opponents, 5);
}

// Sends the two signals by hand, with no level loaded, so that nothing else can trigger the
// preparation.
TEST_F(LevelFlowTest, BothReadinessSignalsInEitherOrderPrepareTheStartOnce) {
    StartManagers();
    GameManager* game = GameManager::Instance();
    for (bool buildFirst : {true, false}) {
        // Opened never goes down, so the second pass compares with the count it begins with.
        const int before = Opened(ViewCode::Main);
        // Back to zero for each pass, otherwise the signals of the first would count towards the
        // second.
        game->levelLoadComponentCount = 0;
        // Both are std::function because the choice between them below needs one common type, and
        // two lambdas never share one.
        const std::function<void()> build = [&] { EventCenter::SendEvent(this, EventCode::Game_LevelDynamicBuildFinish); };
        const std::function<void()> opponents = [&] { game->CheckLevelLoadFinishCount(); };
        (buildFirst ? build : opponents)();
        Frames(10);
        EXPECT_EQ(Opened(ViewCode::Main), before) << "one signal is not enough";
        (buildFirst ? opponents : build)();
        Frames(10);
        EXPECT_EQ(Opened(ViewCode::Main), before + 1) << (buildFirst ? "build first" : "opponents first");
        // Main has to be closed before the other order is tried: only a new screen object raises
        // the count. The frames after it give the closing time to finish.
        ViewCloseCommand::Create(ViewCode::Main).Execute();
        Frames(30);
    }
}

TEST_F(LevelFlowTest, TheRandomCycleBeginsAfterTheLastLevelAndNeverRepeatsTheLastOne) {
    Order({"L1", "L2", "E3", "L4"});
    StartManagers();
    GameManager* game = GameManager::Instance();
    int draw = 0;
    // Draws run 0, 1, 2 and on, wrapped to the count asked for, in place of the constant 0 from
    // StartManagers, so that the cycles are really mixed.
    game->randomIndex = [&](int count) { return draw++ % count; };
    std::vector<std::string> played;
    // The save starts at L1, so the first finish leads to L2. Three finishes reach the end of the
    // order, the other six fill two cycles of three.
    for (int finish = 0; finish < 9; ++finish) {
        game->AddAndSaveLevel();
        played.push_back(SO_NormalLevel::Instance()->levelInfoList[static_cast<std::size_t>(game->levelSave.LevelIndex)].UniqueName);
    }
    // Four levels in order, then cycles of the three without "E", the first of a cycle never the last before.
    EXPECT_EQ(played[0], "L2");
    EXPECT_EQ(played[2], "L4");
    // Starts with the first random level, which is compared with L4, the last of the fixed order;
    // the step from one cycle to the next is covered in the same way.
    for (std::size_t i = 3; i < played.size(); ++i) {
        EXPECT_NE(played[i][0], 'E') << i;
        EXPECT_NE(played[i], played[i - 1]) << i;
    }
}

TEST_F(LevelFlowTest, AnEmptyMeshBuilderReportsTheLevelBuiltOnTheThirdFrame) {
    int built = 0;
    EventCenter::AddListener(EventCode::Game_LevelDynamicBuildFinish,
                             EventHandler(this, [&](const std::any&, const KTEventArgs&) { ++built; }));
    engine::GameObject::Create("level")->AddComponent<MonoAutoCallLevelRebuild>();
    // Watched on both sides: nothing after two frames, one event on the third, and no second one
    // in the three frames that follow.
    Frames(2);
    EXPECT_EQ(built, 0);
    Frames(1);
    EXPECT_EQ(built, 1);
    Frames(3);
    EXPECT_EQ(built, 1);
}

}  // namespace

