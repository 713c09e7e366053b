/*
 * Guards the recursive JSON library with a linear scan of nesting depth, and supplies the stream
 * reading and message trimming that the parse templates use.
 */
#include "engine/platform/JsonText.h"

#include <iterator>

namespace engine {

void JsonText::RequireDepth(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Level 256 passes and level 257 throws. Brackets inside strings are not counted.
            if (++depth > kMaxDepth) {
                throw JsonTextError("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer must not wrap the unsigned depth; malformed bracket order is left to
            // the parser.
            --depth;
        }
    }
}

std::string JsonText::ReadAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string JsonText::WithoutPrefix(std::string_view what) {
    // Text without the library's prefix is returned unchanged.
    if (auto end = what.find("] "); what.starts_with("[json.exception") && end != std::string_view::npos) {
        what.remove_prefix(end + 2);
    }
    return std::string(what);
}

}  // namespace engine
