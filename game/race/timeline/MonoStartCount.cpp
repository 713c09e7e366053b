/*
 * Copies the animated word index, scale and colour to the label each frame, once Start has found
 * its text.
 */
#include "game/race/timeline/MonoStartCount.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void MonoStartCount::Start() {
    text = gameObject()->GetComponent<engine::Text>();
    rectTransform = gameObject()->GetComponent<engine::RectTransform>();
}

void MonoStartCount::Update() {
    if (!text) return;
    // With three words, a count of 5 shows the last; an empty list leaves the text alone.
    if (!startCount.empty()) text->text = startCount[static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(startCount.size()) - 1))];
    transform()->SetLocalScale({scale, scale, scale});
    currentColor = {r / 255, g / 255, b / 255, alpha / 255};
    text->color = currentColor;
}
