/*
 * Finds out the server time and the player's public address by walking a queue of endpoints until
 * one gives a usable answer. GetNTP and GetIp narrow GetServerInfo to one field, and
 * GetIpOrLocalHost wraps GetIp. GetServerInfo builds the queue; TryGetServerInfo takes its front
 * entry, sends the GET and, on a failure or an unusable answer, is called again with the shorter
 * queue and the reason. An address from a server's answer is kept in the static hasCacheIp and ip,
 * which GetIp consults first and a runtime reset clears; the time is not cached.
 */
#include "game/sdk/http/HttpApi.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/net/UrlText.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Settings.h"
#include "game/sdk/facade/CommonTool.h"
#include "game/sdk/facade/VeltoSdk.h"

namespace {

// The comma expression makes the registration part of a bool's initializer, so it happens during
// static initialization. hasCacheIp and ip are static and would otherwise carry an address over a
// runtime reset.
const bool resetRegistered = (engine::Runtime::OnReset([] {
                                  HttpApi::hasCacheIp = false;
                                  HttpApi::ip.clear();
                              }),
                              true);

void Remember(const std::string& address) {
    // An empty address must not set the flag: GetIp would then answer "" from the cache instead of
    // asking again.
    if (address.empty()) return;
    HttpApi::hasCacheIp = true;
    HttpApi::ip = address;
}

// HTTP header names ignore case but the map's ordering does not, hence a scan instead of find().
// The size test must come first, because std::equal gets no end for `name`. A missing header and
// an empty value both give "".
std::string FindHeader(const std::map<std::string, std::string>& header, std::string_view name) {
    for (const auto& [key, value] : header) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](unsigned char a, unsigned char b) {
                return std::tolower(a) == std::tolower(b);
            })) {
            return value;
        }
    }
    return {};
}

// The ServerInfo of a JSON answer's "data" member; false with `error` set when there is none.
bool ReadData(const std::string& body, const char* recordName, ServerInfo& info, std::string& error) {
    try {
        const auto json = engine::JsonText::Parse<nlohmann::ordered_json>(body);
        // contains() has to precede the lookup: operator[] on a const json object must not be
        // given a missing key.
        if (json.is_object() && json.contains("data") && json["data"].is_object()) {
            info = json["data"].get<ServerInfo>();
            return true;
        }
        error = std::string(recordName) + ".data为空";
    } catch (const std::exception& e) {
        error = std::string(recordName) + " 无法读取：" + e.what();
    }
    return false;
}

// "address|seconds[.fraction]", read without regard to the locale; blanks around the time are allowed, anything
// else after it is not.
bool ReadOldAnswer(const std::string& body, ServerInfo& info) {
    const auto bar = body.find('|');
    if (bar == std::string::npos) return false;
    const auto first = body.find_first_not_of(" \t\r\n", bar + 1);
    if (first == std::string::npos) return false;
    // `first` was found, so a non-blank character exists and find_last_not_of cannot return npos.
    // For "x|1700000000.5\n" `last` points just past the 5, and the result is address x,
    // 1700000000 seconds and 1700000000500 milliseconds.
    const char* last = body.data() + body.find_last_not_of(" \t\r\n") + 1;
    double seconds = 0;
    const auto [end, ec] = std::from_chars(body.data() + first, last, seconds);
    // Beyond this the milliseconds no longer fit a 64-bit integer.
    constexpr double limit = 9e15;
    // `end != last` rejects trailing text such as "12abc". The range test is a negated less-than
    // so that NaN, which from_chars can produce, fails it too. `info` is written only below, so a
    // false return leaves it unchanged.
    if (ec != std::errc() || end != last || !(std::abs(seconds) < limit)) return false;
    info.clientIp = body.substr(0, bar);
    info.serverTimeSeconds = static_cast<std::int64_t>(seconds);
    info.serverTimeMillis = static_cast<std::int64_t>(seconds * 1000.0);
    return true;
}

std::deque<HttpApi::Endpoint> Endpoints(bool isSea) {
    std::deque<HttpApi::Endpoint> urls;
    if (isSea) {
        for (const std::string& probe : engine::Settings::GetList("sdk-sea-probes", {})) {
            urls.push_back({HttpApi::EndpointKind::SeaProbe, probe});
        }
        return urls;
    }
    // The order of this array is the order in which the servers are asked. Base and path are
    // joined as they stand and each path starts with a slash, so the base should not end in one.
    const std::pair<HttpApi::EndpointKind, std::pair<const char*, const char*>> servers[] = {
        {HttpApi::EndpointKind::MiniGameServer, {"sdk-mini-game-server", HttpApi::MINI_GAME_SERVER_TIME_PATH}},
        {HttpApi::EndpointKind::AppServer, {"sdk-app-server", HttpApi::APP_SERVER_TIME_PATH}},
        {HttpApi::EndpointKind::OldServer, {"sdk-old-server", HttpApi::OLD_SERVER_TIME_PATH}},
    };
    for (const auto& [kind, setting] : servers) {
        const std::string base = engine::Settings::Get(setting.first);
        if (!base.empty()) urls.push_back({kind, base + setting.second});
    }
    return urls;
}

}  // namespace

void HttpApi::GetNTP(std::function<void(std::int64_t)> success, std::function<void(const std::string&)> fail) {
    GetServerInfo(
        [success = std::move(success)](const ServerInfo& info) {
            if (success) success(info.serverTimeSeconds);
        },
        std::move(fail));
}

void HttpApi::GetIp(std::function<void(const std::string&)> success, std::function<void(const std::string&)> fail) {
    // A cached address is delivered before GetIp returns. Until a first answer has been
    // remembered, each call on a non-overseas build starts a walk of its own.
    if (hasCacheIp) {
        if (success) success(ip);
        return;
    }
    if (CommonTool::IsSeaApp()) {
        if (success) success("");
        return;
    }
    GetServerInfo(
        [success = std::move(success)](const ServerInfo& info) {
            // The address can be empty even on success, since an answer counts as useful without
            // one; GetIpOrLocalHost covers that case.
            if (success) success(info.clientIp);
        },
        std::move(fail));
}

void HttpApi::GetIpOrLocalHost(std::function<void(const std::string&)> success,
                               std::function<void(const std::string&)> fail) {
    GetIp(
        [success = std::move(success)](const std::string& address) {
            if (success) success(address.empty() ? "127.0.0.1" : address);
        },
        std::move(fail));
}

void HttpApi::GetServerInfo(std::function<void(const ServerInfo&)> success,
                            std::function<void(const std::string&)> fail) {
    VeltoSdk::Log("[HttpApi] GetServerInfo..");
    const bool isSea = CommonTool::IsSeaApp();
    std::deque<Endpoint> urls = Endpoints(isSea);
    // This text is reported only for an empty queue, when TryGetServerInfo fails at once.
    // Otherwise each failed endpoint supplies its own reason in its place.
    const std::string error = urls.empty() ? "[HttpApi] 没有配置服务器地址" : "";
    TryGetServerInfo(isSea, std::move(success), std::move(fail), std::move(urls), error);
}

void HttpApi::TryGetServerInfo(bool isSea, std::function<void(const ServerInfo&)> success,
                               std::function<void(const std::string&)> fail, std::deque<Endpoint> urls,
                               std::string error) {
    // The queue is used up: `error` is the reason given by the endpoint tried last, and earlier
    // reasons are dropped.
    if (urls.empty()) {
        if (fail) fail(error);
        return;
    }
    const Endpoint endpoint = urls.front();
    // The entry must be removed before `next` copies the queue, or the same endpoint would be
    // tried again without end.
    urls.pop_front();
    // Both handlers continue the same walk; only one of them ever runs.
    auto next = [isSea, success, fail, urls](const std::string& why) {
        TryGetServerInfo(isSea, success, fail, urls, why);
    };
    VeltoSdk::Instance()->HttpGet(
        endpoint.url,
        [endpoint, success, next](const HttpGetSuccessResult& result) {
            // The body carries the player's address: the log shows only whether there was one.
            VeltoSdk::Log(fmt::format("TryGetServerInfo code={0}, data={1}", result.StatusCode,
                                      result.Data.empty() ? "" : "***"));
            ServerInfo info;
            std::string error;
            // The endpoint's kind picks the reader. A case that returns has called `success` and
            // ends the walk; a case that breaks falls through to `next` below.
            switch (endpoint.kind) {
                case EndpointKind::SeaProbe: {
                    const std::string date = FindHeader(result.Header, "Date");
                    std::int64_t seconds = 0;
                    if (date.empty()) {
                        error = "header no  key:Date";
                    } else if (!ParseHttpDate(date, seconds)) {
                        error = "header Date无法解析：" + date;
                    } else {
                        info.serverTimeSeconds = seconds;
                        // The Date header counts whole seconds, so these milliseconds end in 000.
                        // clientIp stays empty and nothing is remembered.
                        info.serverTimeMillis = seconds * 1000;
                        if (success) success(info);
                        return;
                    }
                    break;
                }
                case EndpointKind::MiniGameServer:
                case EndpointKind::AppServer:
                    if (!result.Data.empty()) {
                        const char* record = endpoint.kind == EndpointKind::MiniGameServer ? "MiniServerInfoResult"
                                                                                           : "AppServerInfoResult";
                        if (ReadData(result.Data, record, info, error)) {
                            // Remembered before the callback runs, so a GetIp made from inside
                            // `success` already finds the address.
                            Remember(info.clientIp);
                            if (success) success(info);
                            return;
                        }
                    }
                    break;
                case EndpointKind::OldServer:
                    if (!result.Data.empty() && ReadOldAnswer(result.Data, info)) {
                        Remember(info.clientIp);
                        if (success) success(info);
                        return;
                    }
                    break;
            }
            // `error` is still empty after an empty body or an old-style answer that could not be
            // read; the endpoint then stands in as the reason.
            next(error.empty() ? engine::UrlText::ForLog(endpoint.url) + " 域名出错了" : error);
        },
        next, {}, 60);
}

bool HttpApi::ParseHttpDate(const std::string& text, std::int64_t& seconds) {
    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT".
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The length test makes each fixed offset below valid: day at 5, month at 8, year at 12, hour
    // at 17, minute at 20, second at 23. The weekday's name is not checked.
    if (text.size() != 29 || text[3] != ',' || text.compare(25, 4, " GMT") != 0) return false;
    // The number must fill its field: " 6" fails because from_chars skips no blanks, and "6 "
    // because it stops short of the width.
    auto number = [&](std::size_t at, std::size_t width, int& value) {
        const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + width, value);
        return ec == std::errc() && end == text.data() + at + width;
    };
    int day = 0, year = 0, hour = 0, minute = 0, second = 0, month = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (text.compare(8, 3, months[i]) == 0) month = static_cast<int>(i) + 1;
    }
    if (month == 0 || !number(5, 2, day) || !number(12, 4, year) || !number(17, 2, hour) ||
        !number(20, 2, minute) || !number(23, 2, second) || text[19] != ':' || text[22] != ':') {
        return false;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() rejects days such as 30 Feb. Second 60 is let through for leap seconds and comes out
    // equal to the first second of the next minute.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return false;
    // For the date in the example above: 9075 days are 784080000 seconds, plus 31777 for 08:49:37,
    // gives 784111777. `seconds` is written only here, so a false return leaves it untouched.
    seconds = duration_cast<std::chrono::seconds>(sys_days(date).time_since_epoch()).count() + hour * 3600LL +
              minute * 60LL + second;
    return true;
}
