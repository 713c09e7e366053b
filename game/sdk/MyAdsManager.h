#pragma once

#include "game/frame/MonoSingleton.h"
#include "game/frame/PayResult.h"

// Adverts and purchases. Until the SDK layer is built it only initialises the channel, asks for the remote
// configuration and hands purchase results on.
class MyAdsManager : public MonoSingleton<MyAdsManager> {
public:
    // Initialises the channel once more; on success asks for the remote configuration.
    void Init();
    // Raises Pay_Success with the product id.
    void OnPaySuccess(const PayResult& result);
    void OnPayFail(const PayResult& result);
};
