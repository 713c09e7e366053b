#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every JSON text from outside the program (settings, content, saved records, downloads) is parsed here. The
// JSON library walks a document recursively to print, compare or convert it, so a text nested thousands deep
// would overflow the stack; such a text is refused before it is parsed.
class JsonText {
public:
    static constexpr std::size_t kMaxDepth = 256;

    // Throws JsonTextError: "JSON nested deeper than 256 levels", or the library's message for a text that is
    // no JSON or holds a number past the range of a double.
    template <class Json = nlohmann::json>
    static Json Parse(std::string_view text) {
        RequireDepth(text);
        try {
            return Json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            throw JsonTextError(WithoutPrefix(e.what()));
        } catch (const nlohmann::json::out_of_range& e) {
            throw JsonTextError(WithoutPrefix(e.what()));
        }
    }

    template <class Json = nlohmann::json>
    static Json Parse(std::istream& in) {
        return Parse<Json>(ReadAll(in));
    }

    // The document, or nothing with `error` set.
    template <class Json = nlohmann::json>
    static std::optional<Json> TryParse(std::string_view text, std::string& error) {
        try {
            return Parse<Json>(text);
        } catch (const JsonTextError& e) {
            error = e.what();
            return std::nullopt;
        }
    }

    static void RequireDepth(std::string_view text);
    static std::string ReadAll(std::istream& in);
    // The library's message without its "[json.exception.parse_error.101] " prefix.
    static std::string WithoutPrefix(std::string_view what);
};

}  // namespace engine
