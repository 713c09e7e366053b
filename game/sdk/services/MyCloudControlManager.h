#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/frame/managers/AbsManager.h"

// The channel's remote configuration, fetched once per run and turned into the tuning values other parts of
// the game read; the values received are also reported as analytics user properties.
class MyCloudControlManager : public AbsManagerSingleton<MyCloudControlManager> {
public:
    static constexpr const char* NORMAL_LEVEL_ORDER_KEY = "level_order";
    static constexpr const char* NUM_BANNER_SHOW_LEVEL = "num_bannershow_level";

    // Clears skipNosAndSheldPopUp, unless an answer that came before the start-up reached this has set it.
    void Init() override;
    // Asks the facade, with a time-out of 3 s; exactly one answer comes back, "" when the time-out wins.
    void GetConfig();
    // Raises Frame_RemoteConfigFinish first (its handlers see the values from before the answer), then reads
    // the keys of a JSON object; anything else is read as no configuration.
    void OnGetRemoteConfig(const std::string& json);

    // The unique names of the normal levels in the level table's order, for the level-order report when the
    // remote order cannot be used. The race flow's level table installs it.
    static inline std::function<std::vector<std::string>()> NormalLevelNames;

    nlohmann::ordered_json cloudJsonData;
    // The normal levels in the order the remote configuration wants; none until an order arrived.
    std::optional<std::vector<std::string>> UniqueLevelOrderList;
    int bannerOpenLevel = 0;
    int hideIntersCountForDayOneOldUser = 0;
    int skipNosAndSheldPopUp = 0;

private:
    void TryGetOrderList(const std::string& key);
    void ReportDefaultOrder();

    bool answered_ = false;
};
