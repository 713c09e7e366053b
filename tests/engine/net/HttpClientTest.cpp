#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "support/IsolatedTest.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Answers one HTTP request on a loopback port with a fixed response, and keeps the request text.
class OneShotHttpServer {
public:
    explicit OneShotHttpServer(std::string response, std::chrono::milliseconds delay = 0ms) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 1);
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, response = std::move(response), delay] { Serve(response, delay); });
    }
    ~OneShotHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes a waiting accept
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request as received, once the answer went out.
    const std::string& request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void Serve(const std::string& response, std::chrono::milliseconds delay) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        char buffer[4096];
        for (;;) {
            const auto headerEnd = request_.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const auto lengthAt = request_.find("Content-Length: ");
                const std::size_t bodyLength =
                    lengthAt == std::string::npos ? 0 : std::stoul(request_.substr(lengthAt + 16));
                if (request_.size() >= headerEnd + 4 + bodyLength) break;
            }
            const long got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request_.append(buffer, static_cast<std::size_t>(got));
        }
        std::this_thread::sleep_for(delay);
        ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    int listener_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

const std::string OkHello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";

TEST(HttpClient, GetSendsHeadersAndReturnsStatusAndBody) {
    OneShotHttpServer server(OkHello);
    const auto response = HttpClient::Get(server.url("/config?id=7"), {{"X-Channel", "7"}});
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    const std::string request = server.request();
    EXPECT_EQ(request.rfind("GET /config?id=7 HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("X-Channel: 7\r\n"), std::string::npos);
}

TEST(HttpClient, PostSendsTheBody) {
    OneShotHttpServer server(OkHello);
    const auto response =
        HttpClient::Post(server.url("/upload"), R"({"a":1})", {{"Content-Type", "application/json"}});
    EXPECT_TRUE(response.ok()) << response.error;
    const std::string request = server.request();
    EXPECT_EQ(request.rfind("POST /upload", 0), 0u);
    EXPECT_EQ(request.substr(request.size() - 7), R"({"a":1})");
}

TEST(HttpClient, ErrorStatusIsAnAnswerButNotOk) {
    OneShotHttpServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope");
    const auto response = HttpClient::Get(server.url());
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "nope");
    EXPECT_TRUE(response.error.empty());
    EXPECT_FALSE(response.ok());
}

TEST(HttpClient, SlowServerRunsIntoTheTimeOut) {
    OneShotHttpServer server(OkHello, 500ms);
    const auto response = HttpClient::Get(server.url(), {}, 100ms);
    EXPECT_FALSE(response.ok());
    EXPECT_NE(response.error.find("imed out"), std::string::npos) << response.error;
}

TEST(HttpClient, FailuresComeBackAsErrorsWithoutStatus) {
    int freePort;
    {
        OneShotHttpServer closed(OkHello);
        freePort = std::stoi(closed.url().substr(17));
    }
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(freePort) + "/", std::string("file:///etc/hostname"),
                                  std::string("not a url")}) {
        const auto response = HttpClient::Get(url, {}, 1000ms);
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_FALSE(response.error.empty()) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

// A coroutine of its own: a capturing lambda coroutine would outlive its captures.
Task<> ExpectHelloOnMainThread(Task<HttpResponse> task, bool* onMainThread) {
    const HttpResponse response = co_await task;
    *onMainThread = engine::Runtime::IsMainThread() && engine::Runtime::InFrame();
    EXPECT_EQ(response.body, "hello");
}

using HttpClientInFrames = IsolatedTest;

TEST_F(HttpClientInFrames, SendAsyncDeliversTheAnswerOnTheMainThreadInAFrame) {
    OneShotHttpServer server(OkHello);
    auto task = HttpClient::SendAsync({"GET", server.url(), {}, {}, 2000ms});
    bool onMainThread = false;
    auto check = ExpectHelloOnMainThread(task, &onMainThread);
    EXPECT_FALSE(task.IsCompleted());  // never inside the call
    for (int i = 0; i < 2000 && !check.IsCompleted(); ++i) {
        engine::Runtime::Step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_TRUE(onMainThread);
}

}  // namespace
