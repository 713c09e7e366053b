/*
 * The five-value form of a purchase result; the failure code and message travel beside the success
 * flag.
 */
#pragma once

#include <string>

#include "game/sdk/binding/SdkObject.h"

// Receives purchase results from a channel.
class IOnPayResult : public SdkObject {
public:
    virtual void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                             const std::string& failedCode, const std::string& failedMsg) = 0;
};
