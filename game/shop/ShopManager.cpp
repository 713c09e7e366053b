/*
 * Keeps a saved record for each package offer in play and moves it between waiting, showing,
 * cooling down and dead. Time moves a record through RefreshPackageSaveListState and Advance; the
 * gold, NOS and sign-in triggers, pop-up requests and purchases move it at once. A trigger
 * refreshes first, then creates a missing record or reopens a waiting one, and hands it out as a
 * pointer into packageSaveList. Init has to come before all this, because it loads the table these
 * steps read. SavePackageList also feeds the sale queue, while FillPrices fills the price texts on
 * a path of its own.
 */
#include "game/shop/ShopManager.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/nettime/NetTime.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/race/GameManager.h"
#include "game/sdk/facade/ProductInfo.h"
#include "game/sdk/facade/VeltoSdk.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewCommandExtend.h"

using engine::DateTime;

namespace {

// OnSignUp passes this id to FirstSaveIn, so the sign-in trigger does not bring this offer back
// from waiting.
constexpr int SkipSignInOffer = 5000010;

// The sale-queue type an offer of fixed role keeps while it shows; 0 for every other offer.
PopUpTypeEnum QueueTypeOf(int id) {
    // The cases must agree with the rule stated at PopUpTypeEnum: MotorSkinPack is 5, and 5000016
    // - 5 = 5000011.
    switch (id) {
        case 5000011: return PopUpTypeEnum::MotorSkinPack;
        case 5000012: return PopUpTypeEnum::PaintPack;
        case 5000013: return PopUpTypeEnum::NosShieldPack;
        default: return PopUpTypeEnum::None;
    }
}

// Adding and removing both build the handler here, so the destructor names the same object and
// method that Init registered.
EventHandler PaySuccessHandler(ShopManager* shop) { return EventHandler(shop, &ShopManager::OnPaySuccess); }

}  // namespace

// The handlers carry this object's address, so they have to leave the event center before the
// object is gone.
ShopManager::~ShopManager() {
    EventCenter::RemoveListener(EventCode::Pay_Success, PaySuccessHandler(this));
    EventCenter::RemoveListener(EventCode::WatchAD_Success, PaySuccessHandler(this));
}

// Without a Frame instance payments count as open.
bool ShopManager::IsPayClosed() { return Frame::Instance() && Frame::Instance()->isClosePAY; }

// The table comes before the records are refreshed, because Advance needs each record's row. The
// listeners come last, so a missing table throws before anything is registered.
void ShopManager::Init() {
    // Holds the offers whose gold pop-up has already opened by itself; emptying it lets each do so
    // once more.
    autoJumpGoldNotEnoughForCarUpgradeHash.clear();
    soShopItem = engine::Resources::Load<SO_ShopItem>(SO_ShopItem::ResourcePath);
    if (!soShopItem) throw std::runtime_error(std::string("ShopManager: no ") + SO_ShopItem::ResourcePath);
    const auto saved = TotalExtend::GetEncryptedJson<std::vector<ShopPackageSave>>(SHOP_PACKAGE_SAVE_KEY, {});
    packageSaveList.assign(saved.begin(), saved.end());
    RefreshPackageSaveListState();
    EventCenter::AddListener(EventCode::Pay_Success, PaySuccessHandler(this));
    EventCenter::AddListener(EventCode::WatchAD_Success, PaySuccessHandler(this));
}

// Until the callback runs both price maps are empty, so readers must cope with a missing entry.
// The callback holds a plain this, so the manager has to outlive the request.
engine::Task<> ShopManager::AfterInitWait() {
    oriPriceDic.clear();
    currentPriceDic.clear();
    VeltoSdk::Instance()->RequestProductInfo(
        [this](bool success, const std::vector<ProductInfo>& infos) { FillPrices(success, infos); });
    return engine::Task<>::CompletedTask();
}

// The pointer leads into packageSaveList: appending keeps it valid, but erasing records or
// assigning the list anew, as Init does, ends it.
ShopPackageSave* ShopManager::FindSave(int id) {
    for (ShopPackageSave& save : packageSaveList) {
        if (save.id == id) return &save;
    }
    return nullptr;
}

const ShopItem* ShopManager::FindRow(int id) const {
    for (const ShopItem& row : soShopItem->shopItemList) {
        if (row.ID == id) return &row;
    }
    return nullptr;
}

// Works out where a record stands after any length of absence, without stepping through the missed
// windows. Show and cool-down alternate with period P, so the remainder of the elapsed time tells
// which window is current and the whole periods tell when it began. Returns true if the record
// changed; saving and the event are left to the caller.
bool ShopManager::Advance(ShopPackageSave& save, const ShopItem& row) {
    const int S = row.StayTime;
    const int C = row.CoolDownTime;
    const int P = S + C;
    // An offer without windows (a resident one) stays as it is.
    if (P <= 0) return false;
    const DateTime now = NetTime::utcNow();
    const bool show = save.packageShowState == PackageShowStateEnum::Show;
    const DateTime start = show ? save.ShowTime : save.CDTime;
    const int window = show ? S : C;
    // A clock that went backward gives e below the window: nothing renews early.
    const double e = std::chrono::duration<double>(now - start).count();
    // The end of a window still belongs to it: with S = 100, an offer shown exactly 100 seconds
    // ago keeps showing.
    if (e <= window) return false;
    const double r = std::fmod(e, P);
    // Seconds in the whole periods passed. With S = 100, C = 50 and e = 420, P is 150, kP is 300
    // and r is 120.
    const int kP = static_cast<int>(e / P) * P;
    // Since e is already beyond the window, a remainder inside it means that at least one full
    // period has gone by.
    const bool inOwnWindow = show ? r <= S : r <= C;
    if (!inOwnWindow) {
        if (show) {
            save.packageShowState = PackageShowStateEnum::CoolDown;
            // Dated from when the show window ended, not from now, so time away counts. In the
            // example above r = 120 exceeds S, and the cool-down began at start + 300 + 100, 20
            // seconds ago.
            save.CDTime = start.AddSeconds(kP + S);
            return true;
        }
        // Only a sign-in offer shows again by itself after its cool-down; the others wait for
        // their trigger.
        if (row.SecShow != PackShowTimeEnum::SignIn) {
            save.packageShowState = PackageShowStateEnum::WaitForShow;
            return true;
        }
        save.packageShowState = PackageShowStateEnum::Show;
        save.isFirstShow = true;
        save.ShowTime = start.AddSeconds(kP + C);
        return true;
    }
    if (show) {
        if (row.SecShow != PackShowTimeEnum::SignIn) {
            save.packageShowState = PackageShowStateEnum::WaitForShow;
            return true;
        }
        save.isFirstShow = true;
        // With S = 100, C = 50 and e = 320, r is 20 and the current window began at start + 300,
        // so 80 seconds remain.
        save.ShowTime = start.AddSeconds(kP);
        return true;
    }
    // With C = 50, P = 150 and e = 160, r is 10 and the cool-down is dated from start + 150.
    save.CDTime = start.AddSeconds(kP);
    return true;
}

// Only showing and cooling records have a running window, so time alone moves no others. The list
// is saved and the event sent once for the whole pass, and not at all when nothing changed.
void ShopManager::RefreshPackageSaveListState() {
    if (IsPayClosed()) return;
    bool changed = false;
    for (ShopPackageSave& save : packageSaveList) {
        if (save.packageShowState != PackageShowStateEnum::Show &&
            save.packageShowState != PackageShowStateEnum::CoolDown) {
            continue;
        }
        // A record whose row has left the table is kept as it is. The |= still calls Advance after
        // an earlier change, which a short-circuiting || would not.
        if (const ShopItem* row = FindRow(save.id)) changed |= Advance(save, *row);
    }
    if (!changed) return;
    SavePackageList();
    EventCenter::SendEvent(this, EventCode::Shop_PackageStateChange);
}

// More than a write: each save also hands the showing offers of fixed role to the sale queue, so a
// state must be final before this is called.
void ShopManager::SavePackageList() {
    for (const ShopPackageSave& save : packageSaveList) {
        const PopUpTypeEnum type = QueueTypeOf(save.id);
        if (save.packageShowState == PackageShowStateEnum::Show && type != PopUpTypeEnum::None) {
            SalePopupWindowManager::Instance()->AddToTop(type);
        }
    }
    TotalExtend::SetEncryptedJson(SHOP_PACKAGE_SAVE_KEY,
                                  std::vector<ShopPackageSave>(packageSaveList.begin(), packageSaveList.end()));
}

// Creates records for offers that need no trigger: resident ones at any level, and shop offers
// once their unlock level is reached. With FirstShowLevel 5 the record appears at level count 5.
// The FindSave test keeps a second call from adding duplicates.
void ShopManager::CheckUnlockPackage() {
    if (IsPayClosed()) return;
    const int level = GameManager::Instance()->totalLevelCount();
    bool added = false;
    for (const ShopItem& row : soShopItem->shopItemList) {
        if (row.ShopModule != ShopModuleEnum::Package || FindSave(row.ID)) continue;
        const bool inPlay = row.PackType == PackTypeEnum::Resident ||
                            (row.FirstShow == PackShowTimeEnum::UnlockLevel && row.IsShowInShop &&
                             level >= row.FirstShowLevel);
        if (!inPlay) continue;
        ShopPackageSave save;
        save.id = row.ID;
        // A fixed-role offer starts out showing, so the save below puts it in the sale queue; the
        // rest wait to be presented.
        save.packageShowState = QueueTypeOf(row.ID) != PopUpTypeEnum::None ? PackageShowStateEnum::Show
                                                                             : PackageShowStateEnum::WaitForShow;
        save.ShowTime = NetTime::utcNow();
        packageSaveList.push_back(save);
        added = true;
    }
    if (added) SavePackageList();
}

// The pointers lead into the loaded table, so a group should not outlive the call that built it.
template <class InGroup>
std::vector<const ShopItem*> ShopManager::Group(InGroup inGroup) const {
    std::vector<const ShopItem*> group;
    for (const ShopItem& row : soShopItem->shopItemList) {
        if (row.ShopModule == ShopModuleEnum::Package && row.IsShowInShop && inGroup(row)) group.push_back(&row);
    }
    return group;
}

// Creates at most one record per call, so further missing offers get their turn on later calls.
// Group members accepted only for their SecShow fail `creates` and are left to be created
// elsewhere.
template <class Creates>
ShopPackageSave* ShopManager::CreateFirstMissing(const std::vector<const ShopItem*>& group, Creates creates) {
    for (const ShopItem* row : group) {
        if (FindSave(row->ID) || !creates(*row)) continue;
        // Reaches the disk with the next save of the list.
        ShopPackageSave save;
        save.id = row->ID;
        save.packageShowState = PackageShowStateEnum::Show;
        save.isFirstShow = true;
        save.ShowTime = NetTime::utcNow();
        return &packageSaveList.emplace_back(save);
    }
    return nullptr;
}

// The records form the outer loop, so the earliest record wins, whatever the table order. Cooling
// offers are passed over; with skipDead false a dead record can be returned, so the state still
// needs checking.
ShopPackageSave* ShopManager::FirstSaveIn(const std::vector<const ShopItem*>& group, bool skipDead, int skipId) {
    for (ShopPackageSave& save : packageSaveList) {
        if (save.packageShowState == PackageShowStateEnum::CoolDown || save.id == skipId) continue;
        if (skipDead && save.packageShowState == PackageShowStateEnum::Dead) continue;
        for (const ShopItem* row : group) {
            if (row->ID == save.id) return &save;
        }
    }
    return nullptr;
}

// Marks the offer before opening, so the automatic triggers do not open it a second time. The view
// receives the record's address, so the record must stay in place while it is open.
void ShopManager::OpenGoldPackagePop(ShopPackageSave& save) {
    autoJumpGoldNotEnoughForCarUpgradeHash.insert(save.id);
    ViewCommandExtend::CreateOpenCommand(ViewCode::ShopGoldPackage, &save)
        .SetIsNeedLastGetOutAnim(false)
        .SetCloseLast(false)
        .Execute();
}

// Returns true when `save` points to a record for the caller. An offer opens by itself only if
// isAutoPopUp is set and its id is not yet in the auto-jump set.
bool ShopManager::OnNoEnoughGold(bool isAutoPopUp, ShopPackageSave*& save, bool& popResult) {
    save = nullptr;
    popResult = false;
    if (IsPayClosed()) return false;
    RefreshPackageSaveListState();
    const auto group = Group([](const ShopItem& row) {
        return row.FirstShow == PackShowTimeEnum::GoldNotEnough || row.SecShow == PackShowTimeEnum::GoldNotEnough;
    });
    // A new record is already showing and goes straight back with popResult false, so no pop-up
    // opens on this path.
    if ((save = CreateFirstMissing(group, [](const ShopItem& row) {
             return row.FirstShow == PackShowTimeEnum::GoldNotEnough;
         }))) {
        return true;
    }
    save = FirstSaveIn(group, false, 0);
    if (!save) return false;
    // Only a waiting offer gets a fresh window; one already showing keeps its remaining time.
    if (save->packageShowState == PackageShowStateEnum::WaitForShow) {
        save->packageShowState = PackageShowStateEnum::Show;
        save->ShowTime = NetTime::utcNow();
    }
    if (save->packageShowState == PackageShowStateEnum::Show) {
        SavePackageList();
        if (isAutoPopUp && !autoJumpGoldNotEnoughForCarUpgradeHash.contains(save->id)) {
            save->isFirstShow = true;
            popResult = true;
            OpenGoldPackagePop(*save);
            EventCenter::SendEvent(this, EventCode::Shop_PackageStateChange);
        }
    }
    // Stores the isFirstShow set after the earlier save.
    SavePackageList();
    return true;
}

// Takes the same steps as OnNoEnoughGold but opens no pop-up itself; false means that no record
// was found and `save` is null.
bool ShopManager::OnNOSNotEnough(bool /*isAutoPopUp*/, ShopPackageSave*& save) {
    save = nullptr;
    if (IsPayClosed()) return false;
    RefreshPackageSaveListState();
    const auto group = Group([](const ShopItem& row) {
        return row.FirstShow == PackShowTimeEnum::NosZero || row.SecShow == PackShowTimeEnum::NosZero;
    });
    if ((save = CreateFirstMissing(group,
                                   [](const ShopItem& row) { return row.FirstShow == PackShowTimeEnum::NosZero; }))) {
        return true;
    }
    save = FirstSaveIn(group, false, 0);
    if (!save) return false;
    if (save->packageShowState == PackageShowStateEnum::WaitForShow) {
        save->ShowTime = NetTime::utcNow();
        save->packageShowState = PackageShowStateEnum::Show;
    }
    return true;
}

// Offers tied to an unlock level can be reopened here but not created, since the creation step
// accepts only FirstShow SignIn. Dead records are skipped, so they cannot hide a later usable one.
// An offer already showing is returned untouched.
bool ShopManager::OnSignUp(bool isAutoPopUp, ShopPackageSave*& save, bool& popResult) {
    save = nullptr;
    popResult = false;
    if (IsPayClosed()) return false;
    RefreshPackageSaveListState();
    const int level = GameManager::Instance()->levelCount();
    const auto group = Group([level](const ShopItem& row) {
        return row.FirstShow == PackShowTimeEnum::SignIn || row.SecShow == PackShowTimeEnum::SignIn ||
               (row.FirstShow == PackShowTimeEnum::UnlockLevel && level >= row.FirstShowLevel);
    });
    if ((save = CreateFirstMissing(group,
                                   [](const ShopItem& row) { return row.FirstShow == PackShowTimeEnum::SignIn; }))) {
        return true;
    }
    save = FirstSaveIn(group, true, SkipSignInOffer);
    if (!save) return false;
    if (save->packageShowState == PackageShowStateEnum::WaitForShow) {
        save->packageShowState = PackageShowStateEnum::Show;
        save->ShowTime = NetTime::utcNow();
        SavePackageList();
        if (isAutoPopUp && !autoJumpGoldNotEnoughForCarUpgradeHash.contains(save->id)) {
            popResult = true;
            OpenGoldPackagePop(*save);
        }
        EventCenter::SendEvent(this, EventCode::Shop_PackageStateChange);
    }
    return true;
}

// Acts only on a waiting record, so repeated calls do not restart a window.
void ShopManager::PackageOnShow(int id) {
    for (ShopPackageSave& save : packageSaveList) {
        if (save.id != id || save.packageShowState != PackageShowStateEnum::WaitForShow) continue;
        save.packageShowState = PackageShowStateEnum::Show;
        save.ShowTime = NetTime::utcNow();
        save.isFirstShow = true;
        SavePackageList();
        return;
    }
}

// Finds the offer by product name and ignores a purchase whose offer is not showing. A one-time
// offer dies; another cools down from the moment of purchase, even if its show window had time
// left.
void ShopManager::OnPaySuccess(const std::any& /*sender*/, const KTEventArgs& args) {
    const std::string& packageName = args.Get<std::string>();
    const ShopItem* row = nullptr;
    for (const ShopItem& candidate : soShopItem->shopItemList) {
        if (candidate.PackageName == packageName) {
            row = &candidate;
            break;
        }
    }
    ShopPackageSave* save = row ? FindSave(row->ID) : nullptr;
    if (!save || save->packageShowState != PackageShowStateEnum::Show) return;
    if (row->PackType == PackTypeEnum::Once) {
        const PopUpTypeEnum type = QueueTypeOf(row->ID);
        // The state turns Dead before the save below, so SavePackageList does not queue the offer
        // again.
        if (type != PopUpTypeEnum::None) SalePopupWindowManager::Instance()->RemovePopWin(type);
        save->packageShowState = PackageShowStateEnum::Dead;
    } else {
        save->packageShowState = PackageShowStateEnum::CoolDown;
    }
    save->CDTime = NetTime::utcNow();
    SavePackageList();
    EventCenter::SendEvent(this, EventCode::Shop_PackageStateChange);
}

void ShopManager::RequestPop(int id) {
    if (IsPayClosed()) return;
    // The queue pops before the home screen's triggers refresh: a window that ended must not reopen stale.
    RefreshPackageSaveListState();
    ShopPackageSave* save = FindSave(id);
    if (!save) throw std::logic_error(fmt::format("ShopManager.RequestPop: offer {0} has no record", id));
    if (id == 5000013) OpenPackagePop(ViewCode::ShopNosAndShieldPackage, *save);
}

// The new state is saved and announced before the view opens, so listeners have reacted by then.
void ShopManager::OpenPackagePop(const ViewCode& viewCode, ShopPackageSave& save) {
    save.isFirstShow = true;
    // A waiting offer starts a fresh window; one already showing keeps its own.
    if (save.packageShowState != PackageShowStateEnum::Show) save.ShowTime = NetTime::utcNow();
    save.packageShowState = PackageShowStateEnum::Show;
    SavePackageList();
    EventCenter::SendEvent(this, EventCode::Shop_PackageStateChange);
    ViewCommandExtend::CreateOpenCommand(viewCode, &save).SetCloseLast(false).SetIsNeedLastGetOutAnim(false).Execute();
}

// Splits each store price into number and currency: "$4.99" gives 4.99 and "$". A failed or empty
// answer leaves both maps as they were.
void ShopManager::FillPrices(bool success, const std::vector<ProductInfo>& infos) {
    if (!success || infos.empty()) return;
    for (const ProductInfo& info : infos) {
        std::smatch match;
        if (!std::regex_search(info.price, match, regex_price)) {
            engine::Log::Warning(fmt::format("ShopManager: no price in \"{0}\" for {1}", info.price, info.id));
            continue;
        }
        const std::string digits = match.str();
        double number = 0;
        // from_chars ignores the locale, so the point is read as the decimal sign on every device.
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        const std::string currency = std::regex_replace(info.price, regex_price, "");
        for (const ShopItem& row : soShopItem->shopItemList) {
            if (row.PackageName != info.id) continue;
            double discount = 0;
            const auto [end, error] =
                std::from_chars(row.Discount.data(), row.Discount.data() + row.Discount.size(), discount);
            // The whole text must be a number: "-50%" stops at the percent sign and is reported.
            // The current price is still stored.
            if (!row.Discount.empty() && (error != std::errc() || end != row.Discount.data() + row.Discount.size())) {
                engine::Log::Error(fmt::format("{0}: row {1}: Discount \"{2}\" is not a number",
                                               SO_ShopItem::ResourcePath, row.ID, row.Discount));
            } else if (!row.Discount.empty()) {
                // Discount is a signed percentage: -50 gives factor 0.5, so a price of 4.99 shows
                // an original of 9.98.
                const double factor = discount / 100.0 + 1.0;
                // A discount of -100 has no original price to show.
                if (factor > 0) {
                    oriPriceDic[info.id] = fmt::format("{0} {1}", currency, std::round(number / factor * 100) / 100);
                }
            }
            // Only the first row with this product name supplies the original price.
            break;
        }
        currentPriceDic[info.id] = fmt::format("{0} {1}", currency, number);
    }
}
