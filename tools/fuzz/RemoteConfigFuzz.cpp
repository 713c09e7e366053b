// The remote configuration from any answer: the finish event comes once; an answer that is no JSON object
// changes nothing; the level order it gives, merged over a table, still plays every level of the table, each
// row numbered by its place.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Settings.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/sdk/services/MyUploadManager.h"

namespace {

// Serves both as the names handed to the manager and as the rows of the table in CheckOrder, so
// the two agree.
const std::vector<std::string> tableNames{"l1", "l2", "E3", "l4"};

// Named once per process, so runs side by side keep apart. The folder itself is removed after each
// input.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sr-fuzz-remote-config-" + std::to_string(::getpid()));
    return folder;
}

// Empty text counts as an object here, which exempts it from the check that nothing changed. An
// exception other than JsonTextError is not caught and ends the run as a fault.
bool IsJsonObject(const std::string& text) {
    if (text.empty()) return true;
    try {
        return engine::JsonText::Parse<nlohmann::ordered_json>(text).is_object();
    } catch (const engine::JsonTextError&) {
        return false;
    }
}

// The list only decides what to expect; it is not handed to the table. The rows start with LevelID
// 0, so correct numbers can only come from CurrentOrderLevel.
void CheckOrder(const std::optional<std::vector<std::string>>& remote) {
    SO_NormalLevel table;
    for (const std::string& name : tableNames) table.levelInfoList.push_back(LevelInfo{0, name, {}});
    const std::vector<LevelInfo>& order = table.CurrentOrderLevel();
    for (const std::string& name : tableNames) {
        if (std::none_of(order.begin(), order.end(), [&](const LevelInfo& level) { return level.UniqueName == name; }))
            std::abort();
    }
    // Without a remote list the row count must match too, which with the names found above means
    // exactly the table's rows. With a list, extra rows are allowed.
    if (!remote || remote->empty()) {
        if (order.size() != tableNames.size()) std::abort();
        return;
    }
    // Numbering starts at 1: the row at index 0 must have LevelID 1.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].LevelID != static_cast<int>(i) + 1) std::abort();
    }
}

}  // namespace

// One process runs many inputs, so state is reset first and the settings are made afterwards.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Runtime::Reset();
    engine::Settings::Reset();
    engine::Settings::Set("data-dir", Folder().string());
    engine::Settings::Set("sdk-answer-delay", "0");
    engine::DataFolder::Reset();
    MyUploadManager::Instance()->Init();
    MyCloudControlManager::NormalLevelNames = [] { return tableNames; };

    // The listener holds a reference to this local, so the runtime is reset, dropping the
    // handlers, before the function returns.
    int finishes = 0;
    EventCenter::AddListener(EventCode::Frame_RemoteConfigFinish,
                             EventHandler(&finishes, [&](const std::any&, const KTEventArgs&) { ++finishes; }));
    MyCloudControlManager& config = *MyCloudControlManager::Instance();
    // Three different marks, so that a write to a field by a refused answer shows.
    config.bannerOpenLevel = -7;
    config.hideIntersCountForDayOneOldUser = -8;
    config.skipNosAndSheldPopUp = -9;

    const std::string text(reinterpret_cast<const char*>(data), size);
    config.OnGetRemoteConfig(text);
    // Checked right after the call: the event must have come by then, neither missing nor twice.
    if (finishes != 1) std::abort();
    if (!IsJsonObject(text) && (config.bannerOpenLevel != -7 || config.hideIntersCountForDayOneOldUser != -8 ||
                                config.skipNosAndSheldPopUp != -9 || config.UniqueLevelOrderList)) {
        std::abort();
    }
    CheckOrder(config.UniqueLevelOrderList);

    // A static hook, so it is unset by hand.
    MyCloudControlManager::NormalLevelNames = nullptr;
    engine::Runtime::Reset();
    std::filesystem::remove_all(Folder());
    return 0;
}
