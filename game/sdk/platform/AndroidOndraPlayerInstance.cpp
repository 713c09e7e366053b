/*
 * Dispatches a call by its method name: it logs the name, forwards the parameter of a known method
 * unchanged, and answers an unknown name with a warning only.
 */
#include "game/sdk/platform/AndroidOndraPlayerInstance.h"

#include "engine/core/Log.h"
#include "game/sdk/services/AnalyticsSink.h"
#include "game/sdk/facade/VeltoSdk.h"

void AndroidOndraPlayerInstance::Call(const std::string& methodName, const std::string& param) {
    VeltoSdk::Log("[AndroidOndraPlayerInstance] Call methodName:" + methodName);
    if (methodName == "ReportEvent") {
        AnalyticsSink::WriteEvent(param);
    } else {
        engine::Log::WarningF("[AndroidOndraPlayerInstance] no method {0}", methodName);
    }
}
