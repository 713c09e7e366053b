#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

// Sizes its own rect to its layout size on the axes asked (a label as tall as its text, a list as long as its
// rows), keeping the anchors.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void AppendLayoutInputs(MeshInputs& inputs) const override;

private:
    void Fit(int axis);
};

}  // namespace engine
