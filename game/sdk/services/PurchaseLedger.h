#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "game/frame/records/PayResult.h"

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
// only once the order is in here, so an order is never lost between its arrival and its grant.
//
// A ledger that cannot be read is never replaced by an empty one, or every order granted before would be
// granted again: a record whose text still parses in parts keeps the grants it could read (the damaged copy
// is set aside), and a record that cannot be read at all stays where it is while nothing is granted or
// queued, until a run can read it again (a wrong or changed store key, say).
class PurchaseLedger {
public:
    static constexpr const char* SaveKey = "SDK_PURCHASE_LEDGER_KEY";

    enum class Grant { Granted, AlreadyGranted, Unreadable };

    static bool IsGranted(const std::string& orderId);
    // Granted or waiting.
    static bool IsKnown(const std::string& orderId);
    // Records the grant unless the order was granted before, and drops it from the waiting ones.
    static Grant TryGrant(const std::string& orderId);
    static bool IsWaiting(const std::string& orderId);
    // False when the ledger cannot be read: the order is not recorded.
    static bool AddWaiting(const PayResult& result);
    static std::vector<PayResult> Waiting();

private:
    // Nothing when the stored ledger cannot be read.
    static std::optional<PurchaseLedgerSave> Load();
    static void Store(const PurchaseLedgerSave& save);
};
