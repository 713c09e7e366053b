/*
 * Starts the channel and passes purchase results on, a success as an event and a failure as a
 * warning.
 */
#include "game/sdk/MyAdsManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventCode.h"
#include "game/sdk/MyCloudControlManager.h"
#include "game/sdk/VeltoSdk.h"

SR_COMPONENT(MyAdsManager)

void MyAdsManager::Init() {
    // The default channel answers inside this call, so GetConfig has already run when the next
    // line is reached.
    VeltoSdk::Instance()->InitSdk([] { MyCloudControlManager::Instance()->GetConfig(); }, nullptr);
    engine::Object::DontDestroyOnLoad(gameObject());
}

void MyAdsManager::OnPaySuccess(const PayResult& result) {
    EventCenter::SendEvent(this, EventCode::Pay_Success, result.productId);
}

void MyAdsManager::OnPayFail(const PayResult& result) {
    engine::Log::WarningF("支付失败 {0}: {1} {2}", result.productId, result.failedCode, result.failedMsg);
}
