#pragma once

namespace engine {

class MeshInputs;

// A component that tells layout groups and size fitters how big its object wants to be. Sizes below 0 mean
// "no opinion"; among the elements of one object the highest layoutPriority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, horizontal before vertical, before the sizes are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rect sizes and positions: horizontally first, then vertically.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Adds every own field the placing reads: the canvas update skips a layout whose inputs and rects are
    // as its last run left them, so a field left out would not show.
    virtual void AppendLayoutInputs(MeshInputs& inputs) const = 0;
};

// Places its children.
class ILayoutGroup : public ILayoutController {};
// Sizes its own rect.
class ILayoutSelfController : public ILayoutController {};

// A child that layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
