#include "engine/net/UrlText.h"

namespace engine {

std::string UrlText::ForLog(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    std::string out;
    std::size_t at = 0;
    if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        out.append(url.substr(0, scheme + 3));
        at = scheme + 3;
    }
    const std::size_t pathStart = std::min(url.find('/', at), url.size());
    std::string_view authority = url.substr(at, pathStart - at);
    if (const std::size_t user = authority.rfind('@'); user != std::string_view::npos) {
        authority.remove_prefix(user + 1);
    }
    out.append(authority);
    // Each segment up to its first ';'.
    bool inParameters = false;
    for (char c : url.substr(pathStart)) {
        if (c == '/') inParameters = false;
        if (c == ';') inParameters = true;
        if (!inParameters) out += c;
    }
    return out;
}

}  // namespace engine
