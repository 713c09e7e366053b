/*
 * Keeps the ledger of paid orders as one encrypted JSON record. Each query loads it afresh and
 * each change loads, edits and stores the whole record, so nothing is cached between calls.
 */
#include "game/sdk/PurchaseLedger.h"

#include <algorithm>

#include "game/frame/TotalExtend.h"

PurchaseLedgerSave PurchaseLedger::Load() { return TotalExtend::GetEncryptedJson<PurchaseLedgerSave>(SaveKey, {}); }

void PurchaseLedger::Store(const PurchaseLedgerSave& save) { TotalExtend::SetEncryptedJson(SaveKey, save); }

bool PurchaseLedger::IsGranted(const std::string& orderId) {
    const PurchaseLedgerSave save = Load();
    return std::find(save.grantedOrderIds.begin(), save.grantedOrderIds.end(), orderId) != save.grantedOrderIds.end();
}

void PurchaseLedger::MarkGranted(const std::string& orderId) {
    PurchaseLedgerSave save = Load();
    // The new grant and the removal from the waiting orders go out in a single Store, so the saved
    // record does not show one without the other.
    save.grantedOrderIds.push_back(orderId);
    std::erase_if(save.waitingOrders, [&](const WaitingOrder& order) { return order.orderId == orderId; });
    Store(save);
}

bool PurchaseLedger::IsWaiting(const std::string& orderId) {
    const PurchaseLedgerSave save = Load();
    return std::any_of(save.waitingOrders.begin(), save.waitingOrders.end(),
                       [&](const WaitingOrder& order) { return order.orderId == orderId; });
}

void PurchaseLedger::AddWaiting(const PayResult& result) {
    PurchaseLedgerSave save = Load();
    // Appends without looking for the same order id; IsWaiting answers that question beforehand.
    save.waitingOrders.push_back({result.productId, result.orderId, result.token});
    Store(save);
}

std::vector<PayResult> PurchaseLedger::Waiting() {
    std::vector<PayResult> waiting;
    for (const WaitingOrder& order : Load().waitingOrders) {
        // Only paid orders are kept, so success is set to true and the two failure texts are
        // empty.
        waiting.push_back({true, order.productId, order.orderId, order.token, "", ""});
    }
    return waiting;
}
