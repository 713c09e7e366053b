/*
 * Runs one HTTP exchange per call on a fresh libcurl handle. Send sets up the handle from the
 * request, libcurl feeds the answer to the two callbacks, which fill the response directly, and
 * the status and any error text are added at the end. Get and Post only build a request for Send,
 * and SendAsync runs it on a worker. Calls share nothing but the one-time library start-up, so
 * they can run side by side.
 */
#include "engine/net/HttpClient.h"

#include <memory>
#include <mutex>
#include <string_view>

#include <curl/curl.h>

#include "engine/platform/Worker.h"

namespace engine {
namespace {

// libcurl calls this once per chunk, and the data has no terminating null, so the length is passed
// on. Returning a count other than the one received would abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One header line; a status line starts the headers of a new answer (after a redirect).
std::size_t AppendHeader(char* data, std::size_t size, std::size_t count, void* target) {
    auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(target);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // An interim answer such as 100 Continue has its own status line, so its headers are
        // dropped when the next one begins.
        headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r\n");
        value = first == std::string_view::npos ? std::string_view() : value.substr(first, last - first + 1);
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Lines that are not stored, such as the blank one ending the headers, must also count as
    // consumed, or libcurl stops with an error.
    return size * count;
}

void InitCurlOnce() {
    // The first Send may come from several threads at once; call_once makes the others wait until
    // the start-up is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpClient::Send(const HttpRequest& request) {
    InitCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start an HTTP exchange";
        return response;
    }
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : request.headers) {
        // libcurl copies the string into the list, so the temporary may go at once.
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    }
    // libcurl does not copy the list when it is set on the handle, so it has to live until the
    // transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, &curl_slist_free_all);

    CURL* handle = curl.get();
    // Starts out empty so that the end of the function can tell whether libcurl wrote a message.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, safe on worker threads
    // Limits the whole exchange, connecting included; libcurl takes 0 as no limit.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &AppendHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response.headers);
    // A GET sends no body, even if the request has one.
    if (request.method != "GET") {
        if (request.method != "POST") {
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        // A POST goes through here even with an empty body, since setting the fields is what makes
        // it a POST. For a method such as PUT the fields supply the body, and the custom name
        // replaces the word POST.
        if (request.method == "POST" || !request.body.empty()) {
            // With the size given, a body may contain null bytes; otherwise libcurl would measure
            // it as a C string.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // Not copied by libcurl: the request must stay alive and unchanged until the transfer
            // ends.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        }
    }

    const CURLcode rc = curl_easy_perform(handle);
    // Read even after a failure: a time-out in mid-body can leave status 200 and a partial body
    // next to an error, so test ok() and not the status alone.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (rc != CURLE_OK) {
        // The URL stays out of the message: it may carry tokens.
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(rc);
    }
    return response;
}

HttpResponse HttpClient::Get(std::string url, std::vector<std::pair<std::string, std::string>> headers,
                             std::chrono::milliseconds timeout) {
    return Send({"GET", std::move(url), std::move(headers), {}, timeout});
}

HttpResponse HttpClient::Post(std::string url, std::string body,
                              std::vector<std::pair<std::string, std::string>> headers,
                              std::chrono::milliseconds timeout) {
    return Send({"POST", std::move(url), std::move(headers), std::move(body), timeout});
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    // The task owns the request, so the caller's strings need not outlive this call.
    return Worker::Run([request = std::move(request)] { return Send(request); });
}

}  // namespace engine
