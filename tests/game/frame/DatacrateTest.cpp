/*
 * Writes small JSON tables into a content folder and loads them through the accessors to pin down
 * how loading behaves: what is cached, what is tried again, which defaults survive and how errors
 * name their place. In the fixture tests a file has to be written before the load that should see
 * it, because a successful load is kept. The plain tests at the end need no content; they fill
 * table structs by hand and call their methods directly.
 */
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "support/ContentFolderTest.h"

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/frame/tables/SO_AllPaint.h"
#include "game/frame/tables/SO_AllWheels.h"
#include "game/frame/tables/SO_CarConfig.h"
#include "game/frame/tables/SO_CarCustomizeConfig.h"
#include "game/frame/tables/SO_CarCustomizePartsConfig.h"
#include "game/frame/tables/SO_Constant.h"
#include "game/frame/tables/SO_DailyTask.h"
#include "game/frame/tables/SO_DownLoadConfig.h"
#include "game/frame/tables/SO_Item.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/frame/tables/SO_NeonLamp.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/tables/SO_Pass.h"
#include "game/frame/tables/SO_RoleDress.h"
#include "game/frame/tables/SO_ShopItem.h"
#include "game/frame/tables/SO_TreasureAndPaint.h"
#include "game/frame/tables/TempSO.h"

using engine::Resources;

namespace {

// Adds nothing to its base; the name groups the tests that read written content.
class DatacrateTest : public ContentFolderTest {};

TEST_F(DatacrateTest, TheAccessorLoadsOnceAndBuildsItsDictionaryOnce) {
    Write("Datacrate_2/SO_ModuleUnlockByLevel",
          R"({"ModuleUnlockByLevelInfoList": [{"Module": 7, "UnlockLevel": 2}, {"Module": 0, "UnlockLevel": 4}]})");
    auto table = SO_ModuleUnlockByLevel::Instance();
    ASSERT_TRUE(table);
    // Module 7 is NOS and 0 is Garage. The map orders by key, so the row order in the JSON plays
    // no part in the comparison.
    EXPECT_EQ(table->UnlockDic(), (std::map<ModuleUnlockByLevelEnum, int>{{ModuleUnlockByLevelEnum::NOS, 2},
                                                                          {ModuleUnlockByLevelEnum::Garage, 4}}));
    // Emptying the source rows exposes a rebuild: a dictionary built again from them would have 0
    // entries instead of 2.
    table->ModuleUnlockByLevelInfoList.clear();
    EXPECT_EQ(SO_ModuleUnlockByLevel::Instance().get(), table.get());
    EXPECT_EQ(table->UnlockDic().size(), 2u);
    // A module without a row stays absent and gets no default level.
    EXPECT_FALSE(table->UnlockDic().contains(ModuleUnlockByLevelEnum::Pass));
}

TEST_F(DatacrateTest, AMissingAssetIsNoneAndTheAccessorTriesAgain) {
    // No file exists yet, so the accessor returns an empty reference without throwing. That result
    // must not be remembered, or the call after Write would still find nothing.
    EXPECT_FALSE(SO_Pass::Instance());
    Write("Datacrate_2/SO_Pass", R"({"productID": "subscribe_1month", "passList": []})");
    ASSERT_TRUE(SO_Pass::Instance());
    EXPECT_EQ(SO_Pass::Instance()->productID, "subscribe_1month");
}

TEST_F(DatacrateTest, AModuleListedTwiceFailsWithTheRowNamed) {
    Write("Datacrate_2/SO_ModuleUnlockByLevel",
          R"({"ModuleUnlockByLevelInfoList": [{"Module": 7, "UnlockLevel": 2}, {"Module": 7, "UnlockLevel": 3}]})");
    // The second pass shows that the failure repeats: a rejected table must not be left behind for
    // the next call to return. The path names row 1, the repeated one, since rows count from 0 and
    // row 0 was valid when it was read.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SO_ModuleUnlockByLevel::Instance();
            // Reached only when the call did not throw; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.path(), "ModuleUnlockByLevelInfoList[1].Module");
            EXPECT_NE(e.file().find("SO_ModuleUnlockByLevel.json"), std::string::npos);
        }
    }
}

TEST_F(DatacrateTest, AFieldOfTheWrongTypeNamesTheFileAndTheField) {
    // Row 0 leaves AllowWheelType out, which is allowed. Row 1 gives a number where text is
    // expected, and that is an error, not a conversion to "3".
    Write("Datacrate_2/SO_CarConfig",
          R"({"CarConfigList": [{"CarID": 2000001}, {"CarID": 2000002, "AllowWheelType": 3}]})");
    try {
        SO_CarConfig::Instance();
        ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.path(), "CarConfigList[1].AllowWheelType");
        EXPECT_NE(e.file().find("SO_CarConfig.json"), std::string::npos);
    }
}

TEST_F(DatacrateTest, ARequiredFieldMissingNamesTheFileAndTheFieldAndTheRestKeepTheirDefaults) {
    // Row 0 has no AAPath and is accepted, while row 1 has no CarID and is refused, so the error
    // must carry index 1.
    Write("Datacrate_2/SO_CarConfig", R"({"CarConfigList": [{"CarID": 2000001}, {"AAPath": "car_2000002"}]})");
    Write("Datacrate_2/SO_Item", R"({"SO_CHN": "items"})");
    Write("Datacrate_2/SO_ModuleUnlockByLevel", R"({"ModuleUnlockByLevelInfoList": [{"Module": 7}]})");
    // Each load is wrapped in a function so that it runs inside the try block below. The expected
    // text reads file, then field path, then the type and the field it needs; for a missing list
    // the path is just the list's name.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { SO_CarConfig::Instance(); }, "SO_CarConfig.json: CarConfigList[1].CarID: CarConfig needs CarID"},
        {[] { Resources::Load<SO_Item>("Datacrate_2/SO_Item"); }, "SO_Item.json: ItemList: SO_Item needs ItemList"},
        {[] { SO_ModuleUnlockByLevel::Instance(); },
         "SO_ModuleUnlockByLevel.json: ModuleUnlockByLevelInfoList[0].UnlockLevel: ModuleUnlockByLevelInfo needs "
         "UnlockLevel"},
    };
    for (const auto& [load, message] : cases) {
        SCOPED_TRACE(message);
        try {
            load();
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            // Searches for a part of the message, so a folder in front of the file name does not
            // matter.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Replaces the faulty file. The accessor must read again after its earlier failure, and the
    // omitted AAPath must equal that of a freshly built CarConfig.
    Write("Datacrate_2/SO_CarConfig", R"({"CarConfigList": [{"CarID": 2000001}]})");
    ASSERT_TRUE(SO_CarConfig::Instance());
    EXPECT_EQ(SO_CarConfig::Instance()->CarConfigList.at(0).AAPath, CarConfig{}.AAPath);
}

TEST_F(DatacrateTest, TempSOIsAskedForAtEveryCallAndIsTheSameAsset) {
    // The whole number 1 in timeArray is accepted and becomes 1.0f.
    Write("TempSO", R"({"timeArray": [0.5, 1], "changeIndex": 1})");
    auto first = TempSO::instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->timeArray, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(TempSO::instance().get(), first.get());
}

TEST_F(DatacrateTest, TheTuningAssetKeepsNewAssetValuesForMissingFields) {
    // Only three fields are given. The other values checked below come from the type's own
    // defaults, including the one-element staticConfig.
    Write("Datacrate_2/SO_OtherThings", R"({"nosForce": 250, "PassDuration": "30.00:00:00",
                                            "curveForPlayerHorizontalMove": [[0, 0.5], [1, 1]]})");
    auto tuning = SO_OtherThings::Instance();
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->nosForce, 250);
    EXPECT_EQ(tuning->nosMaxAboveMaxSpeed, 50);
    EXPECT_EQ(tuning->ThreeTreasureDenominator, 100);
    EXPECT_EQ(tuning->s, "/");
    EXPECT_EQ(tuning->staticConfig, std::vector<int>{2000001});
    EXPECT_EQ(tuning->popWinTimeGap, 3.0);
    // The text reads days.hours:minutes:seconds, so "30.00:00:00" is exactly 30 days.
    EXPECT_EQ(tuning->PassDuration, std::chrono::days(30));
    // The keys are (0, 0.5) and (1, 1), so halfway along the value is 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(tuning->curveForPlayerHorizontalMove.Evaluate(0.5f), 0.75f);
}

TEST_F(DatacrateTest, ABadTimeSpanNamesTheField) {
    // The value is valid JSON of the right type, so the failure comes from parsing the time span,
    // and it must still carry the field's path.
    Write("Datacrate_2/SO_OtherThings", R"({"PassDuration": "thirty days"})");
    try {
        SO_OtherThings::Instance();
        ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.path(), "PassDuration");
    }
}

TEST(DownLoadConfigTest, TheDictionaryGroupsKeysByLevelInRowOrder) {
    SO_DownLoadConfig config;
    config.CreateDic();
    EXPECT_TRUE(config.DownLoadConfigDictionary.empty());

    config.DownLoadConfigList = {{2, "b1"}, {1, "a1"}, {2, "b2"}, {1, "a2"}};
    // Levels 2, 1, 2, 1 become two groups. The map puts level 1 first, and inside a group the
    // names keep the order of their rows.
    config.CreateDic();
    EXPECT_EQ(config.DownLoadConfigDictionary,
              (std::map<int, std::vector<std::string>>{{1, {"a1", "a2"}}, {2, {"b1", "b2"}}}));

    // Sort reorders the list itself: b1, a1, b2, a2 becomes the level 1 rows followed by the level
    // 2 rows.
    config.Sort();
    std::vector<std::string> order;
    for (const DownLoadConfig& row : config.DownLoadConfigList) order.push_back(row.aaName);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));

    // CreateDic must start from an empty dictionary; if it only added rows, the four old names
    // would remain.
    config.DownLoadConfigList.clear();
    config.CreateDic();
    EXPECT_TRUE(config.DownLoadConfigDictionary.empty());
}

TEST(CarConfigTest, HasWheelTypeReadsTheCommaList) {
    struct Case {
        const char* allow;
        std::vector<int> accepted;
        std::vector<int> rejected;
    };
    // The rejected values catch text matching: "2" must not accept 20, and "1,3" must not accept
    // 13. Negative types and 0 are valid entries.
    const Case cases[] = {
        {"2", {2}, {20, 1, 0}},
        {"1,3", {1, 3}, {2, 13}},
        {"-1,0", {-1, 0}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allow);
        CarConfig car;
        car.AllowWheelType = c.allow;
        // Asks twice so that an answer given after the list has been read once must agree with the
        // first.
        for (int repeat = 0; repeat < 2; ++repeat) {
            for (int type : c.accepted) EXPECT_TRUE(car.HasWheelType(type)) << type;
            for (int type : c.rejected) EXPECT_FALSE(car.HasWheelType(type)) << type;
        }
    }
    // Several of these contain a readable 1, yet asking for 1 still throws, so the list is checked
    // as a whole before an answer is given. A missing number, a trailing comma, a letter, another
    // separator and a space before the comma are all refused. The second call must throw as well,
    // so a failed read is not kept as an empty list.
    for (const char* bad : {"", "1,,3", "1,", "a", "1;3", "1 ,3"}) {
        SCOPED_TRACE(bad);
        CarConfig car;
        car.AllowWheelType = bad;
        EXPECT_THROW(car.HasWheelType(1), std::invalid_argument);
        EXPECT_THROW(car.HasWheelType(1), std::invalid_argument);
    }
}

TEST(PassConfigTest, OnCollectionChangeRenumbersInListOrder) {
    PassConfig pass;
    pass.OnCollectionChange();
    EXPECT_TRUE(pass.passLevelList.empty());
    pass.passLevelList = {
        {.Level = 7, .PayRewardID = 1}, {.Level = 7, .PayRewardID = 2}, {.Level = 0, .PayRewardID = 3}};
    // Levels 7, 7, 0 become 1, 2, 3. The rewards stay 1, 2, 3, which shows that rows are numbered
    // where they stand; sorting by the old level would have put reward 3 first.
    pass.OnCollectionChange();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pass.passLevelList[i].Level, i + 1);
        EXPECT_EQ(pass.passLevelList[i].PayRewardID, i + 1);
    }
}

}  // namespace
