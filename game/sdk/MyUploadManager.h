#pragma once

#include <string>
#include <vector>

#include "game/frame/AbsManager.h"
#include "game/sdk/UploadEventTlmEnum.h"

// Analytics. Until the SDK layer has a real sink, events and user properties go to the log.
class MyUploadManager : public AbsManagerSingleton<MyUploadManager> {
public:
    void Init() override;

    void DoEventTlm(UploadEventTlmEnum kind, const std::string& fieldName, const std::string& value);
    // `items` are alternating keys and values; an odd count throws.
    void DoEventMultipleTlm(UploadEventTlmEnum kind, const std::vector<std::string>& items);
    void SetUserProperty(const std::vector<std::string>& items);

    static const char* NameOf(UploadEventTlmEnum kind);

    bool isUpload = true;
    bool isInit = false;
};
