/*
 * Plays a skeleton's animations and turns the current pose into meshes for the canvas. Each frame
 * step advances the animation state; OnPopulateMesh later poses the skeleton from that state and
 * fills `runs_`, one mesh for each stretch of slots sharing a texture. AppendDrawItems and
 * mainTexture only read `runs_`, so they show what the last populate left there.
 */
#include "engine/anim/skeleton/SkeletonGraphic.h"

#include "engine/anim/skeleton/SkeletonPose.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Color32.h"

namespace engine {

namespace {

using Enabled = detail::EnabledList<SkeletonGraphic>;

// The constant exists for its initializer, which registers the step during static initialization.
// The clock is chosen on every step, so `unscaledTime` can be switched while playing.
const bool hooked = Enabled::StepEachFrame(FramePhase::Animation, 4, [](SkeletonGraphic& s) {
    s.Advance(s.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
});

}  // namespace

SkeletonGraphic::SkeletonGraphic() { raycastTarget = false; }

SkeletonAnimationState& SkeletonGraphic::AnimationState() {
    std::unique_ptr<SkeletonAnimationState>& state = *state_;
    if (!state) state = std::make_unique<SkeletonAnimationState>();
    // Set on every call, so after `skeletonDataAsset` is changed the next lookup by name uses the
    // new skeleton.
    state->SetData(skeletonDataAsset.get());
    return *state;
}

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    if (!startingAnimation.empty()) AnimationState().SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    Enabled::Add(this);
}

void SkeletonGraphic::OnDisable() {
    Graphic::OnDisable();
    Enabled::Remove(this);
}

void SkeletonGraphic::Advance(float deltaTime) {
    // Returning here leaves the track times where they are, so playback resumes from the same
    // point when `freeze` is cleared.
    if (freeze) return;
    AnimationState().Update(deltaTime * timeScale);
}

Texture* SkeletonGraphic::mainTexture() const { return runs_.empty() ? nullptr : runs_.front().texture; }

// The geometry goes into `runs_` and the helper stays empty, since one mesh can't carry several
// textures.
void SkeletonGraphic::OnPopulateMesh(VertexHelper& vertexHelper) {
    vertexHelper.Clear();
    runs_.clear();
    const SkeletonDataAsset* data = skeletonDataAsset.get();
    if (!data) return;
    // Reads the state without creating one; if nothing has asked for it yet, null gives the setup
    // pose.
    const SkeletonPose pose = SkeletonPose::Of(*data, state_->get());
    for (std::size_t i = 0; i < data->slots.size(); ++i) {
        const SkeletonAttachment* attachment = pose.slots[i].attachment;
        const int bone = data->FindBone(data->slots[i].bone);
        if (!attachment || bone < 0) continue;
        Texture* texture = attachment->sprite ? attachment->sprite->texture() : nullptr;
        // Only the last run is compared, which keeps the drawing order: textures A, A, B, A make
        // three runs. Merging the last A into the first would draw it beneath B.
        if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, {}});
        UIMesh& mesh = runs_.back().mesh;
        const AttachmentShape shape = SkeletonPose::Shape(*attachment, pose.bones[static_cast<std::size_t>(bone)]);
        const Color32 tint(color * pose.slots[i].color);
        // A shape's indices start at 0, so they are shifted past the vertices already in the run:
        // after one four-corner region, 0, 1, 2 becomes 4, 5, 6.
        const int first = static_cast<int>(mesh.vertices.size());
        for (std::size_t v = 0; v < shape.positions.size(); ++v) {
            UIVertex vertex;
            vertex.position = {shape.positions[v].x, shape.positions[v].y, 0.0f};
            vertex.color = tint;
            vertex.uv0 = {shape.uvs[v].x, shape.uvs[v].y, 0.0f, 0.0f};
            mesh.vertices.push_back(vertex);
        }
        for (int index : shape.triangles) mesh.indices.push_back(first + index);
    }
}

void SkeletonGraphic::AppendMeshInputs(MeshInputs& inputs) const {
    Graphic::AppendMeshInputs(inputs);
    inputs.Add(skeletonDataAsset.get());
    const SkeletonAnimationState* state = state_->get();
    if (!state) return;
    for (const TrackEntry* entry : state->Playing()) {
        // By name too: a new entry may take a freed one's address.
        inputs.Add(entry);
        inputs.Add(std::string_view(entry->animation().name));
        // An entry holding its last frame adds the same time again, while a moving one adds a new
        // value.
        inputs.Add(entry->animationTime());
    }
}

// The base class's item serves as the template for each run. The items point at meshes inside
// `runs_`, so they must not be used after the next OnPopulateMesh clears it.
void SkeletonGraphic::AppendDrawItems(std::vector<UIDrawItem>& items) const {
    std::vector<UIDrawItem> whole;
    Graphic::AppendDrawItems(whole);
    for (const Run& run : runs_) {
        UIDrawItem item = whole.front();
        item.mesh = &run.mesh;
        item.texture = run.texture;
        items.push_back(item);
    }
}

}  // namespace engine
