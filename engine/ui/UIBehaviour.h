#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Base of the UI components: reaches its rect and hears when that rect changes size or place.
class UIBehaviour : public Component {
public:
    // Null while the object still has a plain Transform.
    RectTransform* rectTransform() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    // The object's rect changed (its own values, its parent's size, or a canvas resize), called at once.
    virtual void OnRectTransformDimensionsChange() {}
};

}  // namespace engine
