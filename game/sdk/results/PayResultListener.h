#pragma once

#include "game/frame/records/PayResult.h"
#include "game/sdk/results/IOnPayResult.h"

// A purchase-result handler that takes the whole result record, token included. The five-value form is kept
// for channels that call it and does nothing.
class PayResultListener : public IOnPayResult {
public:
    void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                     const std::string& failedCode, const std::string& failedMsg) override;
    // Null: nothing.
    virtual void OnPayResult(const PayResult* payResult) = 0;
};
