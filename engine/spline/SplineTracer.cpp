#include "engine/spline/SplineTracer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct Passes {
    std::vector<Ref<SplineTracer>> projectors;
    std::vector<Ref<SplineTracer>> positioners;
};

Passes& Lists() {
    static Passes passes;
    return passes;
}

void Run(std::vector<Ref<SplineTracer>>& list) {
    // By index: a trace may enlist another tracer; delisted ones are left empty and pruned afterwards.
    for (std::size_t i = 0; i < list.size(); ++i) {
        SplineTracer* t = list[i].get();
        if (t && t->isActiveAndEnabled()) t->RebuildImmediate();
    }
    std::erase_if(list, [](const Ref<SplineTracer>& r) { return !r; });
}

void RunPasses() {
    Run(Lists().projectors);
    Run(Lists().positioners);
}

void EnsureHooks() {
    static const bool installed = [] {
        Runtime::AddHook(FramePhase::FixedPrePhysics, RunPasses);
        Runtime::AddHook(FramePhase::Update, RunPasses, 1);
        Runtime::OnReset([] { Lists() = Passes(); });
        return true;
    }();
    (void)installed;
}

}  // namespace

void SplineTracer::SetResult(const SplineSample& sample) {
    result_ = sample;
    placed_ = {};
}

inline bool SplineTracer::Applied::From(const SplineSample& sample, Vector2 motion) const {
    const auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return same(position, sample.position) && same(forward, sample.forward) && same(up, sample.up) &&
           offset.x == motion.x && offset.y == motion.y;
}

void SplineTracer::ApplyMotion(Transform& target) {
    // A frame's pass mostly finds the pose of the step's pass: written again, it would only restamp the
    // target and make every reader recompute its matrices. A target carrying other objects (the player's
    // nearest point carries a trigger) is written every pass: its colliders are re-posed in the broadphase
    // each time, which keeps their place in it and so the order the physics finds its pairs in.
    if (&target == applied_.target && target.changeStamp() == applied_.stamp && target.childCount() == 0 &&
        applied_.From(result_, motionOffset))
        return;
    const Vector3 position = result_.position + result_.right() * motionOffset.x + result_.up * motionOffset.y;
    target.SetPositionAndRotation(position, result_.rotation());
    applied_ = {&target, target.changeStamp(), result_.position, result_.forward, result_.up, motionOffset};
}

void SplineTracer::PlaceAt(double percent) {
    percent = Clip(percent);
    const SplineComputer* s = spline.get();
    if (!s) {
        result_.percent = percent;
        placed_ = {};
        return;
    }
    const Placed now{s, s->curveStamp(), percent};
    if (now.spline != placed_.spline || now.curve != placed_.curve || now.percent != placed_.percent) {
        SetResult(s->Evaluate(percent));
        placed_ = now;
    }
    ApplyMotion(*transform());
}

double SplineTracer::Clip(double percent) const {
    return std::clamp(percent, std::min(clipFrom, clipTo), std::max(clipFrom, clipTo));
}

void SplineTracer::Enlist(Pass pass) {
    EnsureHooks();
    Delist();
    (pass == Pass::Projectors ? Lists().projectors : Lists().positioners).emplace_back(this);
}

void SplineTracer::Delist() {
    for (auto* list : {&Lists().projectors, &Lists().positioners}) {
        for (Ref<SplineTracer>& r : *list) {
            if (r.get() == this) r.reset();
        }
    }
}

}  // namespace engine
