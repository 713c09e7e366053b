#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"

// One archive entry; the version is the writer's own number.
struct DataItem {
    std::string Key;
    std::int64_t Version = 0;
    std::string Content;
};
SR_JSON_RECORD(DataItem, Key, Version, Content)

// The cloud archive as the local server holds it, by key.
struct LocalHostCloudArchive {
    std::map<std::string, DataItem> Data;
};

// What a cloud-archive read answers.
struct CloudArchiveGetDateResult {
    std::string Key;
    std::int64_t Version = 0;
    std::string Content;
};

struct ArchiveKeyInfo {
    std::string key;
    std::int64_t version = 0;
};

struct CloudArchiveGetKeysResult {
    std::vector<ArchiveKeyInfo> KeyVersion;
};
