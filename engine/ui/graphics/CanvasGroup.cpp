#include "engine/ui/graphics/CanvasGroup.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Calls visit(group) for each enabled group from `transform` up, until one ignores its parents or visit
// says stop. The component lists are read in place: graphics ask for their alpha as they draw.
template <class Visit>
void WalkGroups(const Transform* transform, Visit visit) {
    for (const Transform* t = transform; t; t = t->parent()) {
        for (Component* component : t->gameObject()->components()) {
            const CanvasGroup* group = ComponentCast<CanvasGroup>(component);
            if (!group || !group->enabled()) continue;
            if (!visit(*group) || group->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const Transform* transform) {
    float alpha = 1.0f;
    WalkGroups(transform, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Transform* transform) {
    bool allowed = true;
    WalkGroups(transform, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
