/*
 * Checks what opening the home screen does with the first NOS sale: show it, give a NOS away
 * instead, or leave it unspent. Start prepares a case in a fixed order: an optional scratch
 * catalogue, the save, the managers, then the inventory. OpenHome then triggers the decision, and
 * the tests read its outcome from the manager singletons. The fake view is created from a
 * catalogued template rather than by the tests, so it reports back through static counters.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "HomeFixture.h"
#include "support/IsolatedTest.h"
#include "support/ScratchFolder.h"

namespace {

// Stands in for the sale pop-up: remembers the queue entry it was opened with.
class FakeSalePopUp : public AbsViewBase {
public:
    // Shared by the whole process, so the values outlive each view and carry over between tests
    // until Start clears them.
    static inline int lastShown = 0, opened = 0;

protected:
    void InitViewData() override {
        // The cast needs exactly an int; an entry passed as the enum itself would throw
        // std::bad_any_cast.
        lastShown = std::any_cast<int>(viewData);
        ++opened;
    }
    void InitViewElement() override {}
    void RegisterEvent() override {}
    void DrawView() override {}
    void CleanUp() override {}
};

const bool registered = [] {
    SR_TYPE(FakeSalePopUp).Base<AbsViewBase>();
    return true;
}();

// The home screen at the level NOS unlocks with a player out of NOS and with shields; with `popUpBuilt` the
// sale pop-up's template is catalogued beside the game's content.
class HomeSalePopUpTest : public HomeFixture<IsolatedTest> {
protected:
    // The catalogue has to be in place before StartGame, which initializes Addressables, and the
    // inventory can only be adjusted once StartGame has initialized ItemManager.
    void Start(bool popUpBuilt) {
        (void)registered;
        FakeSalePopUp::lastShown = FakeSalePopUp::opened = 0;
        if (popUpBuilt) {
            folder = ScratchFolder("sale-popup");
            std::filesystem::create_directories(folder);
            // The game's own entries are kept and one is appended, so the home screen's content
            // still resolves beside the fake template.
            nlohmann::json catalog = nlohmann::json::parse(std::ifstream(std::filesystem::path(SR_CONTENT_DIR) / "catalog.json"));
            catalog["entries"].push_back({{"key", ViewCode::SaleNosAndShield.Path}, {"file", (folder / "sale.json").string()}});
            // Each stream is a temporary that closes at the end of its statement, so both files
            // are complete on disk before UseCatalog is given the path.
            std::ofstream(folder / "catalog.json") << catalog.dump();
            std::ofstream(folder / "sale.json") << R"({"name": "ViewSaleNosAndShield", "components": [
                {"type": "engine.RectTransform"}, {"type": "engine.CanvasGroup"}, {"type": "FakeSalePopUp"}]})";
            engine::Addressables::UseCatalog(folder / "catalog.json");
        }
        SaveLevel(SO_ModuleUnlockByLevel::Instance()->UnlockDic().at(ModuleUnlockByLevelEnum::NOS));
        StartGame();
        ItemManager* items = ItemManager::Instance();
        // Adding the negated count empties NOS whatever the start gave. Shields are brought to 2
        // the same way: holding 0 adds 2, holding 5 adds -3.
        items->AddNOS(-items->NOS, false, "");
        items->AddShield(2 - items->Shield, false, "");
    }
    void TearDown() override {
        // The folder goes last, after the base has torn down, and is still an empty path when
        // Start was called with false.
        HomeFixture<IsolatedTest>::TearDown();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    // Returns the whole bit set, so comparing it with FirstNosBit also fails if any other bit is
    // set.
    static int FirstSaleBits() { return SalePopupWindowManager::Instance()->isFirstSaleAndShieldBeenShow; }

    std::filesystem::path folder;
};

TEST_F(HomeSalePopUpTest, TheFirstNosSaleShowsAtOnceAndOnlyOncePerLevelStart) {
    Start(true);
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(FakeSalePopUp::opened, 1);
    EXPECT_EQ(FakeSalePopUp::lastShown, static_cast<int>(PopUpTypeEnum::NosFirstSale));
    EXPECT_EQ(FirstSaleBits(), SalePopupWindowManager::FirstNosBit);
    EXPECT_TRUE(SalePopupWindowManager::Instance()->popList.empty()) << "a first sale leaves the queue";

    // The home screen shown again before the next level start picks nothing more.
    ViewOpenCommand::Create(ViewCode::Main, {}).SetCloseLast(true).Execute();
    Steps(30);
    EXPECT_EQ(FakeSalePopUp::opened, 1);
}

TEST_F(HomeSalePopUpTest, EarlyLevelsMayGiveTheFirstSaleAwayInstead) {
    Start(true);
    // Set before OpenHome, because the choice between sale and gift is made as the home screen
    // opens.
    MyCloudControlManager::Instance()->skipNosAndSheldPopUp = 100;
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(FakeSalePopUp::opened, 0);
    // Start left NOS at 0, so the 1 is the gift; the bit below shows that the gift uses up the
    // first sale as well.
    EXPECT_EQ(ItemManager::Instance()->NOS, 1);
    EXPECT_EQ(FirstSaleBits(), SalePopupWindowManager::FirstNosBit);
}

TEST_F(HomeSalePopUpTest, WhileThePopUpIsNotBuiltNoSaleIsUsedUpUnseen) {
    Start(false);
    ASSERT_TRUE(OpenHome());
    // With the bit still clear, the first sale remains available for a later opening.
    EXPECT_EQ(FirstSaleBits(), 0);
    EXPECT_TRUE(SalePopupWindowManager::Instance()->popList.empty());
    EXPECT_EQ(ItemManager::Instance()->NOS, 0);
}

}  // namespace
