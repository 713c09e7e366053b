#pragma once

#include <cstdint>
#include <string>

#include "game/sdk/binding/SdkObject.h"

// Receives gift-code redemption results from a channel.
class IOnGiftResult : public SdkObject {
public:
    virtual void OnGiftResult(bool success, std::int32_t count, const std::string& productName) = 0;
};
