#pragma once

#include "game/frame/records/PayResult.h"
#include "game/sdk/results/PayResultListener.h"

// The game's purchase-result handler: decides where a purchase result lands.
class VeltoSdkPayResult : public PayResultListener {
public:
    using PayResultListener::OnPayResult;
    void OnPayResult(const PayResult* payResult) override;

    // Once the home screen has registered its events (Frame.isInitFinish), and for any failure: a success with
    // an order id goes to MyAdsManager.OnPaySuccess, anything else is logged and goes to MyAdsManager.OnPayFail.
    // Before that a success is queued on the frame (and kept across runs) once per order id; one without an
    // order id, or whose order was granted already, is dropped.
    static void OnPayResult(const PayResult& payResult);
    // Grants every queued purchase once, through MyAdsManager.OnPaySuccess, and empties the queue. The home
    // screen calls it when it draws, in place of raising Pay_Success for the queue itself.
    static void HandOnQueuedPurchases();
};
