#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/sdk/results/IOnGiftResult.h"
#include "game/sdk/results/IOnPayResult.h"

// Carries purchase and gift results from the channel back into the game. The facade builds it at binding
// with the game's two result handlers and hands it to the channel.
class BaskSdkListener {
public:
    BaskSdkListener(std::unique_ptr<IOnPayResult> payResult, std::unique_ptr<IOnGiftResult> giftResult);

    // A PayResultListener receives the whole record; any other handler the five-value form (without token).
    void InvokeOnPayResult(bool success, const std::string& product, const std::string& order,
                           const std::string& token, const std::string& failedCode, const std::string& failedMsg);
    void InvokeOnGiftResult(bool success, std::int32_t count, const std::string& productName);

private:
    std::unique_ptr<IOnPayResult> _payResult;
    std::unique_ptr<IOnGiftResult> _giftResult;
};
