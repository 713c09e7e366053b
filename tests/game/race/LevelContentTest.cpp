/*
 * Loads the real level content and runs the load check over it, for the normal and the boss tables
 * alike. The check lambda notes the name of each level it is given, so the comparison with the
 * recipe directory has to come last, when both tables have been gone through.
 */
#include <filesystem>

#include "engine/assets/Addressables.h"
#include "game/race/levels/LevelTemplateCheck.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/VehicleFixture.h"

namespace {

using LevelContent = VehicleTest;

// Every tier's template of every level in the tables loads and passes the load check with the racers the
// tables give it, and every committed recipe is in a table.
TEST_F(LevelContent, EveryLevelOfTheTablesLoadsAndPassesTheLoadCheckAtEveryTier) {
    engine::Addressables::Initialize();
    std::set<std::string> listed;
    auto check = [&](const LevelInfo& level, int racers, bool boss) {
        listed.insert(level.UniqueName);
        EXPECT_EQ(LevelTemplateCheck::CheckVariants(level), "") << level.UniqueName;
        for (FpsLevel tier : {FpsLevel::Low, FpsLevel::Mid, FpsLevel::High, FpsLevel::Best}) {
            const PerformanceLinkedLevelInfo* variant = level.GetInfo(tier);
            // A failed ASSERT leaves only the lambda, so the other levels are still checked.
            ASSERT_TRUE(variant) << level.UniqueName;
            auto handle = engine::Addressables::LoadAssetAsync<engine::GameObject>(variant->AAReference);
            engine::GameObject* root = handle.WaitForCompletion();
            ASSERT_TRUE(root) << level.UniqueName << " at tier " << static_cast<int>(tier);
            EXPECT_EQ(LevelTemplateCheck::Check(*root, racers, boss), "") << level.UniqueName;
            // The root belongs to the handle and must not be used after this; releasing here also
            // keeps the templates of all levels from piling up.
            engine::Addressables::Release(handle);
        }
    };
    SO_NormalLevel& normal = *SO_NormalLevel::Instance();
    ASSERT_GE(normal.levelInfoList.size(), 8u);
    // The loop below indexes aiList by level, so a shorter roster would be read past its end.
    ASSERT_GE(normal.aiList.size(), normal.levelInfoList.size()) << "a roster row per level of the order";
    for (std::size_t i = 0; i < normal.levelInfoList.size(); ++i)
        check(normal.levelInfoList[i], normal.aiList[i].Length() + 1, false);
    SO_AboutBoss& boss = *SO_AboutBoss::Instance();
    ASSERT_GE(boss.bossLevelList.size(), 2u);
    // A boss race is checked for two racers; a normal level for its roster's length plus one.
    for (const BossLevelInfo& level : boss.bossLevelList) check(level, 2, true);
    // A recipe counts as listed when its file name without the extension equals a level's
    // UniqueName.
    for (const auto& recipe : std::filesystem::directory_iterator(std::filesystem::path(SR_CONTENT_DIR) / "Levels"))
        EXPECT_TRUE(listed.contains(recipe.path().stem().string())) << recipe.path();
}

}  // namespace
