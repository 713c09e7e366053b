#include "game/sdk/services/MyUploadManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/sdk/facade/VeltoSdk.h"

void MyUploadManager::Init() {
    eventNameDic.clear();
    antiRepeatDic.clear();
}

std::string MyUploadManager::GetEnumName(UploadEventTlmEnum eventEnum) {
    const int key = static_cast<int>(eventEnum);
    auto it = eventNameDic.find(key);
    if (it == eventNameDic.end()) {
        std::string name = ToString(eventEnum);
        name.erase(std::remove(name.begin(), name.end(), '@'), name.end());
        it = eventNameDic.emplace(key, std::move(name)).first;
    }
    return it->second;
}

bool MyUploadManager::CheckRepeat(const std::string& eventName, const std::string& field, bool strongAntiMode) {
    if (!strongAntiMode && field.find("click") == std::string::npos) return true;
    const std::string key = eventName + field;
    const Clock::time_point at = now();
    const auto it = antiRepeatDic.find(key);
    if (it != antiRepeatDic.end() &&
        std::chrono::duration<double, std::milli>(at - it->second).count() < MinSameClickEventUploadGap) {
        return false;  // the window counts from the last accepted send
    }
    antiRepeatDic[key] = at;
    return true;
}

void MyUploadManager::DoEventTlm(UploadEventTlmEnum eventEnum, const std::string& fieldName, const std::string& value) {
    SendOne(eventEnum, fieldName, value);
}

void MyUploadManager::DoEventTlm(UploadEventTlmEnum eventEnum, const std::string& fieldName, float value) {
    SendOne(eventEnum, fieldName, value);
}

void MyUploadManager::SendOne(UploadEventTlmEnum eventEnum, const std::string& fieldName, const SdkValue& value) {
    if (!isUpload) return;
    const std::string name = GetEnumName(eventEnum);
    if (!CheckRepeat(name, fieldName, false)) return;
    VeltoSdk::Instance()->Track(name, fieldName, value, EventLevel::Level_10);
}

void MyUploadManager::DoEventMultipleTlm(UploadEventTlmEnum eventEnum, const std::vector<SdkValue>& objs) {
    SendMultiple(eventEnum, objs, RepeatMode::Click);
}

void MyUploadManager::DoEventMultipleTlm_StrongAntiRepeat(UploadEventTlmEnum eventEnum,
                                                          const std::vector<SdkValue>& objs) {
    SendMultiple(eventEnum, objs, RepeatMode::Strong);
}

void MyUploadManager::DoEventMultipleTlmRepeatAble(UploadEventTlmEnum eventEnum, const std::vector<SdkValue>& objs) {
    SendMultiple(eventEnum, objs, RepeatMode::None);
}

void MyUploadManager::SendMultiple(UploadEventTlmEnum eventEnum, const std::vector<SdkValue>& objs, RepeatMode mode) {
    if (!isUpload) return;
    const std::string name = GetEnumName(eventEnum);
    if (objs.size() % 2 != 0) throw std::invalid_argument("上报数量不为2的倍数！");
    KVItems items;
    for (std::size_t i = 0; i < objs.size(); i += 2) {
        const std::string key = TextOf(objs[i]);
        // The pairs checked before a repeat keep the time they recorded.
        if (mode != RepeatMode::None && !CheckRepeat(name + key, TextOf(objs[i + 1]), mode == RepeatMode::Strong)) {
            return;
        }
        items.Add(key, objs[i + 1]);
    }
    VeltoSdk::Instance()->Track(name, items, EventLevel::Level_10);
}

void MyUploadManager::SetUserProperty(const std::vector<SdkValue>& objs) {
    if (!isUpload) return;
    if (objs.size() % 2 != 0) throw std::invalid_argument("用户属性项数不为2的倍数！");
    KVItems items;
    for (std::size_t i = 0; i < objs.size(); i += 2) items.Add(TextOf(objs[i]), objs[i + 1]);
    VeltoSdk::Instance()->TrackUserProperty(items);
}

void MyUploadManager::SetUserProperty(const KVItems& kvItem) { VeltoSdk::Instance()->TrackUserProperty(kvItem); }
