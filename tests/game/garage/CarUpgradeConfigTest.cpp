/*
 * Checks the ways to find a row in a vehicle's upgrade table, and the scales that turn scores into
 * bar fills. The row tests share one small table and show how the lookups differ on list order, on
 * level 0 and on a missing row: the TotalExtend functions return null, while the CarUpgradeConfig
 * methods throw std::out_of_range.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/CarUpgradeConfig.h"
#include "game/garage/GarageManager.h"

namespace {

UpgradeInfo Row(int stars, int level) {
    UpgradeInfo row;
    row.Stars = stars;
    row.Level = level;
    return row;
}

// Star 1 is authored out of level order on purpose: the lookups differ on "top row" (highest level versus
// last in the list).
CarUpgradeConfig Table() {
    CarUpgradeConfig config;
    config.CarID = 2000001;
    config.Name = "闪电";
    config.upgradeList = {Row(1, 0), Row(1, 2), Row(1, 1), Row(2, 1), Row(2, 2), Row(3, 1)};
    return config;
}

struct Lookup {
    int stars;
    int level;
    int foundStars;  // 0: nothing found
    int foundLevel;
};

// The trace names the stars and level of the failing case. ASSERT_NE leaves this helper on null,
// so the row is not read then.
void Expect(const UpgradeInfo* row, const Lookup& c) {
    SCOPED_TRACE(std::to_string(c.stars) + "/" + std::to_string(c.level));
    if (c.foundStars == 0) {
        EXPECT_EQ(row, nullptr);
        return;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Stars, c.foundStars);
    EXPECT_EQ(row->Level, c.foundLevel);
}

TEST(UpgradeRowLookups, NextRowClimbsIntoTheFollowingStars) {
    CarUpgradeConfig config = Table();
    // From star 1, level 0, Row(1, 2) comes before Row(1, 1) in the list and is taken, so level 1
    // is passed over.
    for (const Lookup& c : {Lookup{1, 0, 1, 2},  // first row above the level in list order
                            Lookup{1, 1, 1, 2}, Lookup{1, 2, 2, 1}, Lookup{2, 0, 2, 1}, Lookup{2, 2, 3, 1},
                            Lookup{3, 1, 0, 0}, Lookup{4, 0, 0, 0}}) {
        Expect(TotalExtend::FindNextUpgradeInfo(config, c.stars, c.level), c);
    }
}

TEST(UpgradeRowLookups, CurrentRowFallsBackToThePreviousStarsTop) {
    CarUpgradeConfig config = Table();
    // Stars 2 and 3 have no row for level 0, which stands for the top of the star before. Star 4
    // at level 1 finds nothing, although star 3 has rows.
    for (const Lookup& c : {Lookup{1, 1, 1, 1}, Lookup{2, 0, 1, 2},  // star 1's highest level
                            Lookup{3, 0, 2, 2}, Lookup{2, 2, 2, 2},
                            Lookup{1, 5, 0, 0},  // star 1 has no such level and there is no star 0
                            Lookup{4, 1, 0, 0}}) {
        Expect(TotalExtend::FindCurrentUpgradeInfo(config, c.stars, c.level), c);
    }
}

TEST(UpgradeRowLookups, GetUpgradeInfoTakesTheLastListedRowOfThePreviousStar) {
    CarUpgradeConfig config = Table();
    EXPECT_EQ(config.GetUpgradeInfo(2, 0).Level, 1);  // listed last in star 1, though level 2 is higher
    EXPECT_EQ(config.GetUpgradeInfo(1, 0).Level, 0);
    EXPECT_EQ(config.GetUpgradeInfo(2, 2).Level, 2);
    EXPECT_THROW(config.GetUpgradeInfo(3, 2), std::out_of_range);

    CarUpgradeConfig noBase = Table();
    // Without Row(1, 0) there is neither a row for level 0 nor an earlier star to fall back on.
    // The erase comes before the first lookup, because the star index would keep the old rows.
    noBase.upgradeList.erase(noBase.upgradeList.begin());
    EXPECT_THROW(noBase.GetUpgradeInfo(1, 0), std::out_of_range);
    CarUpgradeConfig onlyStarTwo;
    onlyStarTwo.upgradeList = {Row(2, 1)};
    EXPECT_THROW(onlyStarTwo.GetUpgradeInfo(2, 0), std::out_of_range);
}

TEST(UpgradeRowLookups, MissingStarNamesTheVehicle) {
    CarUpgradeConfig config = Table();
    EXPECT_EQ(config.GetUpgradeInfos(2).size(), 2u);
    try {
        config.GetUpgradeInfos(4);
        FAIL() << "no error for a star without rows";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "CarID【2000001】 CarName:【闪电】找不到星星数为4的升级配置");
    }
}

TEST(UpgradeRowLookups, StarIndexIsBuiltOnce) {
    CarUpgradeConfig config = Table();
    // This first call builds the index, and rows added afterwards stay unseen. FindNextUpgradeInfo
    // shows it too: from star 1, level 2, it goes to star 2 and misses the new Row(1, 3). Fill
    // upgradeList before any lookup.
    ASSERT_EQ(config.UpgradeInfoDic().at(1).size(), 3u);
    config.upgradeList.push_back(Row(1, 3));
    EXPECT_EQ(config.UpgradeInfoDic().at(1).size(), 3u);
    EXPECT_EQ(TotalExtend::FindNextUpgradeInfo(config, 1, 2)->Stars, 2);
}

TEST(AttributeBars, FillsAreLinearAndUnclamped) {
    struct Case { float (*scale)(float); float x; float fill; };
    // Top speed runs from 210 to 370, so 130 gives (130 - 210) / 160 = -0.5; acceleration 170
    // gives (170 - 80) / 60 = 1.5. A caller that needs a fill from 0 to 1 has to clamp it.
    for (const Case& c : {Case{GarageManager::CalMaxSpeedValue, 210, 0}, Case{GarageManager::CalMaxSpeedValue, 370, 1},
                          Case{GarageManager::CalMaxSpeedValue, 130, -0.5f},
                          Case{GarageManager::CalAccelerationValue, 80, 0}, Case{GarageManager::CalAccelerationValue, 170, 1.5f},
                          Case{GarageManager::CalOperationValue, 120, 0}, Case{GarageManager::CalOperationValue, 370, 1}}) {
        EXPECT_FLOAT_EQ(c.scale(c.x), c.fill) << c.x;
    }
}

}  // namespace
