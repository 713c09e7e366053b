/*
 * Receives calls by method name and sends them on: ReportEvent hands its parameter to
 * AnalyticsSink, while other names only leave a warning in the log.
 */
#include "game/sdk/AndroidOndraPlayerInstance.h"

#include "engine/core/Log.h"
#include "game/sdk/AnalyticsSink.h"
#include "game/sdk/VeltoSdk.h"

void AndroidOndraPlayerInstance::Call(const std::string& methodName, const std::string& param) {
    VeltoSdk::Log("[AndroidOndraPlayerInstance] Call methodName:" + methodName);
    if (methodName == "ReportEvent") {
        AnalyticsSink::WriteEvent(param);
    } else {
        engine::Log::WarningF("[AndroidOndraPlayerInstance] 没有方法 {0}", methodName);
    }
}
