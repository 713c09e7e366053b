/*
 * Pulls bones toward goals once a frame for each enabled component, after the animation has posed
 * them. Enabling and disabling only join and leave the list that the LateUpdate step walks; Solve
 * does the work.
 */
#include "engine/anim/ik/FullBodyIK.h"

#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

using Enabled = detail::EnabledList<FullBodyIK>;

const bool hooked = Enabled::StepEachFrame(FramePhase::LateUpdate, 1, [](FullBodyIK& ik) { ik.Solve(); });

void Pull(IKEffector& e, float master, bool rotate) {
    Transform* bone = e.bone.get();
    if (!bone) return;
    if (const Transform* target = e.target.get()) {
        // The target's pose is stored in the effector, so if the target goes away the last pose
        // stays as the goal.
        e.position = target->position();
        e.rotation = target->rotation();
    }
    // The blend starts at the bone's present pose, so solving twice on one pose pulls further: 0.5
    // twice covers 0.75 of the way.
    const float p = Mathf::Clamp01(e.positionWeight * master);
    if (p > 0.0f) bone->SetPosition(Vector3::Lerp(bone->position(), e.position, p));
    const float r = Mathf::Clamp01(e.rotationWeight * master);
    if (rotate && r > 0.0f) bone->SetRotation(Quaternion::Slerp(bone->rotation(), e.rotation, r));
}

}  // namespace

void FullBodyIK::OnEnable() { Enabled::Add(this); }
void FullBodyIK::OnDisable() { Enabled::Remove(this); }

void FullBodyIK::Solve() {
    const float master = solver.IKPositionWeight;
    // The body first: moving it carries the limbs' bones along before they are pulled to their goals.
    Pull(solver.bodyEffector, master, false);
    for (IKEffector* e : {&solver.leftHandEffector, &solver.rightHandEffector, &solver.leftFootEffector,
                          &solver.rightFootEffector})
        Pull(*e, master, true);
}

}  // namespace engine
