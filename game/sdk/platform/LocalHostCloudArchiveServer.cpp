/*
 * Holds the archive in memory and writes it as one JSON object to the plain store. StartServer has
 * to run before the first write, because saving replaces the whole stored text with what is in
 * memory. Reads are answered from memory, inside the call.
 */
#include "game/sdk/platform/LocalHostCloudArchiveServer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"
#include "engine/storage/Prefs.h"

namespace {

LocalHostCloudArchive Load(const std::string& text) {
    LocalHostCloudArchive archive;
    // Blank text is the normal state of a first run, so it gives an empty archive without the
    // warning below.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return archive;
    try {
        // Assigned only after the whole text has converted, so one bad entry leaves the archive
        // empty rather than half filled.
        archive.Data = engine::JsonText::Parse(text).get<std::map<std::string, DataItem>>();
    } catch (const std::exception& e) {
        engine::Log::WarningF(
            "[LocalHostCloudArchiveServer] the local cloud archive cannot be read, starting from an empty one: {0}",
            e.what());
    }
    return archive;
}

}  // namespace

LocalHostCloudArchiveServer* LocalHostCloudArchiveServer::Instance() {
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("本地云存档模拟");
        _instance = object->AddComponent<LocalHostCloudArchiveServer>();
        engine::Object::DontDestroyOnLoad(object);
    }
    return _instance.get();
}

void LocalHostCloudArchiveServer::StartServer(int autoSyncTime) {
    Cloud = Load(engine::PlayerPrefs::GetString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY));
    // The period is in seconds: 0 or a negative number becomes 5, while 1 and above are kept.
    AutoSyncTime = static_cast<float>(autoSyncTime < 1 ? 5 : autoSyncTime);
    IsRunning = true;
    Modify = false;
}

// The entry is saved before the call returns, so no change is left pending and Modify is cleared.
void LocalHostCloudArchiveServer::SetData(const std::string& key, std::int64_t version, const std::string& content) {
    Cloud.Data[key] = DataItem{key, version, content};
    Modify = false;
    Save();
}

void LocalHostCloudArchiveServer::GetData(const std::string& key,
                                          const std::function<void(const CloudArchiveGetDateResult&)>& success,
                                          const std::function<void(const std::string&)>&) {
    // Looks up with find because indexing the map would create an empty entry, which the next save
    // would store.
    const auto it = Cloud.Data.find(key);
    const CloudArchiveGetDateResult result = it == Cloud.Data.end()
                                                 ? CloudArchiveGetDateResult{key, 0, ""}
                                                 : CloudArchiveGetDateResult{key, it->second.Version, it->second.Content};
    if (success) success(result);
}

void LocalHostCloudArchiveServer::GetKeys(const std::function<void(const CloudArchiveGetKeysResult&)>& success,
                                          const std::function<void(const std::string&)>&) {
    CloudArchiveGetKeysResult result;
    // The keys come out in ascending order, as the map keeps them, with versions but without
    // contents.
    for (const auto& [key, item] : Cloud.Data) result.KeyVersion.push_back({key, item.Version});
    if (success) success(result);
}

void LocalHostCloudArchiveServer::UploadSync() {
    Save();
    Modify = false;
}

void LocalHostCloudArchiveServer::Save() const {
    engine::PlayerPrefs::SetString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY,
                                   nlohmann::json(Cloud.Data).dump());
    // Setting the string is followed by an explicit save of the store, so the archive does not
    // wait for a later one.
    engine::PlayerPrefs::Save();
}
