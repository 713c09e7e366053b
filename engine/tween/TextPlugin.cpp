/*
 * Reveals one text over another, counting characters instead of bytes. Start cuts both texts into
 * pieces, where rich-text tags are invisible and don't count, and Evaluate joins a prefix of the
 * new text with either scrambled characters or the remainder of the old one. Start must run before
 * Evaluate, which works only on the pieces.
 */
#include "engine/tween/TextPlugin.h"

#include "engine/math/Mathf.h"
#include "engine/tween/TweenRandom.h"

namespace engine::detail {
namespace {

// Bytes of the UTF-8 character starting with this byte (1 for stray continuation bytes).
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string SetFor(ScrambleMode mode) {
    constexpr const char* upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr const char* lower = "abcdefghijklmnopqrstuvwxyz";
    constexpr const char* digits = "0123456789";
    switch (mode) {
        case ScrambleMode::All: return std::string(upper) + lower + digits;
        case ScrambleMode::Uppercase: return upper;
        case ScrambleMode::Lowercase: return lower;
        case ScrambleMode::Numerals: return digits;
        case ScrambleMode::None:
        case ScrambleMode::Custom: break;
    }
    // Custom characters are supplied by Start; for None the empty set turns scrambling off.
    return {};
}

}  // namespace

std::vector<TextPlugin::Piece> TextPlugin::Split(const std::string& text, bool richText) {
    std::vector<Piece> pieces;
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // A '<' with no '>' after it falls through and counts as an ordinary character.
            // "<b>Hi</b>" gives four pieces, two of them visible.
            if (close != std::string::npos) {
                pieces.push_back({text.substr(i, close - i + 1), false});
                i = close + 1;
                continue;
            }
        }
        // Limited to the bytes left, so a character cut off at the end of the text stays in
        // bounds.
        const std::size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        pieces.push_back({text.substr(i, n), true});
        i += n;
    }
    return pieces;
}

int TextPlugin::Visible(const std::vector<Piece>& pieces) {
    int count = 0;
    for (const Piece& p : pieces) count += p.visible ? 1 : 0;
    return count;
}

void TextPlugin::Start(const std::string& current, bool relative) {
    startPieces_ = Split(current, richText);
    endPieces_ = Split(relative ? current + end : end, richText);
    scrambleSet_.clear();
    const std::string set = scrambleMode == ScrambleMode::Custom ? scrambleChars : SetFor(scrambleMode);
    // Split into characters so that a multi-byte one is picked whole.
    for (const Piece& p : Split(set, false)) scrambleSet_.push_back(p.text);
}

std::string TextPlugin::Evaluate(float eased, int) const {
    const int total = Visible(endPieces_);
    const int shown = Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(eased) * static_cast<float>(total)), 0, total);
    std::string text;
    int visible = 0;
    for (const Piece& p : endPieces_) {
        // Stops at the next hidden character, not at the count, so tags directly after the last
        // shown character are still included.
        if (p.visible && visible == shown) break;
        text += p.text;
        visible += p.visible ? 1 : 0;
    }
    if (!scrambleSet_.empty()) {
        for (int i = shown; i < total; ++i) {
            // Drawn anew on each call, so the hidden part flickers while its character count stays
            // at the final one. The index relies on Range leaving out its upper bound.
            text += scrambleSet_[TweenRandom::Range(0, static_cast<int>(scrambleSet_.size()))];
        }
        return text;
    }
    // Without this, an old text longer than the new one would leave its tail behind at the end.
    if (eased >= 1.0f) return text;
    visible = 0;
    for (const Piece& p : startPieces_) {
        // Old characters are replaced position by position: "Hello" to "Bye" with 2 shown gives
        // "Byllo".
        if (visible >= shown) text += p.text;
        visible += p.visible ? 1 : 0;
    }
    return text;
}

}  // namespace engine::detail
