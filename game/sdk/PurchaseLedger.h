#pragma once

#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/frame/PayResult.h"

// A paid order the game has accepted but not granted yet.
struct WaitingOrder {
    std::string productId;
    std::string orderId;
    std::string token;
};
SR_JSON_RECORD(WaitingOrder, productId, orderId, token)

struct PurchaseLedgerSave {
    std::vector<std::string> grantedOrderIds;
    std::vector<WaitingOrder> waitingOrders;
};
SR_JSON_RECORD(PurchaseLedgerSave, grantedOrderIds, waitingOrders)

// What the game has done with paid orders, kept across runs: every order id granted so far, and the paid
// orders that arrived before the home screen existed and wait to be granted. The channel confirms delivery
// once the result is handed over, so an order must not be lost between its arrival and its grant.
class PurchaseLedger {
public:
    static constexpr const char* SaveKey = "SDK_PURCHASE_LEDGER_KEY";

    static bool IsGranted(const std::string& orderId);
    // Records the grant and drops the order from the waiting ones.
    static void MarkGranted(const std::string& orderId);
    static bool IsWaiting(const std::string& orderId);
    static void AddWaiting(const PayResult& result);
    static std::vector<PayResult> Waiting();

private:
    static PurchaseLedgerSave Load();
    static void Store(const PurchaseLedgerSave& save);
};
