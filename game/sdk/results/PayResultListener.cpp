/*
 * Logs that the five-value form was called and ignores its arguments, which stay unnamed.
 */
#include "game/sdk/results/PayResultListener.h"

#include "engine/core/Log.h"

void PayResultListener::OnPayResult(bool, const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
    engine::Log::Info("PayResultListener OnPayResult旧接口空实现");
}
