#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

// Sizes given by hand for layout groups (x the width, y the height); -1 leaves a size to the other elements
// of the object.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignore = false;
    Vector2 minSize{-1.0f, -1.0f};
    Vector2 preferredSize{-1.0f, -1.0f};
    Vector2 flexibleSize{-1.0f, -1.0f};
    int priority = 1;

    bool ignoreLayout() const override { return ignore; }
    float minWidth() const override { return minSize.x; }
    float minHeight() const override { return minSize.y; }
    float preferredWidth() const override { return preferredSize.x; }
    float preferredHeight() const override { return preferredSize.y; }
    float flexibleWidth() const override { return flexibleSize.x; }
    float flexibleHeight() const override { return flexibleSize.y; }
    int layoutPriority() const override { return priority; }
};

}  // namespace engine
