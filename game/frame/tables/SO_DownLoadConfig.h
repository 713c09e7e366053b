#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/frame/tables/AbsDatacrate.h"

struct DownLoadConfig {
    int level = 0;
    std::string aaName;  // an addressable key
};

// Which addressable assets to fetch ahead for a level. No flow asks for it yet.
class SO_DownLoadConfig : public AbsDatacrate {
public:
    ~SO_DownLoadConfig() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_DownLoadConfig";

    // Loads the asset on first use and builds DownLoadConfigDictionary.
    static engine::Ref<SO_DownLoadConfig> Instance();

    // Level -> its keys in row order; always present, empty without rows.
    void CreateDic();
    // Orders the rows by level, keeping the order of rows of equal level; the dictionary is not rebuilt.
    void Sort();

    std::vector<DownLoadConfig> DownLoadConfigList;
    std::map<int, std::vector<std::string>> DownLoadConfigDictionary;
};
