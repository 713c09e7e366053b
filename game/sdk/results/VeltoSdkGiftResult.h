#pragma once

#include "game/sdk/results/IOnGiftResult.h"

// The game's gift-code result handler: it only logs the result; no item is granted.
class VeltoSdkGiftResult : public IOnGiftResult {
public:
    void OnGiftResult(bool success, std::int32_t count, const std::string& productName) override;
};
