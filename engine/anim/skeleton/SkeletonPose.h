#pragma once

#include <vector>

#include "engine/anim/skeleton/SkeletonAnimationState.h"
#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// A bone's place in the skeleton's space: a point (x, y) of the bone lands on (a x + b y + worldX,
// c x + d y + worldY).
struct BonePose {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float worldX = 0.0f, worldY = 0.0f;

    Vector2 Apply(Vector2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
};

struct SlotPose {
    Color color = Color::white();
    const SkeletonAttachment* attachment = nullptr;  // into the data; null when the slot shows nothing
};

// The attachment of a slot as drawn: corners in the skeleton's space, texture coordinates, triangles.
struct AttachmentShape {
    std::vector<Vector2> positions;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
};

// A skeleton posed: its setup pose with what the animation state plays laid over it, track after track (a
// later track's keys win over an earlier one's for the same bone or slot).
class SkeletonPose {
public:
    // Null `state`: the setup pose.
    static SkeletonPose Of(const SkeletonDataAsset& data, const SkeletonAnimationState* state);

    std::vector<BonePose> bones;  // in the data's order
    std::vector<SlotPose> slots;  // in drawing order

    // Where `attachment` lies when it hangs on `bone`.
    static AttachmentShape Shape(const SkeletonAttachment& attachment, const BonePose& bone);
};

}  // namespace engine
