/*
 * Registers the skeleton types as content fields and checks an asset's cross-references after
 * reading. Each of the asset's three lists is read at once, while its check is deferred, so the
 * order of the lists in the content does not matter. The checks use the same name lookups that
 * posing uses later, which lets SkeletonPose index bones and mesh corners by what was read. A
 * lookup that finds nothing gives -1 or null.
 */
#include "engine/anim/skeleton/SkeletonData.h"

#include "engine/assets/Fields.h"

namespace engine {
namespace {

// Scans from the front, so of two elements with the same name the first is found and the second
// can't be reached by name.
template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A region passes untested because SkeletonPose::Shape builds its corners and triangles itself.
// For a mesh, Shape reads uvs[i] for each vertex i, so the two lists must match in length.
void CheckMesh(const SkeletonAttachment& a, ReadContext& context) {
    if (!a.isMesh()) return;
    if (a.uvs.size() != a.vertices.size()) context.Fail("a mesh needs one uv for each of its vertices");
    // Seven indices leave 7 % 3 = 1 over and are reported; six make two triangles.
    if (a.triangles.size() % 3 != 0) context.Fail("a mesh's triangles are three vertex indices each");
    for (int i : a.triangles) {
        if (i < 0 || i >= static_cast<int>(a.vertices.size())) context.Fail("triangle index " + std::to_string(i) + " has no vertex");
    }
}

// Reads `member` of the asset with its own reader, and once the whole asset is read checks each element with
// `check`, the path pointing at the element.
template <class T, class Check>
FieldInfo Checked(const char* member, std::vector<T> SkeletonDataAsset::*list, Check check) {
    return {member, [list, check](void* object, const nlohmann::json& value, ReadContext& context) {
                auto& data = *static_cast<SkeletonDataAsset*>(object);
                FieldReader<std::vector<T>>::Read(data.*list, value, context);
                // The lambda keeps a reference to the asset, so the object must stay at its
                // address until the deferred checks have run. Checking here instead would fail a
                // slot whose bones are written further down in the content.
                context.Defer([&data, list, check](ReadContext& later) {
                    for (std::size_t i = 0; i < (data.*list).size(); ++i) {
                        ReadContext::Index index(later, i);
                        check(data, static_cast<int>(i), (data.*list)[i], later);
                    }
                });
            }};
}

// SkeletonPose::Of works out bones in one forward pass and needs the parent's result first. With
// root at 0 and finger at 1, finger's parent 0 is below 1 and passes; swapped, root is found at 1
// while finger is 0, which is reported. A bone naming itself is reported too.
void CheckBone(const SkeletonDataAsset& data, int i, const SkeletonBone& bone, ReadContext& context) {
    if (bone.parent.empty()) return;
    const int parent = data.FindBone(bone.parent);
    if (parent < 0 || parent >= i) context.Fail("parent \"" + bone.parent + "\" is no bone written before it");
}

void CheckSlot(const SkeletonDataAsset& data, int, const SkeletonSlot& slot, ReadContext& context) {
    if (data.FindBone(slot.bone) < 0) context.Fail("no bone \"" + slot.bone + "\"");
    // An empty name is valid and means the slot starts with nothing shown.
    if (!slot.attachment.empty() && !slot.FindAttachment(slot.attachment)) {
        context.Fail("no attachment \"" + slot.attachment + "\" in the slot");
    }
    for (std::size_t a = 0; a < slot.attachments.size(); ++a) {
        ReadContext::Member member(context, "attachments");
        ReadContext::Index index(context, a);
        CheckMesh(slot.attachments[a], context);
    }
}

void CheckAnimation(const SkeletonDataAsset& data, int, const SkeletonAnimation& animation, ReadContext& context) {
    for (std::size_t t = 0; t < animation.bones.size(); ++t) {
        ReadContext::Member member(context, "bones");
        ReadContext::Index index(context, t);
        if (data.FindBone(animation.bones[t].bone) < 0) context.Fail("no bone \"" + animation.bones[t].bone + "\"");
    }
    for (std::size_t t = 0; t < animation.slots.size(); ++t) {
        ReadContext::Member member(context, "slots");
        ReadContext::Index index(context, t);
        const SkeletonSlotTimeline& timeline = animation.slots[t];
        const int slot = data.FindSlot(timeline.slot);
        if (slot < 0) context.Fail("no slot \"" + timeline.slot + "\"");
        // A key can only name an attachment of its timeline's own slot; the same name in another
        // slot does not count. Empty names are skipped because they hide the attachment.
        for (const SkeletonAttachmentKey& key : timeline.attachment) {
            if (!key.name.empty() && !data.slots[static_cast<std::size_t>(slot)].FindAttachment(key.name)) {
                context.Fail("no attachment \"" + key.name + "\" in slot \"" + timeline.slot + "\"");
            }
        }
    }
}

}  // namespace

// The result points into `attachments`, so it is good only while that list is neither changed nor
// destroyed.
const SkeletonAttachment* SkeletonSlot::FindAttachment(std::string_view attachmentName) const {
    const int i = IndexByName(attachments, attachmentName);
    return i < 0 ? nullptr : &attachments[static_cast<std::size_t>(i)];
}

const SkeletonAnimation* SkeletonDataAsset::FindAnimation(std::string_view animationName) const {
    const int i = IndexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

int SkeletonDataAsset::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }

int SkeletonDataAsset::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }

void RegisterSkeletonData() {
    SR_TYPE(SkeletonBone, name, parent, x, y, rotation, scaleX, scaleY);
    SR_TYPE(SkeletonAttachment, name, sprite, x, y, rotation, scaleX, scaleY, width, height, vertices, uvs,
            triangles);
    SR_TYPE(SkeletonSlot, name, bone, color, attachment, attachments);
    SR_TYPE(SkeletonFloatKey, time, value);
    SR_TYPE(SkeletonVectorKey, time, value);
    SR_TYPE(SkeletonColorKey, time, value);
    SR_TYPE(SkeletonAttachmentKey, time, name);
    SR_TYPE(SkeletonBoneTimeline, bone, rotate, translate, scale);
    SR_TYPE(SkeletonSlotTimeline, slot, color, attachment);
    SR_TYPE(SkeletonAnimation, name, duration, bones, slots);
    // Only these three lists go through Checked; elements nested in them, such as meshes and keys,
    // are checked from their owner's check.
    SR_TYPE(SkeletonDataAsset)
        .Field(Checked("bones", &SkeletonDataAsset::bones, CheckBone))
        .Field(Checked("slots", &SkeletonDataAsset::slots, CheckSlot))
        .Field(Checked("animations", &SkeletonDataAsset::animations, CheckAnimation));
}

}  // namespace engine
