#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/ui/anim/AbsInOutAnim.h"

namespace engine {
class Transform;
}

// Resizes its element between outSize and the full screen width while its targets stay where they are on the
// screen: they ride under the element during the tween and go back to their own parents after it.
class MonoUIExpendAnim_Dynamic : public AbsInOutAnim {
public:
    void Awake() override;
    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    std::vector<engine::Ref<engine::RectTransform>> targetList;
    engine::Vector2 oriSize;
    engine::Vector2 outSize;

private:
    struct TargetState {
        engine::Ref<engine::Transform> parent;
        engine::Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
        engine::Vector3 position;
    };

    void HoldTargets();
    void RestoreTargets();
    void Resize(engine::Vector2 from, engine::Vector2 to, engine::TweenHandle& kept, std::function<void()> onComplete);

    std::vector<TargetState> saved_;
};
