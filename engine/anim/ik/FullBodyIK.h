#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// One end of the body pulled toward a goal: the target's pose when there is a target, else position and
// rotation; the weights say how far (0 leaves the bone where the animation put it, 1 puts it on the goal).
struct IKEffector {
    Ref<Transform> bone;
    Ref<Transform> target;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
};

struct IKSolverFullBody {
    float IKPositionWeight = 1.0f;  // scales every effector's weights
    IKEffector bodyEffector;
    IKEffector leftHandEffector;
    IKEffector rightHandEffector;
    IKEffector leftFootEffector;
    IKEffector rightFootEffector;
};

// A stand-in for the rider's full-body solver: after the late updates it moves each effector's bone toward
// its goal by the weights (the body effector by position only). No limb chain is solved.
class FullBodyIK : public Component {
public:
    IKSolverFullBody solver;

    void Solve();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
