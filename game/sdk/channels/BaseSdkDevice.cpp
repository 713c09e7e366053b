/*
 * Answers questions about the device, user, screen and packaged assets for a channel with no
 * source of its own. Some answers are real, such as the engine's screen size and the device
 * identifier used as user id; others are fixed values such as "unknown" or an empty text.
 * GetDeviceInfo builds on ThisDeviceInfo, and GetAAAndroidBundleFiles filters the asset listing
 * through BundleFileNames.
 */
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/platform/DeviceInfo.h"
#include "game/sdk/channels/BaseSdk.h"
#include "game/sdk/platform/DeviceUniqueIdentifier.h"

void BaseSdk::OpenReview() { DefaultLog("OpenReview 空实现！"); }

void BaseSdk::OpenStore(const std::string& pkm) { DefaultLog("OpenStore 空实现！ pkm：" + pkm); }

bool BaseSdk::IsAvailableNewVersion() { return Refused("IsAvailableNewVersion 不支持！默认返回false"); }

void BaseSdk::StartUpdateNewVersion() { DefaultLog("StartUpdateNewVersion 空实现！"); }

void BaseSdk::OpenWifiSettings() { DefaultLog("OpenWifiSettings 空实现！"); }

void BaseSdk::OpenPhoneSettings() { DefaultLog("OpenPhoneSettings 空实现！"); }

void BaseSdk::PhoneVibrate(const std::string& type) { DefaultLog("PhoneVibrate 空实现！ type：" + type); }

std::optional<std::string> BaseSdk::GetNetWorkCountryIso() {
    DefaultLog("GetNetWorkCountryIso 不支持！默认返回unknown");
    // The optional holds a text here, so testing it for a value does not reveal a missing country;
    // the text itself must be compared.
    return "unknown";
}

// A desktop build is neither of the two mobile players.
DeviceType BaseSdk::GetDeviceType() {
    DefaultLog("GetDeviceType result：UnKnown");
    return DeviceType::UnKnown;
}

NetworkType BaseSdk::GetNetworkType() {
    // Only being offline is told apart, and it returns without a log line. UnKnown therefore means
    // that some connection exists but its kind is not given.
    if (engine::DeviceInfo::NetworkReachability() == engine::NetworkReachability::NotReachable) return NetworkType::NO;
    DefaultLog("GetNetworkType result：UnKnown");
    return NetworkType::UnKnown;
}

std::optional<std::string> BaseSdk::GetSDKUserID() {
    DefaultLog("GetSDKUserID 返回设备唯一标识");
    // GetSdkUID uses the same source, so the id stands for the device and not for an account.
    return DeviceUniqueIdentifier::Get();
}

std::optional<std::string> BaseSdk::GetSdkUID() {
    DefaultLog("GetSdkUID 返回设备唯一标识");
    return DeviceUniqueIdentifier::Get();
}

std::string BaseSdk::GetSDKUserPicUrl() {
    DefaultLog("GetSDKUserPicUrl 不支持！默认返回空");
    return "";
}

engine::Vector2 BaseSdk::GetMiniGameScreenSize() {
    const engine::Vector2 size(static_cast<float>(engine::DeviceInfo::ScreenWidth()),
                               static_cast<float>(engine::DeviceInfo::ScreenHeight()));
    DefaultLog(fmt::format("GetMiniGameScreenSize 返回屏幕尺寸 {0}x{1}", size.x, size.y));
    return size;
}

DeviceInfo BaseSdk::ThisDeviceInfo() {
    DeviceInfo info;
    // Assignment runs from right to left, so one Get call fills both fields with the same value.
    info.GAID = info.gaid = DeviceUniqueIdentifier::Get();
    return info;
}

DeviceInfo BaseSdk::GetDeviceInfo() {
    DeviceInfo info = ThisDeviceInfo();
    DefaultLog("GetDeviceInfo 返回设备唯一标识");  // the identifier itself stays out of the log
    return info;
}

engine::Rect BaseSdk::GetSafeArea() {
    // The area starts at 0,0 and has the full screen size, so no margin is taken off: a 1920x1080
    // screen gives 1920x1080.
    const engine::Rect area(0, 0, static_cast<float>(engine::DeviceInfo::ScreenWidth()),
                            static_cast<float>(engine::DeviceInfo::ScreenHeight()));
    DefaultLog(fmt::format("GetSafeArea 返回整个屏幕 {0}x{1}", area.width, area.height));
    return area;
}

std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string&) { return {}; }

std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() { return BundleFileNames(GetAndroidAssetsFiles("aa/Android")); }

std::vector<std::string> BaseSdk::BundleFileNames(const std::vector<std::string>& entries) {
    std::vector<std::string> bundles;
    // Paths shrink to file names, and the first of equal names is kept in listing order. From
    // "x/a.bundle", "y/a.bundle" and "c.json" only "a.bundle" remains, so equal names in different
    // folders count once.
    for (const std::string& entry : entries) {
        const std::string name = std::filesystem::path(entry).filename().string();
        if (!name.ends_with(".bundle")) continue;
        if (std::find(bundles.begin(), bundles.end(), name) == bundles.end()) bundles.push_back(name);
    }
    return bundles;
}

void BaseSdk::RequestAssetDelivery(const std::string& packName,
                                   std::function<void(const std::string&, const std::string&)> action) {
    DefaultLog("RequestAssetDelivery 不支持！返回空 packName：" + packName);
    // Two empty texts are the answer, given before this method returns. The test is needed because
    // calling an empty std::function throws.
    if (action) action("", "");
}

std::string BaseSdk::GetAssetPath(const std::string& packName) {
    DefaultLog("GetAssetPath 不支持！默认返回空 packName：" + packName);
    return "";
}

void BaseSdk::RemovePack(const std::string& packName) { DefaultLog("RemovePack 空实现！ packName：" + packName); }

void BaseSdk::CancelPack(const std::string& packName) { DefaultLog("CancelPack 空实现！ packName：" + packName); }
