/*
 * Finds a named object by a recursive walk over active children, and switches panels through a
 * canvas group combined with the object's own active flag.
 */
#include "game/frame/utilities/OndraExtentionMethod.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "game/frame/utilities/TotalExtend.h"

namespace {

engine::Transform* FindActive(engine::Transform& node, std::string_view childName) {
    if (node.gameObject()->name == childName) return &node;
    for (int i = 0; i < node.childCount(); ++i) {
        engine::Transform* child = node.GetChild(i);
        // An inactive child is skipped with its whole subtree, before its name is compared. The
        // starting node isn't tested, so an inactive root can still be searched.
        if (!child->gameObject()->activeSelf()) continue;
        if (engine::Transform* found = FindActive(*child, childName)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Transform* OndraExtentionMethod::FindChildTransform(const engine::GameObject& obj, std::string_view childName) {
    if (engine::Transform* found = FindActive(*obj.transform(), childName)) return found;
    engine::Log::Warning(obj.name + "里找不到名为" + std::string(childName) + "的子对象");
    return nullptr;
}

void OndraExtentionMethod::PanelAppearance(engine::GameObject& t, bool on_off, bool active) {
    TotalExtend::SetEnable(*GetOrAddComponent<engine::CanvasGroup>(t), on_off);
    t.SetActive(on_off || active);
}
