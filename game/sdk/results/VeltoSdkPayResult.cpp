/*
 * Routes purchase results by whether the game is ready for them. Failures and late successes go
 * straight to MyAdsManager; early successes wait both on the frame and in PurchaseLedger until
 * HandOnQueuedPurchases passes them on.
 */
#include "game/sdk/results/VeltoSdkPayResult.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/managers/Frame.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/PurchaseLedger.h"
#include "game/sdk/binding/SdkClassRegistry.h"

void VeltoSdkPayResult::OnPayResult(const PayResult* payResult) {
    if (payResult) OnPayResult(*payResult);
}

void VeltoSdkPayResult::OnPayResult(const PayResult& payResult) {
    Frame* frame = Frame::Running();
    // No running frame means no queue to wait in, so the result is handled at once, as after
    // initialisation.
    if (!frame || frame->isInitFinish || !payResult.success) {
        if (payResult.success && !payResult.orderId.empty()) {
            MyAdsManager::Instance()->OnPaySuccess(payResult);
            return;
        }
        engine::Log::Error("支付失败，productId=" + payResult.productId + "，orderId=" + payResult.orderId +
                           ",failedCode=" + payResult.failedCode + "，failedMsg=" + payResult.failedMsg);
        MyAdsManager::Instance()->OnPayFail(payResult.productId, payResult.orderId, payResult.failedCode,
                                            payResult.failedMsg);
        return;
    }
    if (payResult.orderId.empty()) return;
    std::vector<PayResult>& queue = frame->additionalPaySuccessList;
    // A channel may report one order more than once; the order id decides, so two orders of the
    // same product are both kept.
    const bool queued = std::any_of(queue.begin(), queue.end(),
                                    [&](const PayResult& r) { return r.orderId == payResult.orderId; });
    if (queued || PurchaseLedger::IsKnown(payResult.orderId)) {
        engine::Log::WarningF("[VeltoSdkPayResult] repeated payment result, not recorded again productId={0}",
                              payResult.productId);
        return;
    }
    queue.push_back(payResult);
    PurchaseLedger::AddWaiting(payResult);
}

void VeltoSdkPayResult::HandOnQueuedPurchases() {
    // The ledger's list comes first because it can hold purchases from an earlier run, which the
    // frame's list lacks.
    std::vector<PayResult> queued = PurchaseLedger::Waiting();
    if (Frame* frame = Frame::Running()) {
        for (const PayResult& result : frame->additionalPaySuccessList) {
            const bool known = std::any_of(queued.begin(), queued.end(),
                                           [&](const PayResult& r) { return r.orderId == result.orderId; });
            if (!known) queued.push_back(result);
        }
        // Emptied before the hand-over, which works on the local copy.
        frame->additionalPaySuccessList.clear();
    }
    for (const PayResult& result : queued) MyAdsManager::Instance()->OnPaySuccess(result);
}
