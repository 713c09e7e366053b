#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout{10000};
};

struct HttpResponse {
    long status = 0;  // 0 when no answer came
    std::string body;
    // The headers of the final answer (after redirects), in the order received.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;  // empty when the exchange completed, whatever the status

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// HTTP and HTTPS over libcurl. Only the http and https schemes are accepted, redirects included.
class HttpClient {
public:
    // Blocks until the answer, a failure or the time-out; failures come back in `error`, never thrown.
    static HttpResponse Send(const HttpRequest& request);
    static HttpResponse Get(std::string url, std::vector<std::pair<std::string, std::string>> headers = {},
                            std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
    static HttpResponse Post(std::string url, std::string body,
                             std::vector<std::pair<std::string, std::string>> headers = {},
                             std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
    // Send on a worker thread; the task completes on the main thread, at a task phase.
    static Task<HttpResponse> SendAsync(HttpRequest request);
};

}  // namespace engine
