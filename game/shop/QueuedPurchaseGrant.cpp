/*
 * Grants the content of purchases that were queued while no selling screen was open. HandOn
 * listens for Pay_Success just while the SDK layer hands the queue on, and each product ID
 * received goes to Grant, which buys the pass or adds the matching offer's items.
 */
#include "game/shop/QueuedPurchaseGrant.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/tables/SO_ShopItem.h"
#include "game/progression/PassManager.h"
#include "game/sdk/results/VeltoSdkPayResult.h"
#include "game/shop/ItemManager.h"

namespace {

void OnQueuedPaySuccess(const std::any&, const KTEventArgs& args) {
    if (const std::string* productId = args.TryGet<std::string>()) QueuedPurchaseGrant::Grant(*productId);
}

}  // namespace

void QueuedPurchaseGrant::HandOn() {
    const EventHandler handler(&OnQueuedPaySuccess);
    // Must be registered before the purchases are handed on, and removed afterwards so that later
    // purchases are not granted here as well.
    EventCenter::AddListener(EventCode::Pay_Success, handler);
    VeltoSdkPayResult::HandOnQueuedPurchases();
    EventCenter::RemoveListener(EventCode::Pay_Success, handler);
}

void QueuedPurchaseGrant::Grant(const std::string& productId) {
    if (productId == PremiumPassProduct) {
        PassManager* pass = PassManager::Instance();
        // A pass that is already paid for is left alone.
        if (!pass->isCurrentPassPay()) pass->BuyPass();
        return;
    }
    engine::Ref<SO_ShopItem> shop = engine::Resources::Load<SO_ShopItem>(SO_ShopItem::ResourcePath);
    if (shop) {
        for (const ShopItem& row : shop->shopItemList) {
            if (row.PackageName != productId) continue;
            for (const IdAndCount& item : row.ContentList) ItemManager::Instance()->AddItem(item.ID, item.Count, true, "商城");
            // The first row with this product ID ends the search, so a second offer sharing it
            // adds nothing.
            return;
        }
    }
    engine::Log::ErrorF("[QueuedPurchaseGrant] no offer sells productId={0}; nothing granted", productId);
}
