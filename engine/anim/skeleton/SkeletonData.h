#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// A bone's pose relative to its parent (the skeleton's origin for a root): position, rotation in degrees
// (counter-clockwise, y up) and scale. Units are the skeleton graphic's (canvas units).
struct SkeletonBone {
    std::string name;
    std::string parent;  // empty for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// A picture on a bone. A region is a `width` x `height` rectangle of its sprite (the sprite's pixel size when 0)
// centred at (x, y) in the bone's space, turned by `rotation` and scaled; a mesh (when `vertices` is set) is
// the sprite mapped onto triangles whose corners are bone-space points, each with a uv in 0..1 of the sprite.
// Without a sprite it is drawn in its slot's colour alone.
struct SkeletonAttachment {
    std::string name;
    Ref<Sprite> sprite;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::vector<Vector2> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    bool isMesh() const { return !vertices.empty(); }
};

// A place in the drawing order that shows one of its attachments (or none) on a bone, tinted by `color`.
struct SkeletonSlot {
    std::string name;
    std::string bone;
    Color color = Color::white();
    std::string attachment;  // shown in the setup pose; empty for none
    std::vector<SkeletonAttachment> attachments;

    const SkeletonAttachment* FindAttachment(std::string_view attachmentName) const;
};

// Keys of a timeline, in time order; between two keys the value runs linearly.
struct SkeletonFloatKey {
    float time = 0.0f;
    float value = 0.0f;
};
struct SkeletonVectorKey {
    float time = 0.0f;
    Vector2 value;
};
struct SkeletonColorKey {
    float time = 0.0f;
    Color value = Color::white();
};
// Holds from its time to the next key; an empty name hides the slot's attachment.
struct SkeletonAttachmentKey {
    float time = 0.0f;
    std::string name;
};

// A bone's keys: degrees added to its setup rotation, an offset added to its setup position, factors of its
// setup scale.
struct SkeletonBoneTimeline {
    std::string bone;
    std::vector<SkeletonFloatKey> rotate;
    std::vector<SkeletonVectorKey> translate;
    std::vector<SkeletonVectorKey> scale;
};

// A slot's keys: its colour and the attachment it shows.
struct SkeletonSlotTimeline {
    std::string slot;
    std::vector<SkeletonColorKey> color;
    std::vector<SkeletonAttachmentKey> attachment;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
};

// A 2D skeleton: bones (each after its parent), slots in drawing order (the first at the bottom) and named
// animations. Content:
//   {"bones": [{"name": "root"}, {"name": "finger", "parent": "root", "y": 40, "rotation": -30}],
//    "slots": [{"name": "hand", "bone": "finger", "attachment": "hand",
//               "attachments": [{"name": "hand", "sprite": {"address": "Guide[finger]"}, "y": 20}]}],
//    "animations": [{"name": "animation", "duration": 1.2,
//                    "bones": [{"bone": "finger", "translate": [{"time": 0, "value": [0, 0]},
//                                                               {"time": 0.6, "value": [0, -24]}]}],
//                    "slots": [{"slot": "hand", "color": [{"time": 0, "value": [1, 1, 1, 1]}]}]}]}
class SkeletonDataAsset : public DataAsset {
public:
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
    std::vector<SkeletonAnimation> animations;

    const SkeletonAnimation* FindAnimation(std::string_view animationName) const;
    // -1 when there is none of that name.
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
};

// Registers the content fields; once an asset is read, every name in it must refer to a bone, slot or
// attachment of it (a parent to a bone before its child).
void RegisterSkeletonData();

}  // namespace engine
