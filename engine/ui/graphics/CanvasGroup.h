#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/ICanvasRaycastFilter.h"

namespace engine {

class GameObject;
class Transform;

// Alpha and interaction for a whole subtree. Nested groups multiply their alphas and combine their flags, up
// to a group that ignores its parents.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Hits pass through a group that does not block raycasts.
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts; }

    // What the enabled groups on `transform` and its parents make of alpha and interactable.
    static float GroupAlpha(const Transform* transform);
    static bool AllowsInteraction(const Transform* transform);
};

}  // namespace engine
