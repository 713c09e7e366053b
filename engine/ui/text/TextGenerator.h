#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/text/RichTextParser.h"
#include "engine/ui/text/TextAnchor.h"

namespace engine {

class Font;
class Sprite;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    Font* font = nullptr;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The rect the text is laid out in.
    Vector2 extents;
    // Inline sprites by name; null when there is none of that name.
    std::function<const Sprite*(std::string_view)> findSprite;
};

// Where each element of a text goes. Coordinates run from the rect's top-left corner: x to the right, y up
// (so every line lies below 0).
struct TextLayout {
    struct Placed {
        int element;     // index into elements
        int line;        // index into lines
        float x;         // the pen: the left of the element's advance
        float baseline;
        float advance;
    };
    struct Line {
        float top;        // distance down from the top of the text
        float height;     // the tallest element's line height
        float ascent;
        float width;      // without trailing spaces
    };
    std::vector<TextElement> elements;
    std::vector<Placed> placed;  // the visible elements (not spaces cut at line ends, not truncated lines)
    std::vector<Line> lines;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // all lines: each line's height times the line spacing, the last one's height alone
};

// Lays text out in lines: words of Latin script break at spaces (a word longer than the line breaks between
// letters), Chinese and other ideographic text between any two characters, but never before closing
// punctuation. Explicit line breaks always break. With vertical truncation, lines that do not fit in the
// rect's height are dropped (the first line always stays).
class TextGenerator {
public:
    static TextLayout Generate(std::string_view text, const TextSettings& settings);
    // The size the text wants: unwrapped width; height wrapped to the rect's width when wrapping, untruncated.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
