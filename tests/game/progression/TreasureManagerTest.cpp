/*
 * Checks the treasure and paint bars, which fill with each race, pay a row of their table at 100
 * and move on to the next row not owned. The add methods return the index of the row paid, or -1
 * when nothing is paid. Tests set up ownership and tables first, fill the bars, and then read the
 * stored record to see the progress and the index of the next row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/progression/TreasureManager.h"
#include "game/shop/ItemManager.h"
#include "support/IsolatedTest.h"

namespace {

class TreasureManagerTest : public IsolatedTest {
protected:
    static TreasureManager* Start() {
        TreasureManager* treasure = TreasureManager::Instance();
        treasure->Init();
        return treasure;
    }
    static TreasureSave Saved() {
        return TotalExtend::GetEncryptedJson<TreasureSave>(ConstSaveKey::TREASURE_SAVE_KEY, {});
    }
    // Puts the items straight into the owned set, with no purchase or reward involved.
    static void Own(const std::vector<TreasureData>& rows) {
        for (const TreasureData& row : rows) ItemManager::Instance()->OwnItemHashSet().insert(row.ItemID);
    }
    // Hands out the table the manager reads and not a copy, so resizing it in a test changes what
    // can be paid.
    static std::vector<TreasureData>& Paints() { return TreasureManager::soTreasureAndPaint()->PaintRewardList; }
    static std::vector<TreasureData>& Treasures() {
        return TreasureManager::soTreasureAndPaint()->TreasureRewardList;
    }
};

TEST_F(TreasureManagerTest, EveryFifthRacePaysAndEachFinishIsSavedAtOnce) {
    TreasureManager* treasure = Start();
    std::vector<int> paid;
    for (int race = 0; race < 5; ++race) {
        paid.push_back(treasure->AddThreeTreasureProcess(20));
        // Five races of 20 make 100, so the fifth pays row 0 and the first four return -1.
        EXPECT_EQ(treasure->AddPaintProcess(20), race == 4 ? 0 : -1);
        AbsManager::DropAll();  // quitting right after the finish
        treasure = Start();
    }
    EXPECT_EQ(paid, (std::vector<int>{-1, -1, -1, -1, 0}));
    TreasureSave saved = Saved();
    EXPECT_EQ(saved.TreasureProcess, 0);
    EXPECT_EQ(saved.TreasureIndex, 1);
    EXPECT_EQ(saved.PaintIndex, 1);
    EXPECT_EQ(saved.NosProcess, 0);
    EXPECT_EQ(saved.PaintProcess, 0);
}

TEST_F(TreasureManagerTest, AFullBarDropsTheOverflowAndSkipsOwnedRows) {
    TreasureManager* treasure = Start();
    treasure->treasureSave().TreasureProcess = 80;
    Own({Treasures()[1], Treasures()[2]});
    // 80 + 40 = 120 pays row 0, and the 20 left over are lost. Rows 1 and 2 are owned, so the next
    // one is 3.
    EXPECT_EQ(treasure->AddThreeTreasureProcess(40), 0);
    EXPECT_EQ(Saved().TreasureProcess, 0);
    EXPECT_EQ(Saved().TreasureIndex, 3);

    Own(Treasures());
    treasure->treasureSave().TreasureProcess = 100;
    // Row 3 was chosen before it became owned and is still paid: ownership counts when the next
    // row is picked. None is left then, so the index becomes -1 and a full bar pays nothing more.
    EXPECT_EQ(treasure->AddThreeTreasureProcess(0), 3);
    EXPECT_EQ(Saved().TreasureIndex, -1);
    treasure->treasureSave().TreasureProcess = 100;
    EXPECT_EQ(treasure->AddThreeTreasureProcess(0), -1);
}

TEST_F(TreasureManagerTest, ASingleTreasurePaysOnce) {
    Treasures().resize(1);
    TreasureManager* treasure = Start();
    EXPECT_EQ(treasure->AddThreeTreasureProcess(100), 0);
    EXPECT_EQ(treasure->AddThreeTreasureProcess(100), -1);
    EXPECT_EQ(treasure->AddThreeTreasureProcess(50), -1);
    // With no row left to pay the bar is not emptied either: 100 + 50 stay as 150.
    EXPECT_EQ(Saved().TreasureProcess, 150);
}

TEST_F(TreasureManagerTest, OnceEveryPaintIsOwnedTheBarPaysNos) {
    TreasureManager* treasure = Start();
    std::vector<TreasureData> others(Paints().begin() + 1, Paints().end());
    Own(others);
    EXPECT_EQ(treasure->GetCurrentPaintData()->ItemID, Paints()[0].ItemID);
    EXPECT_EQ(treasure->AddPaintProcess(100), 0);  // the last unowned paint is still paid
    // Being paid does not make the paint owned here, so row 0 is still the one unowned paint and
    // is picked again.
    EXPECT_EQ(Saved().PaintIndex, 0);

    Own(Paints());
    EXPECT_EQ(treasure->AddPaintProcess(100), TreasureManager::AllPaintsOwned);
    EXPECT_EQ(Saved().PaintIndex, TreasureManager::AllPaintsOwned);
    EXPECT_FALSE(treasure->GetCurrentPaintData());
    EXPECT_EQ(treasure->AddPaintProcess(100), TreasureManager::AllPaintsOwned);
}

TEST_F(TreasureManagerTest, DamagedRecordIsKeptAsideAndTheBarsStartEmpty) {
    engine::EncryptedPrefs::SetString(ConstSaveKey::TREASURE_SAVE_KEY, "{\"TreasureIndex\":");
    TreasureManager* treasure = Start();
    EXPECT_EQ(treasure->treasureSave().TreasureProcess, 0);
    EXPECT_TRUE(engine::EncryptedPrefs::HasKey(std::string(ConstSaveKey::TREASURE_SAVE_KEY) + ".unreadable-1"));
}

}  // namespace
