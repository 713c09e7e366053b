/*
 * Forwards a toast to the facade and returns the facade's number unchanged.
 */
#include "game/sdk/facade/SdkToast.h"

#include "game/sdk/facade/VeltoSdk.h"

int SdkToast::Toast(const std::string& text, bool blocksRaycasts, float duration) {
    return VeltoSdk::Instance()->ShowToast(text, blocksRaycasts, duration);
}
