#pragma once

#include <string>
#include <string_view>

namespace engine {

// Addresses as logs show them. User information, path parameters (";jsessionid=..."), the query and the
// fragment may carry credentials or the player's identifiers, so only scheme, host, port and path remain.
class UrlText {
public:
    // "https://user:secret@host:8080/a;sid=1/b?token=2#x" -> "https://host:8080/a/b"
    static std::string ForLog(std::string_view url);
};

}  // namespace engine
