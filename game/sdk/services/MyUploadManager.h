#pragma once

#include <chrono>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "game/frame/managers/AbsManager.h"
#include "game/sdk/facade/KVItems.h"
#include "game/sdk/services/UploadEventTlmEnum.h"

// The game's one entry for analytics: names the event after its kind, drops rapid repeats of click events,
// and hands it to the SDK facade at level Level_10. Events and user properties take their pairs as a flat
// list (key, value, key, value...); values keep their type.
class MyUploadManager : public AbsManagerSingleton<MyUploadManager> {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr const char* ACTION = "action";
    static constexpr const char* VIEW_SHOW = "view_show";
    static constexpr const char* BACK_CLICK = "back_click";
    static constexpr const char* BUTTON = "button";
    static constexpr const char* RETURN = "返回";

    void Init() override;

    void DoEventTlm(UploadEventTlmEnum eventEnum, const std::string& fieldName, const std::string& value);
    void DoEventTlm(UploadEventTlmEnum eventEnum, const std::string& fieldName, float value);
    // Throws std::invalid_argument "上报数量不为2的倍数！" for an odd count; the whole event is dropped when one
    // of its pairs repeats a click within the window.
    void DoEventMultipleTlm(UploadEventTlmEnum eventEnum, const std::vector<SdkValue>& objs);
    // Every pair takes part in the repeat check, click or not.
    void DoEventMultipleTlm_StrongAntiRepeat(UploadEventTlmEnum eventEnum, const std::vector<SdkValue>& objs);
    // No repeat check.
    void DoEventMultipleTlmRepeatAble(UploadEventTlmEnum eventEnum, const std::vector<SdkValue>& objs);
    // Throws std::invalid_argument "用户属性项数不为2的倍数！" for an odd count.
    void SetUserProperty(const std::vector<SdkValue>& objs);
    // Passed on as it is, also while uploads are off.
    void SetUserProperty(const KVItems& kvItem);

    // True: send. Only a field containing "click" (or any field in strong mode) is checked: it is dropped
    // within MinSameClickEventUploadGap ms of the last accepted send of the same event and field.
    bool CheckRepeat(const std::string& eventName, const std::string& field, bool strongAntiMode);
    std::string GetEnumName(UploadEventTlmEnum eventEnum);

    bool isUpload = true;
    std::map<std::string, Clock::time_point> antiRepeatDic;
    float MinSameClickEventUploadGap = 1000;
    std::map<int, std::string> eventNameDic;

    // The clock of the repeat window; tests set their own.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

private:
    enum class RepeatMode { Click, Strong, None };
    void SendOne(UploadEventTlmEnum eventEnum, const std::string& fieldName, const SdkValue& value);
    void SendMultiple(UploadEventTlmEnum eventEnum, const std::vector<SdkValue>& objs, RepeatMode mode);
};
