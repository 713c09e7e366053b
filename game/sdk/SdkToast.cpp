/*
 * Forwards toast requests to VeltoSdk and returns its result unchanged.
 */
#include "game/sdk/SdkToast.h"

#include "game/sdk/VeltoSdk.h"

int SdkToast::Toast(const std::string& text, bool blocksRaycasts, float duration) {
    return VeltoSdk::Instance()->ShowToast(text, blocksRaycasts, duration);
}
