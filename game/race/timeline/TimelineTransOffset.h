#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Glues this object, and a vehicle with an offset, to a target a timeline animates.
class TimelineTransOffset : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::GameObject> carObject;
    engine::Vector3 followOffset;
    engine::Quaternion rotationOffset = engine::Quaternion::identity();

    void Update() override;
};
