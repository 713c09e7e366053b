/*
 * Sends each payment result to its place. While the frame is not fully initialised, paid orders
 * wait in its queue; afterwards results go straight to MyAdsManager as success or failure.
 */
#include "game/sdk/VeltoSdkPayResult.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/Frame.h"
#include "game/sdk/MyAdsManager.h"

void VeltoSdkPayResult::OnPayResult(const PayResult& payResult) {
    Frame* frame = Frame::Instance();
    // Without a frame there is no queue to wait in, so the result is delivered directly.
    if (frame && !frame->isInitFinish) {
        // Before the home screen: keep each paid order once; a success without an order id cannot be granted.
        if (!payResult.success || payResult.orderId.empty()) return;
        auto& queue = frame->additionalPaySuccessList;
        // Repeats are recognised by order id alone.
        const bool queued = std::any_of(queue.begin(), queue.end(),
                                        [&](const PayResult& r) { return r.orderId == payResult.orderId; });
        if (!queued) queue.push_back(payResult);
        return;
    }
    if (payResult.success && !payResult.orderId.empty()) {
        MyAdsManager::Instance()->OnPaySuccess(payResult);
    } else {
        engine::Log::WarningF("支付结果 {0} {1}", payResult.productId, payResult.failedMsg);
        MyAdsManager::Instance()->OnPayFail(payResult);
    }
}
