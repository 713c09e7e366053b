#include "game/sdk/services/PurchaseLedger.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"
#include "engine/storage/Prefs.h"
#include "game/frame/utilities/TotalExtend.h"

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsWaitingIn(const PurchaseLedgerSave& save, const std::string& orderId) {
    return std::any_of(save.waitingOrders.begin(), save.waitingOrders.end(),
                       [&](const WaitingOrder& order) { return order.orderId == orderId; });
}

std::string TextField(const nlohmann::json& object, const char* name) {
    const auto field = object.find(name);
    return field != object.end() && field->is_string() ? field->get<std::string>() : std::string();
}

// The entries of a ledger whose text is JSON but not a whole ledger; nothing when it is no JSON object.
std::optional<PurchaseLedgerSave> Salvage(const std::string& text) {
    std::string error;
    const nlohmann::json json = engine::JsonText::TryParse(text, error).value_or(nullptr);
    if (!json.is_object()) return std::nullopt;
    PurchaseLedgerSave save;
    if (const auto granted = json.find("grantedOrderIds"); granted != json.end() && granted->is_array()) {
        for (const auto& id : *granted) {
            if (id.is_string() && !id.get<std::string>().empty()) save.grantedOrderIds.push_back(id.get<std::string>());
        }
    }
    if (const auto waiting = json.find("waitingOrders"); waiting != json.end() && waiting->is_array()) {
        for (const auto& order : *waiting) {
            if (!order.is_object() || TextField(order, "orderId").empty()) continue;
            save.waitingOrders.push_back(
                {TextField(order, "productId"), TextField(order, "orderId"), TextField(order, "token")});
        }
    }
    return save;
}

}  // namespace

std::optional<PurchaseLedgerSave> PurchaseLedger::Load() {
    std::string text;
    const engine::PrefsStatus status = engine::EncryptedPrefs::TryGetString(SaveKey, text);
    if (status == engine::PrefsStatus::Missing) return PurchaseLedgerSave{};
    if (status != engine::PrefsStatus::Found) {
        engine::Log::ErrorF("[PurchaseLedger] \"{0}\" cannot be read; no order is granted until it can", SaveKey);
        return std::nullopt;
    }
    if (text.empty()) return PurchaseLedgerSave{};
    try {
        return TotalExtend::FromQuelsonJson<PurchaseLedgerSave>(text);
    } catch (const std::exception& e) {
        std::optional<PurchaseLedgerSave> salvaged = Salvage(text);
        if (!salvaged) {
            engine::Log::ErrorF("[PurchaseLedger] \"{0}\" cannot be read ({1}); no order is granted until it can",
                                SaveKey, e.what());
            return std::nullopt;
        }
        TotalExtend::SetAsideUnreadable(SaveKey, e.what());
        engine::Log::ErrorF("[PurchaseLedger] kept {0} granted and {1} waiting orders of the damaged ledger",
                            salvaged->grantedOrderIds.size(), salvaged->waitingOrders.size());
        Store(*salvaged);
        return salvaged;
    }
}

void PurchaseLedger::Store(const PurchaseLedgerSave& save) { TotalExtend::SetEncryptedJson(SaveKey, save); }

bool PurchaseLedger::IsGranted(const std::string& orderId) {
    const std::optional<PurchaseLedgerSave> save = Load();
    return save && Contains(save->grantedOrderIds, orderId);
}

bool PurchaseLedger::IsKnown(const std::string& orderId) {
    const std::optional<PurchaseLedgerSave> save = Load();
    return save && (Contains(save->grantedOrderIds, orderId) || IsWaitingIn(*save, orderId));
}

PurchaseLedger::Grant PurchaseLedger::TryGrant(const std::string& orderId) {
    std::optional<PurchaseLedgerSave> save = Load();
    if (!save) return Grant::Unreadable;
    if (Contains(save->grantedOrderIds, orderId)) return Grant::AlreadyGranted;
    save->grantedOrderIds.push_back(orderId);
    std::erase_if(save->waitingOrders, [&](const WaitingOrder& order) { return order.orderId == orderId; });
    Store(*save);
    return Grant::Granted;
}

bool PurchaseLedger::IsWaiting(const std::string& orderId) {
    const std::optional<PurchaseLedgerSave> save = Load();
    return save && IsWaitingIn(*save, orderId);
}

bool PurchaseLedger::AddWaiting(const PayResult& result) {
    std::optional<PurchaseLedgerSave> save = Load();
    if (!save) return false;
    save->waitingOrders.push_back({result.productId, result.orderId, result.token});
    Store(*save);
    return true;
}

std::vector<PayResult> PurchaseLedger::Waiting() {
    std::vector<PayResult> waiting;
    for (const WaitingOrder& order : Load().value_or(PurchaseLedgerSave{}).waitingOrders) {
        waiting.push_back({true, order.productId, order.orderId, order.token, "", ""});
    }
    return waiting;
}
