/*
 * Writes analytics events and user properties to the log as key=value pairs. The single-field call
 * wraps its two strings in a list and joins the multiple-field path, so both share the same
 * checks.
 */
#include "game/sdk/MyUploadManager.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace {

std::string Pairs(const std::vector<std::string>& items) {
    std::string text;
    // Items go in twos: {"a", "1", "b", "2"} becomes "a=1 b=2". The bound i + 1 keeps the value's
    // index inside the list.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (!text.empty()) text += ' ';
        text += items[i] + '=' + items[i + 1];
    }
    return text;
}

}  // namespace

void MyUploadManager::Init() { isInit = true; }

void MyUploadManager::DoEventTlm(UploadEventTlmEnum kind, const std::string& fieldName, const std::string& value) {
    DoEventMultipleTlm(kind, {fieldName, value});
}

void MyUploadManager::DoEventMultipleTlm(UploadEventTlmEnum kind, const std::vector<std::string>& items) {
    // The count is checked before isUpload, so a malformed list throws even while uploading is
    // switched off.
    if (items.size() % 2 != 0) throw std::invalid_argument("上报数量不为2的倍数！");
    if (!isUpload) return;
    engine::Log::InfoF("[upload] {0} {1}", NameOf(kind), Pairs(items));
}

void MyUploadManager::SetUserProperty(const std::vector<std::string>& items) {
    if (items.size() % 2 != 0) throw std::invalid_argument("用户属性项数不为2的倍数！");
    if (!isUpload) return;
    engine::Log::InfoF("[upload] user property {0}", Pairs(items));
}

const char* MyUploadManager::NameOf(UploadEventTlmEnum kind) {
    switch (kind) {
        case UploadEventTlmEnum::UE: return "UE";
        case UploadEventTlmEnum::obtain: return "obtain";
        case UploadEventTlmEnum::consume: return "consume";
        case UploadEventTlmEnum::startAPP_loading: return "startAPP_loading";
        case UploadEventTlmEnum::level: return "level";
    }
    return "unknown";
}
