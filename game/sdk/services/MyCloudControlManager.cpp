#include "game/sdk/services/MyCloudControlManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/facade/KVItems.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/sdk/facade/VeltoSdk.h"

namespace {

// A JSON integer, or a text holding one (surrounding blanks allowed), read without regard to the locale.
std::optional<int> ToInt(const nlohmann::ordered_json& value) {
    if (value.is_number_unsigned()) {
        // Read as unsigned: a value past the signed range would otherwise come out negative.
        const auto number = value.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n") + 1;
    // from_chars takes a sign only as '-'; a '+' is allowed in front of the digits, not of another sign.
    const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
    if (begin != text.data() + first && begin < text.data() + last && *begin == '-') return std::nullopt;
    int number = 0;
    const auto [end, ec] = std::from_chars(begin, text.data() + last, number);
    if (ec != std::errc() || end != text.data() + last) return std::nullopt;
    return number;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

void ReportProperty(const char* key, const SdkValue& value) { MyUploadManager::Instance()->SetUserProperty({key, value}); }

void ReportBadKey(const char* key, const nlohmann::ordered_json& value) {
    engine::Log::ErrorF(
        "[MyCloudControlManager] remote configuration {0} is not an integer: {1}; the entries after it are not read",
        key, value.dump());
}

}  // namespace

void MyCloudControlManager::Init() {
    if (!answered_) skipNosAndSheldPopUp = 0;
}

void MyCloudControlManager::GetConfig() {
    VeltoSdk::Instance()->RequestRemoteConfig([](const std::string& json) { Instance()->OnGetRemoteConfig(json); }, 3);
}

void MyCloudControlManager::OnGetRemoteConfig(const std::string& json) {
    EventCenter::SendEvent(this, EventCode::Frame_RemoteConfigFinish);
    answered_ = true;
    try {
        cloudJsonData =
            json.empty() ? nlohmann::ordered_json::object() : engine::JsonText::Parse<nlohmann::ordered_json>(json);
    } catch (const engine::JsonTextError& e) {
        engine::Log::ErrorF("[MyCloudControlManager] the remote configuration is not JSON, not read: {0}", e.what());
        cloudJsonData = nullptr;
        return;
    }
    if (!cloudJsonData.is_object()) return;

    if (const auto it = cloudJsonData.find("num_intersshow_olduser"); it != cloudJsonData.end()) {
        const std::optional<int> count = ToInt(*it);
        if (!count) return ReportBadKey("num_intersshow_olduser", *it);
        hideIntersCountForDayOneOldUser = *count;
    }
    if (const auto it = cloudJsonData.find("skip_popup"); it != cloudJsonData.end()) {
        skipNosAndSheldPopUp = ToInt(*it).value_or(0);
        ReportProperty("skip_popup", skipNosAndSheldPopUp);
    }
    TryGetOrderList(NORMAL_LEVEL_ORDER_KEY);

    const auto banner = cloudJsonData.find(NUM_BANNER_SHOW_LEVEL);
    if (banner == cloudJsonData.end() || TextOf(*banner).empty()) {
        bannerOpenLevel = 1;
    } else {
        const std::optional<int> level = ToInt(*banner);
        if (!level) return ReportBadKey(NUM_BANNER_SHOW_LEVEL, *banner);
        bannerOpenLevel = *level;
    }
    ReportProperty(NUM_BANNER_SHOW_LEVEL, bannerOpenLevel);
}

void MyCloudControlManager::TryGetOrderList(const std::string& key) {
    const auto it = cloudJsonData.find(key);
    if (it == cloudJsonData.end()) return;
    const std::string text = TextOf(*it);
    if (text.empty()) return ReportDefaultOrder();
    // Level names hold "_" themselves: a group prefix ends at the first "_", and only a text that does not
    // start with a known level's name has one.
    std::string group = "default";
    std::string names = text;
    const std::string first = text.substr(0, text.find(','));
    const std::vector<std::string> known = NormalLevelNames ? NormalLevelNames() : std::vector<std::string>{};
    const std::size_t cut = first.find('_');
    if (cut != std::string::npos && std::find(known.begin(), known.end(), first) == known.end()) {
        group = text.substr(0, cut);
        names = text.substr(cut + 1);
    }
    UniqueLevelOrderList = Split(names, ',');
    ReportProperty("level_order", group + "_" + text);
}

void MyCloudControlManager::ReportDefaultOrder() {
    std::string names;
    for (const std::string& name : NormalLevelNames ? NormalLevelNames() : std::vector<std::string>{}) {
        if (!names.empty()) names += ',';
        names += name;
    }
    ReportProperty("level_order", "default_" + names);
}
