/*
 * Resizes the element without letting its targets move along. Awake records how each target was
 * placed; a resize then hangs the targets under the element, changes the size and puts them back
 * from those records. saved_ and targetList are matched by index, so the list must keep its order
 * after Awake.
 */
#include "game/ui/anim/MonoUIExpendAnim_Dynamic.h"

#include "engine/core/Transform.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/layout/RectTransform.h"

void MonoUIExpendAnim_Dynamic::Awake() {
    AbsInOutAnim::Awake();
    saved_.clear();
    for (const auto& target : targetList) {
        TargetState state;
        if (target) {
            state.parent = target->parent();
            state.anchorMin = target->anchorMin();
            state.anchorMax = target->anchorMax();
            state.sizeDelta = target->sizeDelta();
            state.anchoredPosition = target->anchoredPosition();
            state.position = target->position();
        }
        // An empty target still gets a default entry, otherwise later targets would read the
        // record of their neighbour.
        saved_.push_back(state);
    }
    // Replaces whatever oriSize held before: full screen width, with the height the element has
    // now.
    oriSize = {static_cast<float>(engine::DeviceInfo::ScreenWidth()), selfRectTransform->rect().height};
}

void MonoUIExpendAnim_Dynamic::HoldTargets() {
    for (std::size_t i = 0; i < targetList.size() && i < saved_.size(); ++i) {
        engine::RectTransform* target = targetList[i].get();
        if (!target) continue;
        target->SetParent(selfRectTransform, true);
        // Anchors that meet in one point keep a target from stretching with the element; the
        // recorded position is then written again.
        target->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        target->SetPosition(saved_[i].position);
    }
}

void MonoUIExpendAnim_Dynamic::RestoreTargets() {
    for (std::size_t i = 0; i < targetList.size() && i < saved_.size(); ++i) {
        engine::RectTransform* target = targetList[i].get();
        if (!target) continue;
        const TargetState& state = saved_[i];
        // The parent comes first, since anchors and anchored position are measured against it.
        target->SetParent(state.parent.get(), true);
        target->SetAnchors(state.anchorMin, state.anchorMax);
        target->SetSizeDelta(state.sizeDelta);
        target->SetAnchoredPosition(state.anchoredPosition);
    }
}

void MonoUIExpendAnim_Dynamic::Resize(engine::Vector2 from, engine::Vector2 to, engine::TweenHandle& kept,
                                      std::function<void()> onComplete) {
    HoldTargets();
    // Targets are back under their own parents before the caller's callback runs.
    kept = SizeTween(from, to, [this, onComplete = std::move(onComplete)] {
        RestoreTargets();
        if (onComplete) onComplete();
    });
}

void MonoUIExpendAnim_Dynamic::DoGetIn(std::function<void()> onComplete) {
    Resize(outSize, oriSize, tweenIn, std::move(onComplete));
}

void MonoUIExpendAnim_Dynamic::DoGetOut(std::function<void()> onComplete) {
    Resize(oriSize, outSize, tweenOut, std::move(onComplete));
}

void MonoUIExpendAnim_Dynamic::DoGetInImmediately() {
    HoldTargets();
    selfRectTransform->SetSizeDelta(oriSize);
    RestoreTargets();
}

void MonoUIExpendAnim_Dynamic::DoGetOutImmediately() {
    HoldTargets();
    selfRectTransform->SetSizeDelta(outSize);
    RestoreTargets();
}
