/*
 * Gives the base answers for ad formats a channel does not offer. Availability queries log their
 * message and return through Refused, while the show and hide calls only write a line with
 * DefaultLog, arguments included, and put nothing on screen. Nothing is remembered between calls,
 * so a hide needs no earlier show.
 */
#include <fmt/format.h>

#include "game/sdk/channels/BaseSdk.h"

bool BaseSdk::IsClickTriggerVideo() { return Refused("IsClickTriggerVideo 不支持！默认返回false"); }

bool BaseSdk::HasNative() { return Refused("HasNative 不支持！默认返回false"); }

void BaseSdk::ShowNativeAd(const std::string& scene) { DefaultLog("ShowNativeAd 空实现！ scene：" + scene); }

void BaseSdk::HideNative() { DefaultLog("HideNative 空实现！"); }

bool BaseSdk::GetTemplateAdFlag() { return Refused("GetTemplateAdFlag 不支持！默认返回false"); }

void BaseSdk::ShowTemplateAd(const std::string& scene) { DefaultLog("ShowTemplateAd 空实现！ scene：" + scene); }

void BaseSdk::HideTemplateAd() { DefaultLog("HideTemplateAd 空实现！"); }

bool BaseSdk::GetNativeIconFlag() { return Refused("GetNativeIconFlag 不支持！默认返回false"); }

void BaseSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    DefaultLog(fmt::format("ShowNativeIcon 空实现！ scene：{0} spx：{1} spy：{2}", scene, spx, spy));
}

void BaseSdk::HideNativeIcon() { DefaultLog("HideNativeIcon 空实现！"); }

bool BaseSdk::GetNativeIcon2Flag() { return Refused("GetNativeIcon2Flag 不支持！默认返回false"); }

void BaseSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
    DefaultLog(fmt::format("ShowNativeIcon2 空实现！ scene：{0} spx：{1} spy：{2}", scene, spx, spy));
}

void BaseSdk::HideNativeIcon2() { DefaultLog("HideNativeIcon2 空实现！"); }

bool BaseSdk::GetBlockFlag() { return Refused("GetBlockFlag 不支持！默认返回false"); }

void BaseSdk::ShowBlock(const std::string& scene) { DefaultLog("ShowBlock 空实现！ scene：" + scene); }

void BaseSdk::HideBlock() { DefaultLog("HideBlock 空实现！"); }

void BaseSdk::ShowRewardInters(const std::string& sceneName, SdkAction, SdkAction fail) {
    DefaultLog("ShowRewardInters 不支持！触发失败回调 sceneName：" + sceneName);
    // The failure callback runs before this method returns, so the caller must be ready for it
    // inside its own call. The success callback is unnamed because it never runs, and an empty
    // failure callback is skipped.
    if (fail) fail();
}

bool BaseSdk::HasRewardInters() { return Refused("HasRewardInters 不支持！默认返回false"); }
