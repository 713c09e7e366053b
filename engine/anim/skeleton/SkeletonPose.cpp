/*
 * Computes where a skeleton's bones and attachments lie at the current animation times.
 * SkeletonPose::Of starts from the setup pose, lays each playing entry over a local copy of the
 * bones and over the slots, then turns the bones into skeleton-space transforms, parents first.
 * Shape takes one of those transforms and gives an attachment's corners, texture coordinates and
 * triangles. The asset itself is never written to.
 */
#include "engine/anim/skeleton/SkeletonPose.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/graphics/SpriteGeometry.h"

namespace engine {
namespace {

// The value of `keys` at `t`, run linearly between two keys and held after the last; false before the first
// (the timeline leaves the pose alone there).
template <class Key, class Value>
bool Sample(const std::vector<Key>& keys, float t, Value& out) {
    // `out` is left untouched on false, and callers rely on that to keep the value they already
    // have.
    if (keys.empty() || t < keys.front().time) return false;
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    if (i + 1 == keys.size()) {
        out = keys[i].value;
        return true;
    }
    // With keys 0 at time 0 and -24 at time 0.6, t = 0.15 gives f = 0.25 and a value of -6.
    const float span = keys[i + 1].time - keys[i].time;
    const float f = span > 0.0f ? (t - keys[i].time) / span : 1.0f;
    out = keys[i].value + (keys[i + 1].value - keys[i].value) * f;
    return true;
}

// The last key at or before `t`, with no blending; null before the first key, which is different
// from a key with an empty name.
const SkeletonAttachmentKey* StepAt(const std::vector<SkeletonAttachmentKey>& keys, float t) {
    const SkeletonAttachmentKey* at = nullptr;
    for (const SkeletonAttachmentKey& key : keys) {
        if (key.time <= t) at = &key;
    }
    return at;
}

void Apply(const SkeletonDataAsset& data, const SkeletonAnimation& animation, float t, std::vector<SkeletonBone>& local,
           SkeletonPose& pose) {
    for (const SkeletonBoneTimeline& timeline : animation.bones) {
        const int i = data.FindBone(timeline.bone);
        if (i < 0) continue;
        // Keys are combined with the setup values, not with `local`, so a later track replaces an
        // earlier one's rotation instead of adding to it. Rotation, position and scale are
        // separate: one track can turn a bone while another moves it.
        const SkeletonBone& setup = data.bones[static_cast<std::size_t>(i)];
        SkeletonBone& bone = local[static_cast<std::size_t>(i)];
        float angle = 0.0f;
        if (Sample(timeline.rotate, t, angle)) bone.rotation = setup.rotation + angle;
        Vector2 v;
        if (Sample(timeline.translate, t, v)) {
            bone.x = setup.x + v.x;
            bone.y = setup.y + v.y;
        }
        if (Sample(timeline.scale, t, v)) {
            bone.scaleX = setup.scaleX * v.x;
            bone.scaleY = setup.scaleY * v.y;
        }
    }
    for (const SkeletonSlotTimeline& timeline : animation.slots) {
        const int i = data.FindSlot(timeline.slot);
        if (i < 0) continue;
        SlotPose& slot = pose.slots[static_cast<std::size_t>(i)];
        // The result can be ignored because the colour from the setup pose or an earlier track
        // stays when there is no key yet.
        Sample(timeline.color, t, slot.color);
        // Without a key the slot keeps its attachment. A key whose name the slot doesn't have
        // gives null, which hides it.
        if (const SkeletonAttachmentKey* key = StepAt(timeline.attachment, t)) {
            slot.attachment = data.slots[static_cast<std::size_t>(i)].FindAttachment(key->name);
        }
    }
}

}  // namespace

SkeletonPose SkeletonPose::Of(const SkeletonDataAsset& data, const SkeletonAnimationState* state) {
    SkeletonPose pose;
    for (const SkeletonSlot& slot : data.slots) {
        pose.slots.push_back({slot.color, slot.attachment.empty() ? nullptr : slot.FindAttachment(slot.attachment)});
    }
    std::vector<SkeletonBone> local = data.bones;
    if (state) {
        for (const TrackEntry* entry : state->Playing()) Apply(data, entry->animation(), entry->animationTime(), local, pose);
    }
    pose.bones.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        const SkeletonBone& bone = local[i];
        const float r = bone.rotation * Mathf::Deg2Rad;
        // The columns (la, lc) and (lb, ld) are the bone's scaled x and y axes after turning. At
        // 90 degrees with scale (2, 1) they are about (0, 2) and (-1, 0).
        const float la = std::cos(r) * bone.scaleX, lb = -std::sin(r) * bone.scaleY;
        const float lc = std::sin(r) * bone.scaleX, ld = std::cos(r) * bone.scaleY;
        const int parent = bone.parent.empty() ? -1 : data.FindBone(bone.parent);
        // Read-time checks put every parent first; anything else hangs from the origin.
        const BonePose p = parent >= 0 && static_cast<std::size_t>(parent) < i ? pose.bones[static_cast<std::size_t>(parent)] : BonePose{};
        BonePose& w = pose.bones[i];
        // Parent times local, so a child inherits its parent's turn and scale.
        w.a = p.a * la + p.b * lc;
        w.b = p.a * lb + p.b * ld;
        w.c = p.c * la + p.d * lc;
        w.d = p.c * lb + p.d * ld;
        // The bone's position is given in its parent's space. Under a parent at (10, 0) turned by
        // 90 degrees, a child at (0, 40) lands on (-30, 0).
        const Vector2 origin = p.Apply({bone.x, bone.y});
        w.worldX = origin.x;
        w.worldY = origin.y;
    }
    return pose;
}

AttachmentShape SkeletonPose::Shape(const SkeletonAttachment& attachment, const BonePose& bone) {
    AttachmentShape shape;
    const Sprite* sprite = attachment.sprite.get();
    const Vector4 uv = sprite ? SpriteGeometry::OuterUV(*sprite) : Vector4(0, 0, 1, 1);
    // Maps 0..1 of the sprite into its part of the texture: if that spans 0.25 to 0.5 across, t.x
    // = 0.5 becomes 0.375.
    auto textureAt = [&uv](Vector2 t) { return Vector2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y); };
    if (attachment.isMesh()) {
        // Mesh vertices are already bone-space points, so the attachment's own position, rotation,
        // scale and size are not applied.
        for (std::size_t i = 0; i < attachment.vertices.size(); ++i) {
            shape.positions.push_back(bone.Apply(attachment.vertices[i]));
            shape.uvs.push_back(textureAt(attachment.uvs[i]));
        }
        shape.triangles = attachment.triangles;
        return shape;
    }
    // Width and height fall back separately. With neither a size nor a sprite the rectangle
    // shrinks to zero.
    const float width = attachment.width > 0.0f ? attachment.width : sprite ? sprite->rect.width : 0.0f;
    const float height = attachment.height > 0.0f ? attachment.height : sprite ? sprite->rect.height : 0.0f;
    const float r = attachment.rotation * Mathf::Deg2Rad;
    const float cos = std::cos(r), sin = std::sin(r);
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2 corner : corners) {
        // Subtracting 0.5 centres the rectangle: width 100 at scaleX 2 runs from -100 to 100.
        // Scaling comes before turning, and the offset last, so the rectangle turns about its own
        // centre.
        const float x = (corner.x - 0.5f) * width * attachment.scaleX;
        const float y = (corner.y - 0.5f) * height * attachment.scaleY;
        shape.positions.push_back(bone.Apply({cos * x - sin * y + attachment.x, sin * x + cos * y + attachment.y}));
        shape.uvs.push_back(textureAt(corner));
    }
    // Both triangles share the diagonal from corner 0 to corner 2, so this depends on the order of
    // `corners`.
    shape.triangles = {0, 1, 2, 2, 3, 0};
    return shape;
}

}  // namespace engine
