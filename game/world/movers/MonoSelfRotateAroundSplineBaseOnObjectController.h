#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Objects that circle fixed centres while bobbing along the circles' axes, every frame.
class MonoSelfRotateAroundSplineBaseOnObjectController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> SonTransformArray;
    std::vector<engine::Vector3> centerV3List;
    std::vector<engine::Vector3> forwardV3List;
    std::vector<float> angleSpeedList;  // degrees per second
    std::vector<float> moveSpeedList;   // bobbing amplitude
    std::vector<int> moveDirectionList;  // 1: bobbing forward
    engine::Vector2 angleSpeed{50, 70};
    engine::Vector2 moveSpeed{0, 5};

    void Awake() override;
    void Update() override;

private:
    std::vector<float> moveProgressList;
    std::vector<engine::Vector3> rotationList;
};
