/*
 * Turns GET and POST calls into engine requests and reports each outcome through one of two
 * callbacks. Get and Post build the request with MakeRequest and start Exchange as a coroutine on
 * the component. Exchange awaits the response, lets ErrorOf decide between failure and success,
 * and hands over either the error text or a result object.
 */
#include "game/sdk/http/VHttpClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
    // The four-iterator form also compares lengths, so a name that is merely a prefix of the other
    // does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

engine::HttpRequest MakeRequest(std::string method, const std::string& url, const VHttpClient::Header& header,
                                int timeOut) {
    engine::HttpRequest request;
    request.method = std::move(method);
    request.url = url;
    for (const auto& [name, value] : header) request.headers.emplace_back(name, value);
    // Zero leaves the exchange without a time-out.
    request.timeout = std::chrono::seconds(timeOut >= 1 ? timeOut : 0);
    return request;
}

// The error text of a failed exchange or an error status; empty when the answer is a success.
std::string ErrorOf(const engine::HttpResponse& response) {
    // A transport error takes precedence over the status. Statuses below 400, redirects included,
    // count as success; 404 gives "HTTP/1.1 404", where the prefix is fixed text.
    if (!response.error.empty()) return response.error;
    if (response.status >= 400) return "HTTP/1.1 " + std::to_string(response.status);
    return {};
}

VHttpClient::Header HeaderOf(const engine::HttpResponse& response) {
    VHttpClient::Header header;
    // When a header name is repeated, the last value wins. Names differing only in case stay
    // separate entries.
    for (const auto& [name, value] : response.headers) header[name] = value;
    return header;
}

// Runs one request; an error goes to `fail` with its text, an answer to `success` as a Result.
template <class Result>
engine::Task<> Exchange(engine::HttpRequest request, std::function<void(const Result&)> success,
                        std::function<void(const std::string&)> fail) {
    // The coroutine's parameters are taken by value because Get and Post return while it may still
    // be waiting; references to their locals would dangle.
    const engine::HttpResponse response = co_await engine::HttpClient::SendAsync(std::move(request));
    if (const std::string error = ErrorOf(response); !error.empty()) {
        if (fail) fail(error);
    } else if (success) {
        success(Result(response.body, HeaderOf(response), response.status));
    }
}

}  // namespace

VHttpClient* VHttpClient::CreateInstance() {
    return engine::GameObject::Create("VHttpClient")->AddComponent<VHttpClient>();
}

VHttpClient& VHttpClient::Kept(engine::Ref<VHttpClient>& held) {
    if (!held) {
        // The new client is written back to the caller's `held`, so later calls with the same
        // reference reuse it.
        held = CreateInstance();
        engine::Object::DontDestroyOnLoad(held->gameObject());
    }
    return *held;
}

void VHttpClient::Get(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                      std::function<void(const std::string&)> fail, const Header& header, int timeOut) {
    // The type of `success` determines Exchange's Result, which is how Get and Post share one
    // template.
    StartCoroutine(Exchange(MakeRequest("GET", url, header, timeOut), std::move(success), std::move(fail)));
}

void VHttpClient::Post(const std::string& url, const std::string& postData,
                       std::function<void(const HttpPostSuccessResult&)> success,
                       std::function<void(const std::string&)> fail, const Header& header, int timeOut) {
    engine::HttpRequest request = MakeRequest("POST", url, header, timeOut);
    request.body = postData;
    // request.headers is a list that is appended to, so adding the default unconditionally would
    // send a second Content-Type beside the caller's.
    const bool typed = std::any_of(header.begin(), header.end(),
                                   [](const auto& entry) { return SameName(entry.first, "Content-Type"); });
    if (!typed) request.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
    StartCoroutine(Exchange(std::move(request), std::move(success), std::move(fail)));
}
