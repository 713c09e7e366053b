#pragma once

#include <array>
#include <deque>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/events/Event.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/tables/SO_ShopItem.h"
#include "game/shop/ShopPackageSave.h"

struct ProductInfo;
struct ViewCode;

// Decides which package offers are shown and when: each offer in play waits, shows for its window, cools
// down, or is dead after a one-time purchase. The windows run on the network clock and advance when the
// states are refreshed. Never grants: the screen that sold an offer does. Inert while payments are off.
class ShopManager : public AbsManagerSingleton<ShopManager> {
public:
    static constexpr const char* SHOP_PACKAGE_SAVE_KEY = "SHOP_PACKAGE_SAVE_KEY";
    // Currency offers whose cell draws its particles smaller.
    static constexpr std::array<int, 4> ParticalMinScale{5000004, 5000005, 5000007, 5000008};

    ~ShopManager() override;

    // A damaged record list is set aside and the offers start over.
    void Init() override;
    // Asks the store for its prices without waiting for the answer.
    engine::Task<> AfterInitWait() override;

    void RefreshPackageSaveListState();
    void CheckUnlockPackage();
    // popResult: the gold package pop-up opened; otherwise the caller shows its own dialog.
    bool OnNoEnoughGold(bool isAutoPopUp, ShopPackageSave*& save, bool& popResult);
    bool OnNOSNotEnough(bool isAutoPopUp, ShopPackageSave*& save);
    bool OnSignUp(bool isAutoPopUp, ShopPackageSave*& save, bool& popResult);
    void PackageOnShow(int id);
    void OnPaySuccess(const std::any& sender, const KTEventArgs& args);
    // Throws when the offer has no record.
    void RequestPop(int id);
    void OpenPackagePop(const ViewCode& viewCode, ShopPackageSave& save);
    void SavePackageList();
    void FillPrices(bool success, const std::vector<ProductInfo>& infos);

    // The first record of offer `id`, or null.
    ShopPackageSave* FindSave(int id);
    const ShopItem* FindRow(int id) const;

    // A deque, so the records the screens hold stay put while new ones are appended.
    std::deque<ShopPackageSave> packageSaveList;
    engine::Ref<SO_ShopItem> soShopItem;
    std::set<int> autoJumpGoldNotEnoughForCarUpgradeHash;
    std::map<std::string, std::string> oriPriceDic;
    std::map<std::string, std::string> currentPriceDic;
    const std::regex regex_price{R"(([1-9]\d*\.?\d*)|(0\.\d*[1-9]))"};

private:
    static bool IsPayClosed();
    // A trigger's group: package rows in the shop that `inGroup` accepts, in table order.
    template <class InGroup>
    std::vector<const ShopItem*> Group(InGroup inGroup) const;
    // Step shared by the three triggers: creates the first group row without record that `creates` accepts.
    template <class Creates>
    ShopPackageSave* CreateFirstMissing(const std::vector<const ShopItem*>& group, Creates creates);
    ShopPackageSave* FirstSaveIn(const std::vector<const ShopItem*>& group, bool skipDead, int skipId);
    void OpenGoldPackagePop(ShopPackageSave& save);
    bool Advance(ShopPackageSave& save, const ShopItem& row);
};
