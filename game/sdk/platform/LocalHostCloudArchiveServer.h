#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sdk/platform/LocalHostCloudArchive.h"

// Keeps the cloud-save interface working on channels without a cloud archive: the archive lives on the device,
// in the plain key-value store. Reads always succeed; a later write of a key replaces it whatever its version.
class LocalHostCloudArchiveServer : public engine::Component {
public:
    static constexpr const char* KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY =
        "VELTO_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";

    // The one server, on a scene object "本地云存档模拟" that survives scene loads, created at first use.
    static LocalHostCloudArchiveServer* Instance();

    // Loads the stored archive (empty when nothing or nothing readable is stored); a period below 1 s is 5 s.
    void StartServer(int autoSyncTime);

    void SetData(const std::string& key, std::int64_t version, const std::string& content);
    // The entry of `key`, or (key, 0, "") when there is none; `fail` is never used.
    void GetData(const std::string& key, const std::function<void(const CloudArchiveGetDateResult&)>& success,
                 const std::function<void(const std::string&)>& fail);
    void GetKeys(const std::function<void(const CloudArchiveGetKeysResult&)>& success,
                 const std::function<void(const std::string&)>& fail);
    void UploadSync();

    LocalHostCloudArchive Cloud;
    float AutoSyncTime = 30;
    bool IsRunning = false;
    bool Modify = false;

private:
    void Save() const;

    static inline engine::Ref<LocalHostCloudArchiveServer> _instance;
};
