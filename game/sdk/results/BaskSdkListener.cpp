/*
 * Passes channel results to the two handlers it owns through unique_ptr; a result whose handler is
 * null is dropped.
 */
#include "game/sdk/results/BaskSdkListener.h"

#include "game/sdk/results/PayResultListener.h"

BaskSdkListener::BaskSdkListener(std::unique_ptr<IOnPayResult> payResult, std::unique_ptr<IOnGiftResult> giftResult)
    : _payResult(std::move(payResult)), _giftResult(std::move(giftResult)) {}

void BaskSdkListener::InvokeOnPayResult(bool success, const std::string& product, const std::string& order,
                                        const std::string& token, const std::string& failedCode,
                                        const std::string& failedMsg) {
    if (!_payResult) return;
    // The richer interface is found at run time, because the token has no place in the five-value
    // form.
    if (auto* listener = dynamic_cast<PayResultListener*>(_payResult.get())) {
        // Lives on the stack for this call, so a handler that wants it later must copy it.
        const PayResult payResult{success, product, order, token, failedCode, failedMsg};
        listener->OnPayResult(&payResult);
    } else {
        _payResult->OnPayResult(success, product, order, failedCode, failedMsg);
    }
}

void BaskSdkListener::InvokeOnGiftResult(bool success, std::int32_t count, const std::string& productName) {
    if (_giftResult) _giftResult->OnGiftResult(success, count, productName);
}
