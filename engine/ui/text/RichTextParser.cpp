#include "engine/ui/text/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    unsigned rgba;
};

constexpr NamedColor NamedColors[] = {
    {"aqua", 0x00ffffff},     {"black", 0x000000ff},  {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},     {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},     {"gray", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},  {"maroon", 0x800000ff}, {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},   {"purple", 0x800080ff}, {"red", 0xff0000ff},    {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},     {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

Color FromRgba(unsigned rgba) {
    return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

bool ParseFloat(std::string_view s, float& value) {
    s = Trim(s);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(std::string_view value, float current, float& size) {
    value = Unquote(value);
    if (value.empty()) return false;
    float number = 0.0f;
    if (value.back() == '%') {
        if (!ParseFloat(value.substr(0, value.size() - 1), number)) return false;
        size = current * number / 100.0f;
    } else if (value.front() == '+' || value.front() == '-') {
        const bool plus = value.front() == '+';
        if (!ParseFloat(value.substr(1), number)) return false;
        size = plus ? current + number : current - number;
    } else {
        if (!ParseFloat(value, number)) return false;
        size = number;
    }
    return size > 0.0f;
}

struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    std::vector<float> rotations;
};

// Applies the tag between '<' and '>' to the style, or places a sprite; false when it is no tag we know.
bool ApplyTag(std::string_view tag, Style& style, float baseSize, std::vector<TextElement>& out,
              const TextElement& current) {
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    // <name=value> or <name attributes>.
    const std::size_t end = tag.find_first_of("= ");
    const std::string_view name = tag.substr(0, end);
    std::string_view value = end == std::string_view::npos ? std::string_view() : Trim(tag.substr(end));
    const bool assigned = !value.empty() && value.front() == '=';
    if (assigned) value.remove_prefix(1);
    auto pop = [](auto& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    };
    if (name == "color") {
        if (closing) return value.empty() && pop(style.colors);
        Color c;
        if (!RichTextParser::ParseColor(Unquote(value), c)) return false;
        style.colors.push_back(c);
        return true;
    }
    if (name == "size") {
        if (closing) return value.empty() && pop(style.sizes);
        float size = 0.0f;
        if (!ParseSize(value, style.sizes.empty() ? baseSize : style.sizes.back(), size)) return false;
        style.sizes.push_back(size);
        return true;
    }
    if (name == "b") {
        if (!value.empty()) return false;
        if (!closing) {
            ++style.bold;
        } else if (style.bold > 0) {
            --style.bold;
        } else {
            return false;
        }
        return true;
    }
    if (name == "rotate") {
        if (closing) return value.empty() && pop(style.rotations);
        float angle = 0.0f;
        if (!ParseFloat(Unquote(value), angle)) return false;
        style.rotations.push_back(angle);
        return true;
    }
    if (name == "sprite" && !closing && !assigned) {
        // <sprite name=X>, the name possibly quoted.
        std::string_view rest = value;
        if (rest.substr(0, 4) != "name") return false;
        rest = Trim(rest.substr(4));
        if (rest.empty() || rest.front() != '=') return false;
        const std::string_view spriteName = Unquote(rest.substr(1));
        if (spriteName.empty()) return false;
        TextElement sprite = current;
        sprite.kind = TextElement::Kind::Sprite;
        sprite.spriteName = std::string(spriteName);
        out.push_back(std::move(sprite));
        return true;
    }
    return false;
}

}  // namespace

bool RichTextParser::ParseColor(std::string_view value, Color& color) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        unsigned digits = 0;
        auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), digits, 16);
        if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
        unsigned rgba = 0;
        switch (hex.size()) {
            case 3:  // #RGB
                rgba = ((digits >> 8 & 0xf) * 0x11u) << 24 | ((digits >> 4 & 0xf) * 0x11u) << 16 |
                       ((digits & 0xf) * 0x11u) << 8 | 0xffu;
                break;
            case 4:  // #RGBA
                rgba = ((digits >> 12 & 0xf) * 0x11u) << 24 | ((digits >> 8 & 0xf) * 0x11u) << 16 |
                       ((digits >> 4 & 0xf) * 0x11u) << 8 | (digits & 0xf) * 0x11u;
                break;
            case 6: rgba = digits << 8 | 0xffu; break;
            default: rgba = digits; break;
        }
        color = FromRgba(rgba);
        return true;
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const NamedColor& named : NamedColors) {
        if (lower == named.name) {
            color = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

std::u32string RichTextParser::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        if (byte < 0x80) {
            length = 1;
            c = byte;
        } else if ((byte >> 5) == 0x6) {
            length = 2;
            c = byte & 0x1f;
        } else if ((byte >> 4) == 0xe) {
            length = 3;
            c = byte & 0x0f;
        } else if ((byte >> 3) == 0x1e) {
            length = 4;
            c = byte & 0x07;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) {
                valid = false;
            } else {
                c = (c << 6) | (next & 0x3f);
            }
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<TextElement> RichTextParser::Parse(std::string_view text, float fontSize, bool richText) {
    std::vector<TextElement> out;
    Style style;
    auto current = [&] {
        TextElement e;
        e.hasColor = !style.colors.empty();
        if (e.hasColor) e.color = style.colors.back();
        e.size = style.sizes.empty() ? fontSize : style.sizes.back();
        e.bold = style.bold > 0;
        e.rotation = style.rotations.empty() ? 0.0f : style.rotations.back();
        return e;
    };
    auto addCharacters = [&](std::string_view chunk) {
        for (char32_t c : DecodeUtf8(chunk)) {
            if (c == U'\r') continue;
            TextElement e = current();
            if (c == U'\n') {
                e.kind = TextElement::Kind::LineBreak;
            } else {
                e.character = c;
            }
            out.push_back(e);
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = richText ? text.find('<', i) : std::string_view::npos;
        if (open == std::string_view::npos) {
            addCharacters(text.substr(i));
            break;
        }
        addCharacters(text.substr(i, open - i));
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            addCharacters(text.substr(open));
            break;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        if (ApplyTag(tag, style, fontSize, out, current())) {
            i = close + 1;
        } else {
            addCharacters(text.substr(open, 1));
            i = open + 1;
        }
    }
    return out;
}

}  // namespace engine
