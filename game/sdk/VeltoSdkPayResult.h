#pragma once

#include "game/frame/PayResult.h"

// Hands purchase results on: queued on the frame until the home screen exists, then to the ads service.
class VeltoSdkPayResult {
public:
    static void OnPayResult(const PayResult& payResult);
};
