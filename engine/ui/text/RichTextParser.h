#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// One thing a label lays out: a character, an inline sprite or a line break, with the style in force there.
struct TextElement {
    enum class Kind { Character, Sprite, LineBreak };
    Kind kind = Kind::Character;
    char32_t character = 0;
    std::string spriteName;
    bool hasColor = false;  // false: the label's own colour
    Color color;
    float size = 0.0f;
    bool bold = false;
    float rotation = 0.0f;  // degrees, counter-clockwise, about the glyph's centre
};

// Reads a label's text, UTF-8 (invalid bytes become U+FFFD). With rich text on, these tags style what follows
// them until their closing tag: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>; <size=N> (N, +N, -N or
// N%); <b>; <rotate=N>; and <sprite name=X> (also name="X") places a sprite. Anything else in angle brackets,
// and a closing tag with nothing open, is plain text.
class RichTextParser {
public:
    static std::vector<TextElement> Parse(std::string_view text, float fontSize, bool richText);
    static std::u32string DecodeUtf8(std::string_view text);
    // A colour value as the color tag takes it; false when it is none.
    static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace engine
