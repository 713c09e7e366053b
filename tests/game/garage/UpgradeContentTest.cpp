/*
 * Checks the game's upgrade tables against its vehicle list: each listed vehicle needs a table,
 * which is first checked row by row and then walked from the bottom to the top with the lookup
 * from TotalExtend.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "game/frame/tables/SO_CarConfig.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/SO_CarUpgradeConfig.h"
#include "support/IsolatedTest.h"

using engine::Resources;

namespace {

using UpgradeContentTest = IsolatedTest;

// Every vehicle that can be owned has a table the garage and the race can walk: star 1 from level 0, stars 2
// and 3 from level 1, levels without gaps, enough gears, and no attribute getting worse on the way up.
TEST_F(UpgradeContentTest, EveryVehicleHasAWalkableTable) {
    auto upgrades = Resources::Load<SO_CarUpgradeConfig>(SO_CarUpgradeConfig::ResourcePath);
    ASSERT_TRUE(upgrades);
    for (const CarConfig& car : SO_CarConfig::Instance()->CarConfigList) {
        SCOPED_TRACE(car.CarID);
        auto config = std::find_if(upgrades->CarUpgradeConfigList.begin(), upgrades->CarUpgradeConfigList.end(),
                                   [&](const CarUpgradeConfig& c) { return c.CarID == car.CarID; });
        ASSERT_NE(config, upgrades->CarUpgradeConfigList.end());
        ASSERT_EQ(config->UpgradeInfoDic().size(), 3u);
        for (int star = 1; star <= 3; ++star) {
            const auto& rows = config->GetUpgradeInfos(star);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Row 0 is level 0 in star 1 but level 1 in stars 2 and 3, where level 0 stands
                // for the top of the star before and has no row.
                EXPECT_EQ(rows[i].Level, static_cast<int>(i) + (star == 1 ? 0 : 1)) << star;
                EXPECT_GE(rows[i].GearSpeedArray.size(), 5u);
                EXPECT_GE(rows[i].AccelerationArray.size(), 5u);
            }
        }

        const UpgradeInfo* row = &config->GetUpgradeInfo(1, 0);
        int steps = 0;
        while (const UpgradeInfo* next = TotalExtend::FindNextUpgradeInfo(*config, row->Stars, row->Level)) {
            EXPECT_GE(next->MaxSpeedScore, row->MaxSpeedScore);
            EXPECT_GE(next->AccelerationScore, row->AccelerationScore);
            EXPECT_GE(next->ControlScore, row->ControlScore);
            row = next;
            ++steps;
        }
        // The first row takes no step, so n rows take n - 1. A row listed twice or out of order
        // would be passed over, and the sum would fall short.
        EXPECT_EQ(steps + 1, static_cast<int>(config->upgradeList.size()));
        // VelocityMax repeats the top speed score of the last row, so the two have to be changed
        // together.
        EXPECT_EQ(config->VelocityMax, row->MaxSpeedScore);
    }
}

}  // namespace
