#pragma once

#include <cstdint>
#include <map>
#include <string>

// A completed GET: the body as text, the answer's headers and its HTTP status.
struct HttpGetSuccessResult {
    HttpGetSuccessResult(std::string data, std::map<std::string, std::string> header, std::int64_t code)
        : Data(std::move(data)), Header(std::move(header)), StatusCode(code) {}

    std::string Data;
    std::map<std::string, std::string> Header;
    std::int64_t StatusCode;
};

// A completed POST, as for GET.
struct HttpPostSuccessResult {
    HttpPostSuccessResult(std::string data, std::map<std::string, std::string> header, std::int64_t code)
        : Data(std::move(data)), Header(std::move(header)), StateCode(code) {}

    std::string Data;
    std::map<std::string, std::string> Header;
    std::int64_t StateCode;
};
