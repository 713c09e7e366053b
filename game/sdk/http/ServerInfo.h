#pragma once

#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"

// The server's view of the client: its public address and the server time.
struct ServerInfo {
    std::string clientIp;
    std::int64_t serverTimeMillis = 0;   // since 1970-01-01 UTC
    std::int64_t serverTimeSeconds = 0;  // since the same instant
};
SR_JSON_RECORD(ServerInfo, clientIp, serverTimeMillis, serverTimeSeconds)
