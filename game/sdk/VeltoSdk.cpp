/*
 * Holds the one facade instance, created at first use, and reports success before InitSdk returns.
 */
#include "game/sdk/VeltoSdk.h"

#include "engine/core/Log.h"

VeltoSdk* VeltoSdk::Instance() {
    static VeltoSdk instance;
    return &instance;
}

void VeltoSdk::InitSdk(const std::function<void()>& success, const std::function<void()>&) {
    engine::Log::Info("[DefaultSdk] InitSdk");
    if (success) success();
}
