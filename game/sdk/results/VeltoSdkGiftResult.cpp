/*
 * Logs a gift-code result, choosing the format by the success flag; both formats take count, then
 * productName.
 */
#include "game/sdk/results/VeltoSdkGiftResult.h"

#include "engine/core/Log.h"
#include "game/sdk/binding/SdkClassRegistry.h"

namespace {
}

void VeltoSdkGiftResult::OnGiftResult(bool success, std::int32_t count, const std::string& productName) {
    engine::Log::InfoF(success ? "兑换成功,count={0}，productName={1}" : "兑换失败,count={0}，productName={1}", count,
                       productName);
}
