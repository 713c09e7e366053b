/*
 * Runs real HTTP requests against a LoopbackHttpServer and checks how the answers are turned into
 * results, errors, server times and addresses. Settings point the game's server addresses at the
 * loopback port, so no outside host is needed. Answers arrive while frames are stepped, so each
 * test issues its requests and then waits in StepUntil. The last test feeds dates straight to the
 * parser without a server.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "LoopbackHttpServer.h"
#include "SdkFixture.h"
#include "game/sdk/http/HttpApi.h"
#include "game/sdk/http/VHttpClient.h"

namespace {

class HttpTest : public SdkTest {
protected:
    // Steps frames until `done`, for at most five seconds of real time.
    static bool StepUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The limit is in real time because the network does not follow frame time: a lost answer
        // fails the test instead of hanging it. The short sleep gives the server thread and the
        // transfer time to progress between frames.
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine::Runtime::Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so an answer that came in with the last step still counts.
        return done();
    }
};

TEST_F(HttpTest, AGetAnswersWithBodyHeadersAndStatusAndAnErrorStatusFails) {
    LoopbackHttpServer server({{"/ok", LoopbackHttpServer::Answer(200, "hello", "X-Server: loop\r\n")}});
    std::optional<HttpGetSuccessResult> answer;
    std::optional<std::string> failure;
    Sdk().HttpGet(server.url("/ok"), [&](const HttpGetSuccessResult& r) { answer = r; }, nullptr, {{"X-Game", "1"}}, 0);
    Sdk().HttpGet(server.url("/missing"), [&](const HttpGetSuccessResult& r) { answer = r; },
                  [&](const std::string& why) { failure = why; }, {}, 5);
    // Waits for both requests, since either may finish first.
    ASSERT_TRUE(StepUntil([&] { return answer && failure; }));
    EXPECT_EQ(answer->Data, "hello");
    EXPECT_EQ(answer->StatusCode, 200);
    EXPECT_EQ(answer->Header.at("X-Server"), "loop");
    // The server sends "HTTP/1.1 404 X"; the reason word after the code is not part of the failure
    // text.
    EXPECT_EQ(*failure, "HTTP/1.1 404");
    EXPECT_EQ(server.requests("/ok"), 1);
}

TEST_F(HttpTest, APostSendsItsTextAsTheBody) {
    LoopbackHttpServer server({{"/up", LoopbackHttpServer::Answer(201, "")}});
    std::optional<HttpPostSuccessResult> answer;
    Sdk().HttpPost(server.url("/up"), "分数=3", [&](const HttpPostSuccessResult& r) { answer = r; }, nullptr, {}, 5);
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->StateCode, 201);
    const std::string request = server.lastRequest();
    // rfind from position 0 can match only at the start, so 0 means that the request begins with
    // this text.
    EXPECT_EQ(request.rfind("POST /up", 0), 0u);
    EXPECT_NE(request.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos);
    // Compares as many bytes as the text holds at the very end of the request, so anything sent
    // after the body would fail.
    EXPECT_EQ(request.substr(request.size() - std::string("分数=3").size()), "分数=3");
}

TEST_F(HttpTest, TheServerWalkStopsAtTheFirstUsefulAnswerAndRemembersTheAddress) {
    LoopbackHttpServer server(
        {{"/api/game_content/server_info", LoopbackHttpServer::Answer(500, "down")},
         {"/inner/user/server_info",
          LoopbackHttpServer::Answer(200, R"({"code":0,"data":{"clientIp":"10.0.0.7","serverTimeSeconds":1700000000}})")}});
    // All three servers share one port, so the request counts per path tell which of them was
    // asked.
    engine::Settings::Set("sdk-mini-game-server", server.url());
    engine::Settings::Set("sdk-app-server", server.url());
    engine::Settings::Set("sdk-old-server", server.url());
    std::vector<std::int64_t> times;
    int failures = 0;
    Sdk().GetNTP([&](std::int64_t t) { times.push_back(t); }, [&](const std::string&) { ++failures; });
    ASSERT_TRUE(StepUntil([&] { return !times.empty() || failures > 0; }));
    // A few more frames give an unwanted third request or second callback the chance to show up.
    Frames(5);
    EXPECT_EQ(times, (std::vector<std::int64_t>{1700000000}));
    EXPECT_EQ(failures, 0);
    // The first endpoint failed with 500 and the second answered usefully, so the walk never got
    // to this one.
    EXPECT_EQ(server.requests("/info"), 0);

    std::vector<std::string> ips;
    Sdk().GetIp([&](const std::string& ip) { ips.push_back(ip); }, nullptr);
    // Checked without stepping a frame, so the address must come from what the time request has
    // stored.
    EXPECT_EQ(ips, (std::vector<std::string>{"10.0.0.7"}));  // at once, without asking again
    EXPECT_EQ(server.requests("/inner/user/server_info"), 1);
}

TEST_F(HttpTest, WhenEveryEndpointFailsTheLastErrorIsReportedOnce) {
    // All three answer 200, but with no data, an empty body and no bar, so the status alone must
    // not end the walk.
    LoopbackHttpServer server({{"/api/game_content/server_info", LoopbackHttpServer::Answer(200, R"({"succeed":true})")},
                               {"/inner/user/server_info", LoopbackHttpServer::Answer(200, "")},
                               {"/info", LoopbackHttpServer::Answer(200, "no bar here")}});
    engine::Settings::Set("sdk-mini-game-server", server.url());
    engine::Settings::Set("sdk-app-server", server.url());
    // Credentials in the address stay out of the failure text and the log.
    engine::Settings::Set("sdk-old-server", "http://player:secret@" + server.url().substr(std::string("http://").size()));
    VeltoSdk::LOG_MODE = true;
    std::vector<std::string> failures;
    // The success callback is null, which is allowed here as every endpoint fails.
    Sdk().GetNTP(nullptr, [&](const std::string& why) { failures.push_back(why); });
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
    Frames(5);
    EXPECT_EQ(failures, (std::vector<std::string>{server.url("/info") + " 域名出错了"}));
    // LOG_MODE is on so that addresses are really logged; otherwise this search could pass on a
    // log without any.
    for (const engine::LogEntry& entry : engine::Log::Entries()) EXPECT_EQ(entry.message.find("secret"), std::string::npos);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "HttpGet url:" + server.url("/info")));
    EXPECT_EQ(server.requests("/api/game_content/server_info"), 1);
}

TEST_F(HttpTest, TheOlderServersTimeMayCarryAFractionAndAnythingElseAfterItIsAnError) {
    // The part after the bar is in seconds: 12.75 gives 12750 ms, and whole seconds are cut to
    // 12750 / 1000 = 12. A trailing line break is accepted.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"10.1.2.3|12.75", 12750},
        {"10.1.2.3|12.75\r\n", 12750},
        {"10.1.2.3|12.75abc", std::nullopt},
        {"10.1.2.3|", std::nullopt},
        {"10.1.2.3|nan", std::nullopt},
        {"10.1.2.3|1e300", std::nullopt},  // no whole number of milliseconds holds it
    };
    for (const auto& [body, millis] : cases) {
        SCOPED_TRACE(body);
        LoopbackHttpServer server({{"/info", LoopbackHttpServer::Answer(200, body)}});
        engine::Settings::Set("sdk-old-server", server.url());
        std::optional<ServerInfo> info;
        std::optional<std::string> failure;
        HttpApi::GetServerInfo([&](const ServerInfo& i) { info = i; }, [&](const std::string& why) { failure = why; });
        ASSERT_TRUE(StepUntil([&] { return info || failure; }));
        if (millis) {
            ASSERT_TRUE(info.has_value());
            EXPECT_EQ(info->serverTimeSeconds, *millis / 1000);
            EXPECT_EQ(info->serverTimeMillis, *millis);
            EXPECT_EQ(info->clientIp, "10.1.2.3");
        } else {
            EXPECT_EQ(failure, server.url("/info") + " 域名出错了");
        }
    }
}

TEST_F(HttpTest, OverseasBuildsReadTheTimeFromTheDateHeaderAndKnowNoAddress) {
    UseChannel(AppChannel::Google);
    LoopbackHttpServer server({{"/plain", LoopbackHttpServer::Answer(200, "x")},
                               {"/dated", LoopbackHttpServer::Answer(200, "x", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n")}});
    // Probes are separated by commas. The first answers 200 but without a Date header, so the walk
    // must go on to the second.
    engine::Settings::Set("sdk-sea-probes", server.url("/plain") + "," + server.url("/dated"));
    std::vector<std::int64_t> times;
    Sdk().GetNTP([&](std::int64_t t) { times.push_back(t); }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !times.empty(); }));
    EXPECT_EQ(times, (std::vector<std::int64_t>{784111777}));

    std::vector<std::string> ips;
    Sdk().GetIp([&](const std::string& ip) { ips.push_back(ip); }, nullptr);
    EXPECT_EQ(ips, (std::vector<std::string>{"127.0.0.1"}));  // none known: the channel base's stand-in address
}

TEST_F(HttpTest, HttpDatesAreReadStrictly) {
    // Refused are a day the month does not have, the older dashed date form, a zone other than GMT
    // and an empty text.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // Starts at -1 because 0 is a valid time, so the 1970 case shows that the value was really
        // written. Failure is told by the return value alone.
        std::int64_t seconds = -1;
        const bool read = HttpApi::ParseHttpDate(text, seconds);
        EXPECT_EQ(read, expected.has_value()) << text;
        if (expected) {
            EXPECT_EQ(seconds, *expected) << text;
        }
    }
}

}  // namespace
