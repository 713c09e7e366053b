/*
 * Gives the base answers for recording, customer service, shortcuts, subscriptions and analytics
 * events. Queries return through Refused, and where a failure callback is named it is used at
 * once, directly or through Failed; success callbacks stay unused. The numeric DotEvent overloads
 * turn their value into text and end in the text overload, while the other event methods format
 * their arguments for a log line. Payloads given as KVItems pass through Shown, which masks
 * identifiers before they are written.
 */
#include <fmt/format.h>

#include "game/sdk/channels/BaseSdk.h"
#include "game/sdk/services/AnalyticsSink.h"

namespace {

// A loose key/value list as JSON text for a log line.
std::string JsonOf(const std::vector<SdkValue>& values) { return SdkValue(values).dump(); }

// A payload for a log line, identifiers masked.
std::string Shown(const KVItems& items) { return AnalyticsSink::WithoutIdentifiers(ToTrackDictionaryData(items)).dump(); }

}  // namespace

bool BaseSdk::CanRecord() { return Refused("CanRecord 不支持！默认返回false"); }

bool BaseSdk::StartRecord() { return Refused("StartRecord 不支持！默认返回false"); }

bool BaseSdk::StopRecord() { return Refused("StopRecord 不支持！默认返回false"); }

float BaseSdk::GetRecordDuration() {
    DefaultLog("GetRecordDuration 不支持！默认返回0");
    return 0;
}

bool BaseSdk::CanShareRecord() { return Refused("CanShareRecord 不支持！默认返回false"); }

void BaseSdk::ShareRecord(SdkAction, SdkTextAction fail, SdkAction, const std::string& title,
                          const std::vector<std::string>& topics) {
    // Failed receives the log line, the callback and the reason text together. The topics are
    // turned into JSON so that a list stays readable in one line: a and b appear as ["a","b"].
    Failed(fmt::format("ShareRecord 不支持！触发失败回调 title：{0} topics：{1}", title, SdkValue(topics).dump()), fail,
           "no support");
}

void BaseSdk::ClearRecord() { DefaultLog("ClearRecord 空实现！"); }

void BaseSdk::OpenCustomerServiceConversation(SdkAction, SdkAction fail) {
    DefaultLog("OpenCustomerServiceConversation 不支持！触发失败回调");
    // Runs before the method returns, like the other failure callbacks here, so a caller should
    // finish its own setup before asking.
    if (fail) fail();
}

bool BaseSdk::HasCustomerServiceConversation() {
    return Refused("HasCustomerServiceConversation 不支持！默认返回false");
}

void BaseSdk::OpenCustomerService(SdkAction, SdkAction fail) {
    DefaultLog("OpenCustomerService 不支持！触发失败回调");
    if (fail) fail();
}

bool BaseSdk::HasCustomerService() { return Refused("HasCustomerService 不支持！默认返回false"); }

bool BaseSdk::IsSupportShortcut() { return Refused("IsSupportShortcut 不支持！默认返回false"); }

void BaseSdk::CreateShortcut(SdkAction, SdkAction fail) {
    DefaultLog("CreateShortcut 不支持！触发失败回调");
    if (fail) fail();
}

bool BaseSdk::IsSupportCommonUse() { return Refused("IsSupportCommonUse 不支持！默认返回false"); }

void BaseSdk::AddCommonUse(SdkAction, SdkAction fail) {
    DefaultLog("AddCommonUse 不支持！触发失败回调");
    if (fail) fail();
}

void BaseSdk::RestoreCompletedPayInfo(SdkAction, SdkTextAction fail) {
    Failed("RestoreCompletedPayInfo 不支持！触发失败回调", fail, "no support in  current app channel");
}

void BaseSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
    // The flag is spelled out by hand because fmt would print a bool as lower-case true or false.
    DefaultLog(fmt::format("RequestSubscribeStates 不支持！触发失败回调 requestNew：{0}", requestNew ? "True" : "False"));
    // This request has a single callback for both outcomes, so the refusal is passed as false with
    // an empty result.
    if (complete) complete(false, {});
}

void BaseSdk::SkipSubscribePage() { DefaultLog("SkipSubscribePage 空实现！"); }

void BaseSdk::GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)>, SdkTextAction fail) {
    Failed("GetSubsidyInfo 不支持！触发失败回调", fail, "not support");
}

void BaseSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                      std::function<void(const std::map<std::string, std::string>&)>,
                                      std::function<void(int, const std::string&)>) {
    // Only the template ids are logged; neither callback runs, so a caller gets no answer from
    // this default.
    DefaultLog("RequestSubscribeMessage 空实现！ tmplIds：" + SdkValue(tmplIds).dump());
}

void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                       EventLevel level) {
    DefaultLog(fmt::format("DotEvent 空实现！ eventName：{0} field：{1} value：{2} level：{3}", eventName, field, value,
                           ToString(level)));
}

void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, std::int32_t value, EventLevel level) {
    // std::to_string yields a std::string, which selects the text overload and so cannot call this
    // one again. A value of 5 is logged as "5".
    DotEvent(eventName, field, std::to_string(value), level);
}

void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    // fmt writes the shortest text that reads back as the same float, so 0.1f becomes "0.1", where
    // std::to_string would give "0.100000".
    DotEvent(eventName, field, fmt::format("{0}", value), level);
}

void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                       const std::vector<SdkValue>& keyValues) {
    DefaultLog(fmt::format("DoEventMultipleWithLevel 空实现！ eventName：{0} level：{1} keyValues：{2}", eventName,
                           ToString(level), JsonOf(keyValues)));
}

void BaseSdk::DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& keyValues) {
    DefaultLog(fmt::format("DoEventMultiple 空实现！ eventName：{0} keyValues：{1}", eventName, JsonOf(keyValues)));
}

void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    // Shown works on a converted copy, so masking the identifiers for the log leaves the caller's
    // items unchanged.
    DefaultLog(fmt::format("DoEventMultiple 空实现！ eventName：{0} items：{1} level：{2}", eventName, Shown(items),
                           ToString(level)));
}

void BaseSdk::SetUserProperty(const std::vector<SdkValue>& data) {
    DefaultLog("SetUserProperty 空实现！ data：" + JsonOf(data));
}

void BaseSdk::SetUserProperty(const KVItems& items) { DefaultLog("SetUserProperty 空实现！ items：" + Shown(items)); }

void BaseSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
    // The event is logged as the number of its enum value, while the level is logged by name
    // through ToString.
    DefaultLog(fmt::format("TrackSpecial 空实现！ eventName：{0} items：{1} level：{2}", static_cast<int>(eventName),
                           Shown(items), ToString(level)));
}
