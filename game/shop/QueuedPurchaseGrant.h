#pragma once

#include <string>

// Purchases that completed while the game was starting have no selling screen to grant them: the home screen
// hands them on through the normal success path, and this grants their content by product id while it does.
// The purchase ledger lets each order through once, so nothing is granted twice across runs.
class QueuedPurchaseGrant {
public:
    static constexpr const char* PremiumPassProduct = "subscribe_1month";

    static void HandOn();
    // The content of product `productId`: the shop offer whose PackageName it is, or the premium pass.
    static void Grant(const std::string& productId);
};
