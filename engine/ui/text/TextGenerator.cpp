#include "engine/ui/text/TextGenerator.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/ui/text/Font.h"

namespace engine {
namespace {

bool IsSpace(const TextElement& e) {
    return e.kind == TextElement::Kind::Character && (e.character == U' ' || e.character == U'\t' || e.character == U'\u3000');
}

// Ideographic scripts break anywhere.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that may not start a line: it stays with what comes before it.
bool ClosesPhrase(char32_t c) {
    static constexpr std::u32string_view closers = U"，。！？、；：”’）》」』】〕…,.!?;:)]}%";
    return closers.find(c) != std::u32string_view::npos;
}

float SpriteAspect(const TextSettings& settings, const TextElement& e) {
    const Sprite* sprite = settings.findSprite ? settings.findSprite(e.spriteName) : nullptr;
    if (!sprite || sprite->rect.height <= 0.0f) return 1.0f;
    return sprite->rect.width / sprite->rect.height;
}

float AdvanceOf(const TextSettings& settings, const TextElement& e) {
    const Font& font = *settings.font;
    switch (e.kind) {
        case TextElement::Kind::Character: return font.Advance(e.character, e.size, e.bold);
        case TextElement::Kind::Sprite:
            return (font.Ascender(e.size) - font.Descender(e.size)) * SpriteAspect(settings, e);
        case TextElement::Kind::LineBreak: return 0.0f;
    }
    return 0.0f;
}

// A run the line breaker keeps together.
struct Unit {
    int first;
    int count;
    float width;
    bool space;
    bool lineBreak;
};

std::vector<Unit> Units(const std::vector<TextElement>& elements, const std::vector<float>& advances) {
    std::vector<Unit> units;
    bool inWord = false;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const TextElement& e = elements[static_cast<std::size_t>(i)];
        const float a = advances[static_cast<std::size_t>(i)];
        const bool character = e.kind == TextElement::Kind::Character;
        if (character && ClosesPhrase(e.character) && !units.empty() && !units.back().lineBreak) {
            units.back().count += 1;
            units.back().width += a;
            continue;
        }
        if (e.kind == TextElement::Kind::LineBreak) {
            units.push_back({i, 1, 0.0f, false, true});
            inWord = false;
        } else if (IsSpace(e)) {
            units.push_back({i, 1, a, true, false});
            inWord = false;
        } else if (!character || IsIdeographic(e.character)) {
            units.push_back({i, 1, a, false, false});
            inWord = false;
        } else if (inWord) {
            units.back().count += 1;
            units.back().width += a;
        } else {
            units.push_back({i, 1, a, false, false});
            inWord = true;
        }
    }
    return units;
}

struct RawLine {
    std::vector<int> elements;
};

std::vector<RawLine> BreakLines(const std::vector<TextElement>& elements, const std::vector<float>& advances,
                                bool wrap, float maxWidth) {
    std::vector<RawLine> lines(1);
    float width = 0.0f;     // of the current line, trailing spaces included
    auto newLine = [&] {
        lines.emplace_back();
        width = 0.0f;
    };
    auto add = [&](int i) {
        lines.back().elements.push_back(i);
        width += advances[static_cast<std::size_t>(i)];
    };
    // Width of the current line without its trailing spaces.
    auto solidWidth = [&] {
        float w = width;
        for (auto it = lines.back().elements.rbegin(); it != lines.back().elements.rend(); ++it) {
            if (!IsSpace(elements[static_cast<std::size_t>(*it)])) break;
            w -= advances[static_cast<std::size_t>(*it)];
        }
        return w;
    };
    const float limit = maxWidth + 0.001f;
    for (const Unit& u : Units(elements, advances)) {
        if (u.lineBreak) {
            newLine();
            continue;
        }
        if (u.space) {
            // A space never starts a wrapped line; at the end of one it takes no room.
            if (!(wrap && lines.back().elements.empty() && lines.size() > 1)) add(u.first);
            continue;
        }
        if (wrap && !lines.back().elements.empty() && solidWidth() > 0.0f && width + u.width > limit) {
            // Spaces left at the end of the line stay out of sight.
            while (!lines.back().elements.empty() && IsSpace(elements[static_cast<std::size_t>(lines.back().elements.back())])) {
                lines.back().elements.pop_back();
            }
            newLine();
        }
        if (wrap && u.width > limit) {
            // Longer than a whole line: broken between its letters.
            for (int i = u.first; i < u.first + u.count; ++i) {
                if (!lines.back().elements.empty() && width + advances[static_cast<std::size_t>(i)] > limit) newLine();
                add(i);
            }
            continue;
        }
        for (int i = u.first; i < u.first + u.count; ++i) add(i);
    }
    return lines;
}

TextLayout Layout(std::string_view text, const TextSettings& settings, bool wrap, bool truncate) {
    TextLayout layout;
    if (!settings.font) return layout;
    const Font& font = *settings.font;
    layout.elements = RichTextParser::Parse(text, settings.fontSize, settings.richText);
    std::vector<float> advances;
    advances.reserve(layout.elements.size());
    for (const TextElement& e : layout.elements) advances.push_back(AdvanceOf(settings, e));

    const std::vector<RawLine> raw = BreakLines(layout.elements, advances, wrap, settings.extents.x);
    float top = 0.0f;
    for (std::size_t l = 0; l < raw.size(); ++l) {
        TextLayout::Line line{top, font.LineHeight(settings.fontSize), font.Ascender(settings.fontSize), 0.0f};
        bool sized = false;
        float x = 0.0f;
        float solid = 0.0f;
        for (int i : raw[l].elements) {
            const TextElement& e = layout.elements[static_cast<std::size_t>(i)];
            const float size = e.size;
            if (!sized) {
                line.height = font.LineHeight(size);
                line.ascent = font.Ascender(size);
                sized = true;
            } else {
                line.height = std::max(line.height, font.LineHeight(size));
                line.ascent = std::max(line.ascent, font.Ascender(size));
            }
            x += advances[static_cast<std::size_t>(i)];
            if (!IsSpace(e)) solid = x;
        }
        line.width = solid;
        if (truncate && l > 0 && top + line.height > settings.extents.y + 0.01f) break;
        layout.lines.push_back(line);
        const float baseline = -(top + line.ascent);
        x = 0.0f;
        for (int i : raw[l].elements) {
            const float a = advances[static_cast<std::size_t>(i)];
            layout.placed.push_back({i, static_cast<int>(layout.lines.size()) - 1, x, baseline, a});
            x += a;
        }
        top += line.height * settings.lineSpacing;
    }
    for (const TextLayout::Line& line : layout.lines) layout.width = std::max(layout.width, line.width);
    if (!layout.lines.empty()) {
        const TextLayout::Line& last = layout.lines.back();
        layout.height = last.top + last.height;
    }
    return layout;
}

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& settings) {
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    TextLayout layout = Layout(text, settings, wrap, truncate);

    // Alignment: each line along its row, the whole block in the rect's height.
    const int anchor = static_cast<int>(settings.alignment);
    const float alignX = static_cast<float>(anchor % 3) * 0.5f;
    const float alignY = static_cast<float>(anchor / 3) * 0.5f;
    const float blockShift = (settings.extents.y - layout.height) * alignY;
    for (TextLayout::Placed& p : layout.placed) {
        const TextLayout::Line& line = layout.lines[static_cast<std::size_t>(p.line)];
        p.x += (settings.extents.x - line.width) * alignX;
        p.baseline -= blockShift;
    }
    return layout;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    return Layout(text, settings, false, false).width;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
    return Layout(text, settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap, false).height;
}

}  // namespace engine
