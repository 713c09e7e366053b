/*
 * Holds the settings as parallel lists in the order of childList, with one switch for the drift
 * and one for the spin. The tweens made from them in OnEnable are kept until CleanUp.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/frame/l10n/iCleanUp.h"
#include "game/frame/utilities/ILifeForSceneStagenode.h"

// Props that drift to and fro along their own short paths and spin, each with the speeds the level gives it.
class SceneStagenodeRotateAndMove : public engine::Component, public iCleanUp, public ILifeForSceneStagenode {
public:
    // Wraps one prop's points, so that moveArray can hold a path for each prop.
    struct PathForMove {
        std::vector<engine::Vector3> path;
    };
    enum class SelfRotateAxis { Random = -1, x = 0, y = 1, z = 2 };

    // A higher value shortens the pass; zero or less means no drift.
    std::vector<float> moveSpeedArray;
    std::vector<PathForMove> moveArray;
    // Euler angles for a one-second loop, where the sign sets the direction.
    std::vector<engine::Vector3> rotateSpeedArray;
    // An empty entry is skipped but still holds its index, so the other lists stay aligned.
    std::vector<engine::Ref<engine::Transform>> childList;
    bool isLocalMove = false;
    engine::Vector3 MinLocalMove, MaxLocalMove;
    engine::Vector2 minMaxMoveSpeed{0, 5};
    bool isLocalRotate = false;
    SelfRotateAxis rotateAxis = SelfRotateAxis::y;
    engine::Vector2 minMaxRotateSpeed{-180, 180};
    float totalRotateSpeedRatio = 1;

    void OnEnable() override;
    void CleanUp() override;

private:
    std::vector<engine::Tween> tweenList;
    // Set by the first OnEnable, even when both switches are off at that moment.
    bool isInit = false;
};
