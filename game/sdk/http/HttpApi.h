#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "game/sdk/http/ServerInfo.h"

// Server time and the player's public address, asked of a fixed list of endpoints in turn. The host names are
// deployment settings: "sdk-mini-game-server", "sdk-app-server" and "sdk-old-server" (each a base address
// such as "https://host"), and for overseas builds "sdk-sea-probes" (comma-separated addresses of public
// websites whose "Date" header gives the time). Unset endpoints are left out.
class HttpApi {
public:
    static constexpr const char* MINI_GAME_SERVER_TIME_PATH = "/api/game_content/server_info";
    static constexpr const char* APP_SERVER_TIME_PATH = "/inner/user/server_info";
    static constexpr const char* OLD_SERVER_TIME_PATH = "/info";

    enum class EndpointKind { SeaProbe, MiniGameServer, AppServer, OldServer };
    struct Endpoint {
        EndpointKind kind;
        std::string url;
    };

    // Whole seconds since 1970-01-01 UTC.
    static void GetNTP(std::function<void(std::int64_t)> success, std::function<void(const std::string&)> fail);
    // The remembered address at once; on an overseas build "" at once (the probes never tell it); else asks.
    static void GetIp(std::function<void(const std::string&)> success, std::function<void(const std::string&)> fail);
    // GetIp with an empty address replaced by "127.0.0.1": what the SDK's callers of GetIp receive.
    static void GetIpOrLocalHost(std::function<void(const std::string&)> success,
                                 std::function<void(const std::string&)> fail);
    // One `success`, from the first endpoint that answers usefully, or one `fail` with the last error.
    static void GetServerInfo(std::function<void(const ServerInfo&)> success,
                              std::function<void(const std::string&)> fail);
    static void TryGetServerInfo(bool isSea, std::function<void(const ServerInfo&)> success,
                                 std::function<void(const std::string&)> fail, std::deque<Endpoint> urls,
                                 std::string error);

    // Seconds since 1970-01-01 UTC of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"); false when it is not one.
    static bool ParseHttpDate(const std::string& text, std::int64_t& seconds);

    static inline bool hasCacheIp = false;
    static inline std::string ip;
};
