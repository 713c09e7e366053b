/*
 * Decides when sale pop-ups appear and keeps their waiting queue in encrypted storage. AddToTop
 * and RemovePopWin edit the queue, and RequestPop opens at most one entry per call: first-time
 * sales at once, the others once enough time has passed and the level count has changed.
 * CheckSaleNosOrShield works apart from the queue and tells its caller which refill sale to show,
 * blocked by a flag that OnLevelBegin clears. Init must run first, since it loads the queue and
 * registers for the level event.
 */
#include "game/shop/SalePopupWindowManager.h"

#include <algorithm>
#include <random>

#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/race/GameManager.h"
#include "game/shop/ItemManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewCommandExtend.h"

using engine::DateTime;

namespace {

EventHandler LevelBeginHandler(SalePopupWindowManager* sale) {
    // Init and the destructor both build the handler here, so the removal names the same object
    // and method as the registration.
    return EventHandler(sale, &SalePopupWindowManager::OnLevelBegin);
}

bool IsFirstSale(PopUpTypeEnum type) {
    return type == PopUpTypeEnum::NosFirstSale || type == PopUpTypeEnum::ShieldFirstSale;
}

// Relies on the enum's order: package types must be numbered from NosShieldPack upward, and other
// types below it.
bool IsPackage(PopUpTypeEnum type) { return static_cast<int>(type) >= static_cast<int>(PopUpTypeEnum::NosShieldPack); }

// Offer IDs fall as type numbers rise: a type numbered 6 would give 5000010. Renumbering the enum
// would therefore point types at other offers.
int OfferOf(PopUpTypeEnum type) { return 5000016 - static_cast<int>(type); }

int UnlockLevel(ModuleUnlockByLevelEnum module) {
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    const auto it = unlock.find(module);
    // A module without an entry counts as unlocked from level 0.
    return it == unlock.end() ? 0 : it->second;
}

}  // namespace

SalePopupWindowManager::~SalePopupWindowManager() {
    EventCenter::RemoveListener(EventCode::Game_LevelBegin, LevelBeginHandler(this));
}

bool SalePopupWindowManager::IsPayClosed() { return Frame::Instance() && Frame::Instance()->isClosePAY; }

void SalePopupWindowManager::Init() {
    isFirstSaleAndShieldBeenShow = engine::EncryptedPrefs::GetInt(IS_FIRST_SALE_NOS_AND_SHIELD_KEY, 0);
    popList = TotalExtend::GetEncryptedJson<std::vector<PopUpTypeEnum>>(POP_QUEUE_SAVE_KEY, {});
    // So the first queued pop-up of a run is not held back.
    lastPopupTime = DateTime::Now().AddSeconds(-3600);
    // Negative, so a level count of 0 or more is not mistaken for the level of the last pop-up.
    lastPopLevel = -10;
    EventCenter::AddListener(EventCode::Game_LevelBegin, LevelBeginHandler(this));
}

void SalePopupWindowManager::OnLevelBegin(const std::any&, const KTEventArgs&) { isCurrentMainBeenPop = false; }

// Returns 0 for no sale, 1 for NOS and 2 for shield, negated the first time that sale is shown. A
// first shield sale gives -2, a later one 2. When both are wanted, one of them is chosen.
int SalePopupWindowManager::CheckSaleNosOrShield() {
    const ItemManager& items = *ItemManager::Instance();
    if (IsPayClosed() || (items.NOS > 0 && items.Shield > 0) || isCurrentMainBeenPop) return 0;
    const int level = GameManager::Instance()->totalLevelCount();
    const bool nosWanted = level >= UnlockLevel(ModuleUnlockByLevelEnum::NOS) && items.NOS == 0;
    const bool shieldWanted = level >= UnlockLevel(ModuleUnlockByLevelEnum::Shield) && items.Shield == 0;
    if (!nosWanted && !shieldWanted) return 0;
    bool shield = shieldWanted;
    if (nosWanted && shieldWanted) {
        std::minstd_rand random(static_cast<unsigned>(DateTime::Now().Millisecond()) + 1);
        shield = std::uniform_int_distribution<int>(0, 1)(random) == 1;
    }
    // Kept from before the bit is set; afterwards a first showing could not be told from a repeat.
    const int old = isFirstSaleAndShieldBeenShow;
    const int bit = shield ? FirstShieldBit : FirstNosBit;
    isFirstSaleAndShieldBeenShow |= bit;
    SaveFirsShow();
    const int later = shield ? 2 : 1;
    return (old & bit) ? later : -later;
}

void SalePopupWindowManager::SetIsFirstShowNos() {
    isFirstSaleAndShieldBeenShow |= FirstNosBit;
    SaveFirsShow();
}

void SalePopupWindowManager::SetIsFirstShowShield() {
    isFirstSaleAndShieldBeenShow |= FirstShieldBit;
    SaveFirsShow();
}

void SalePopupWindowManager::SaveFirsShow() {
    // Whichever way a first showing is recorded, it also blocks CheckSaleNosOrShield until the
    // next level begins.
    isCurrentMainBeenPop = true;
    engine::EncryptedPrefs::SetInt(IS_FIRST_SALE_NOS_AND_SHIELD_KEY, isFirstSaleAndShieldBeenShow);
}

void SalePopupWindowManager::AddToTop(PopUpTypeEnum type) {
    // A type already queued keeps its place and is not moved to the front.
    if (std::find(popList.begin(), popList.end(), type) != popList.end()) return;
    popList.insert(popList.begin(), type);
    SavePopQueue();
}

void SalePopupWindowManager::RemovePopWin(PopUpTypeEnum type) {
    const auto it = std::find(popList.begin(), popList.end(), type);
    if (it != popList.end()) popList.erase(it);
    SavePopQueue();
}

bool SalePopupWindowManager::IsOfferUp(PopUpTypeEnum type) {
    const ShopPackageSave* save = ShopManager::Instance()->FindSave(OfferOf(type));
    // An offer without a save record counts as not up, so its pop-up is passed over.
    return save && (save->packageShowState == PackageShowStateEnum::WaitForShow ||
                    save->packageShowState == PackageShowStateEnum::Show);
}

void SalePopupWindowManager::RequestPop(bool& isPop) {
    isPop = false;
    if (IsPayClosed()) return;
    const auto first = std::find_if(popList.begin(), popList.end(), IsFirstSale);
    if (first != popList.end()) {
        // First-time sales are free claims and ignore the spacing.
        const PopUpTypeEnum type = *first;
        // Removed for good rather than rotated, so a first-time sale appears once per queueing.
        // InvokePop still restarts the spacing for the entries that follow.
        popList.erase(first);
        isPop = true;
        InvokePop(type);
        SavePopQueue();
        return;
    }
    const double gapMinutes = SO_OtherThings::Instance()->popWinTimeGap;
    const double sinceMinutes = std::chrono::duration<double>(DateTime::Now() - lastPopupTime).count() / 60.0;
    // With a gap of 3 minutes and 120 seconds gone by, 2.0 is below 3 and nothing opens. A pop-up
    // also waits while the level count is the one at which the last opened.
    if (sinceMinutes < gapMinutes || lastPopLevel == GameManager::Instance()->levelCount() || popList.empty()) return;
    const auto taken =
        std::find_if(popList.begin(), popList.end(), [](PopUpTypeEnum type) { return !IsPackage(type) || IsOfferUp(type); });
    // With just packages queued and none of their offers up, the queue keeps its order and the
    // spacing is not used up.
    if (taken == popList.end()) return;
    const PopUpTypeEnum type = *taken;
    // The skipped entries and the taken one go to the back in their order. Rotated before opening, since the
    // pop-up's save may put another package type at the head.
    std::rotate(popList.begin(), taken + 1, popList.end());
    // In a queue A, B, C, D where A is skipped and B taken, the rotation leaves C, D, A, B, so C
    // is looked at first next time.
    isPop = true;
    InvokePop(type);
    SavePopQueue();
}

void SalePopupWindowManager::InvokePop(PopUpTypeEnum type) {
    // Packages open through the shop by offer ID; other types share one view, which receives the
    // type's number to tell them apart.
    if (IsPackage(type)) {
        ShopManager::Instance()->RequestPop(OfferOf(type));
    } else {
        ViewCommandExtend::CreateOpenCommand(ViewCode::SaleNosAndShield, static_cast<int>(type))
            .SetCloseLast(false)
            .SetIsNeedLastGetOutAnim(false)
            .Execute();
    }
    // A type that opens nothing still uses up the spacing.
    lastPopLevel = GameManager::Instance()->levelCount();
    lastPopupTime = DateTime::Now();
}

void SalePopupWindowManager::SavePopQueue() const { TotalExtend::SetEncryptedJson(POP_QUEUE_SAVE_KEY, popList); }
