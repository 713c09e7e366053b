/*
 * The first enable starts endless tweens for the listed props: a drift along a path, a spin, or
 * both. The arrays are matched to childList by index, and a prop past the end of an array goes
 * without that motion. One pass along a path lasts 10 / speed seconds, so 2 at speed 5, however
 * long the path is.
 */
#include "game/world/movers/SceneStagenodeRotateAndMove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

void SceneStagenodeRotateAndMove::OnEnable() {
    // The flag stays set even after CleanUp, so later enables start nothing more.
    if (isInit) return;
    isInit = true;
    if (!isLocalMove && !isLocalRotate) return;
    for (std::size_t i = 0; i < childList.size(); ++i) {
        engine::Transform* prop = childList[i].get();
        if (!prop) continue;
        // A drift speed of 0 would take for ever: that prop stays where it is.
        if (isLocalMove && i < moveArray.size() && i < moveSpeedArray.size() && moveSpeedArray[i] > 0)
            tweenList.push_back(engine::DOPath(*prop, moveArray[i].path, 10 / moveSpeedArray[i], engine::PathType::Linear, 10)
                                    .SetEase(engine::Ease::InOutSine)
                                    .SetLoops(-1, engine::LoopType::Yoyo)
                                    .SetLink(*prop->gameObject()));
        // Each one-second loop carries on from where the last ended: from a zero rotation, y = 90
        // makes a full turn in four seconds.
        if (isLocalRotate && i < rotateSpeedArray.size())
            tweenList.push_back(engine::DOLocalRotate(*prop, rotateSpeedArray[i], 1, engine::RotateMode::FastBeyond360)
                                    .SetLoops(-1, engine::LoopType::Incremental)
                                    .SetEase(engine::Ease::Linear)
                                    .SetLink(*prop->gameObject()));
    }
}

void SceneStagenodeRotateAndMove::CleanUp() {
    for (auto& tween : tweenList) tween.Kill();
    // Emptied so that a second CleanUp finds nothing left to kill.
    tweenList.clear();
}
