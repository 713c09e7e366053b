#pragma once

#include <string>
#include <vector>

#include "engine/tween/TweenTypes.h"

namespace engine::detail {

// Text written out character by character over the tween (UTF-8). With rich text, tags such as <color=#fff>
// count as no characters and come out whole. The characters still to come show the rest of the start text,
// or random ones from the scramble set.
struct TextPlugin {
    using Value = std::string;

    std::string end;
    bool richText = true;
    ScrambleMode scrambleMode = ScrambleMode::None;
    std::string scrambleChars;

    void Start(const std::string& current, bool relative);
    std::string Evaluate(float eased, int increments) const;
    float Distance() const { return static_cast<float>(Visible(endPieces_)); }

private:
    struct Piece {
        std::string text;  // one character, or a whole tag
        bool visible;
    };
    static std::vector<Piece> Split(const std::string& text, bool richText);
    static int Visible(const std::vector<Piece>& pieces);

    std::vector<Piece> startPieces_;
    std::vector<Piece> endPieces_;
    std::vector<std::string> scrambleSet_;
};

}  // namespace engine::detail
