// A race on a committed level whose roster names an opponent the table does not have.
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/garage/GarageManager.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

// Sets up a race that runs the same way each time: SetUp starts the managers, Only narrows the
// tables to one level and one roster, RealLoadNextLevel loads it and Begin waits for the cars and
// starts them.
class OpponentRaceTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        PerformanceTool::currentFpsLevel = FpsLevel::Low;
        engine::GameObject::Create("ui")->AddComponent<AbsUIManagerBase>()->Init();
        GarageManager::Instance()->currentSelectData = Record(2000001);
        engine::Addressables::Initialize();
        MyCarAIManager::Instance()->Init();
        GameManager* game = GameManager::Instance();
        // Every random pick takes index 0, so the level and the roster do not vary between runs.
        game->randomIndex = [](int) { return 0; };
        game->Init();
        BossManager::Instance()->Init();
    }

    // Makes the committed level `name` the only one, raced against the roster `ids`.
    void Only(const std::vector<LevelInfo>& all, const std::string& name, std::vector<int> ids) {
        SO_NormalLevel* table = SO_NormalLevel::Instance().get();
        // The list is emptied before all is read, so all must be a copy. Passing the table's own
        // list would leave nothing to push back.
        table->levelInfoList.clear();
        for (const LevelInfo& info : all)
            if (info.UniqueName == name) table->levelInfoList.push_back(info);
        AiArray roster;
        roster.aiArray = std::move(ids);
        table->aiList = {roster};
    }

    // Waits for the level `name` and its opponents, then begins the race with the finger down.
    static void Begin(const std::string& name) {
        GameManager* game = GameManager::Instance();
        // The player's car is in CurrentCarList but not in aiCarDic, hence the + 1. The check for
        // an empty list is needed because 0 + 1 >= 0 would otherwise end the wait too early. After
        // 600 steps it goes on regardless, and the callers' size checks then fail.
        for (int i = 0; i < 600 && !(game->LevelRoot && game->currentLevelStandardName == name &&
                                     MyCarAIManager::Instance()->aiCarDic.size() + 1 >= game->CurrentCarList.size() &&
                                     !game->CurrentCarList.empty());
             ++i)
            engine::Runtime::Step();
        for (int i = 0; i < 120; ++i) engine::Runtime::Step();
        BossManager::Instance()->CallBegin();
        InputManager::Instance()->SetHandThrottleInput(true);
    }
};

TEST_F(OpponentRaceTest, AnOpponentMissingFromTheTableIsReportedAndTheRaceGoesOnWithoutIt) {
    const std::vector<LevelInfo> all = SO_NormalLevel::Instance()->levelInfoList;
    Only(all, all.front().UniqueName, {106, 4242, 108});
    GameManager::Instance()->RealLoadNextLevel();
    Begin(all.front().UniqueName);
    bool reported = false;
    // Looks for the text anywhere in an entry, so words around it do not matter, but the level
    // name and the id must both be right.
    for (const auto& entry : engine::Log::Entries())
        reported |= entry.message.find("\"" + all.front().UniqueName + "\": opponent 4242 has no row") != std::string::npos;
    EXPECT_TRUE(reported);
    MyCarAIManager* manager = MyCarAIManager::Instance();
    // Three ids were asked for and 4242 is skipped, which leaves 106 and 108. The check stops the
    // test, since the progress loop would pass on an empty dictionary.
    ASSERT_EQ(manager->aiCarDic.size(), 2u);
    for (int frame = 0; frame < 60 * 10; ++frame) engine::Runtime::Step();
    for (auto& [id, ai] : manager->aiCarDic) EXPECT_GT(ai->Progress(), 0.1f) << id;
    EXPECT_EQ(manager->orderList.size(), 3u) << "two opponents and the player ranked";
}

// Each opponent's vehicle wears the paint, tyre mark and rider outfit of its own row of the opponent table.
TEST_F(OpponentRaceTest, TheOpponentsWearTheirRowsDress) {
    const std::vector<LevelInfo> all = SO_NormalLevel::Instance()->levelInfoList;
    Only(all, all.front().UniqueName, {103, 104, 112});
    GameManager::Instance()->RealLoadNextLevel();
    Begin(all.front().UniqueName);
    MyCarAIManager* manager = MyCarAIManager::Instance();
    ASSERT_EQ(manager->aiCarDic.size(), 3u);
    for (auto& [name, ai] : manager->aiCarDic) {
        SCOPED_TRACE(name);
        const AIConfig& row = ai->aiInfo;
        auto* dressing = ai->Car()->GetComponent<CarPaintAndUpgrade>();
        ASSERT_NE(dressing, nullptr);
        // The key ends in _1 for fewer than two stars and in _2 from two stars up: CarID 2000003
        // with PaintID 2010004 and 2 stars gives CarPaint_2000003/2010004_2.mat.
        const std::string paint = "CarPaint_" + std::to_string(row.CarID) + "/" + std::to_string(row.PaintID) + "_" +
                                  (row.Stars < 2 ? "1" : "2") + ".mat";
        ASSERT_FALSE(dressing->materialKeyList().empty());
        EXPECT_EQ(dressing->materialKeyList().back(), paint);
        // The tyre mark's id comes from the row's NeonLampID, despite the name of that field.
        EXPECT_EQ(dressing->lastSkidMarkId, row.NeonLampID);
        // Loads the outfit the row names and waits for it, so that its colour can be compared with
        // what the rider wears; the materials need not be the same object.
        const engine::Material* outfit = MyAAManager::Instance()
                                             ->RequestAAReturnHandler<engine::Material>("roledress_" + std::to_string(row.DriverOutfitID))
                                             .WaitForCompletion();
        ASSERT_NE(outfit, nullptr);
        // An empty array would let the loop below pass without checking a single suit.
        ASSERT_FALSE(dressing->RoleSkinnedMeshRendererArray.empty());
        for (const auto& suit : dressing->RoleSkinnedMeshRendererArray) EXPECT_EQ(suit->sharedMaterial()->color(), outfit->color());
    }
}

}  // namespace
