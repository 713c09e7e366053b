#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {
namespace {

// The object's enabled components that implement T. Layouts are rebuilt every frame over every canvas, so the
// component list is read in place, and only a match is copied.
template <class T>
std::vector<T*> Enabled(const RectTransform& rect) {
    std::vector<T*> found;
    for (Component* component : rect.gameObject()->components()) {
        if (T* item = ComponentCast<T>(component); item && component->isActiveAndEnabled()) found.push_back(item);
    }
    return found;
}

template <class T>
bool HasEnabled(const RectTransform& rect) {
    const std::vector<Component*>& components = rect.gameObject()->components();
    return std::any_of(components.begin(), components.end(), [](const Component* component) {
        return ComponentCast<T>(component) && component->isActiveAndEnabled();
    });
}

RectTransform* RectChild(const RectTransform& rect, int i) { return ComponentCast<RectTransform>(rect.GetChild(i)); }

template <class Action>
void Calculate(RectTransform& rect, Action action) {
    if (!rect.gameObject()->activeInHierarchy()) return;
    const std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(rect);
    if (elements.empty() && !HasEnabled<ILayoutGroup>(rect)) return;
    for (int i = 0; i < rect.childCount(); ++i) {
        if (RectTransform* child = RectChild(rect, i)) Calculate(*child, action);
    }
    for (ILayoutElement* e : elements) action(*e);
}

template <class Action>
void Control(RectTransform& rect, Action action) {
    if (!rect.gameObject()->activeInHierarchy()) return;
    // Self-sizing controllers first, each kind in component order.
    std::vector<ILayoutController*> controllers;
    std::size_t selfSizing = 0;
    for (Component* component : rect.gameObject()->components()) {
        ILayoutController* c = ComponentCast<ILayoutController>(component);
        if (!c || !component->isActiveAndEnabled()) continue;
        if (ComponentCast<ILayoutSelfController>(component)) {
            controllers.insert(controllers.begin() + static_cast<std::ptrdiff_t>(selfSizing++), c);
        } else {
            controllers.push_back(c);
        }
    }
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers) action(*c);
    for (int i = 0; i < rect.childCount(); ++i) {
        if (RectTransform* child = RectChild(rect, i)) Control(*child, action);
    }
}

void Rebuild(RectTransform& root) {
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void AppendElement(const ILayoutElement& e, MeshInputs& inputs) {
    inputs.Add(e.minWidth(), e.minHeight());
    inputs.Add(e.preferredWidth(), e.preferredHeight());
    inputs.Add(e.flexibleWidth(), e.flexibleHeight());
    inputs.Add(e.layoutPriority());
}

void AppendWatched(const LayoutWatch::Item& item, MeshInputs& inputs) {
    if (item.element) AppendElement(*item.element, inputs);
    if (item.controller) item.controller->AppendLayoutInputs(inputs);
    if (item.ignorer) inputs.Add(item.ignorer->ignoreLayout());
}

bool StampsHold(const LayoutWatch& watch) {
    return watch.rects == RectTransform::rectStamp() && watch.rectPoses == Transform::rectPoseStamp() &&
           watch.hierarchy == Transform::hierarchyStamp() && watch.states == Component::stateStamp();
}

// Everything a run from `rect` reads and writes: the objects and components it meets, their layout sizes, the
// controllers' fields and the rects. It reaches where Calculate and Control do, and the children of the objects
// they stop at, whose components decide that they stop. Below the root a rect follows from its parent's and
// its own values, so only the root's is added. The sizes, fields and flags go to the watch, in the order met.
void AppendLayoutInputs(const RectTransform& rect, const Rect& parentRect, MeshInputs& inputs, bool root,
                        LayoutWatch& watch) {
    inputs.Add(&rect);
    const bool active = rect.gameObject()->activeInHierarchy();
    inputs.Add(active);
    if (!active) return;
    inputs.Add(rect.anchorMin());
    inputs.Add(rect.anchorMax());
    inputs.Add(rect.pivot());
    inputs.Add(rect.sizeDelta());
    inputs.Add(rect.anchoredPosition());
    inputs.Add(rect.localScale().x, rect.localScale().y);
    const Rect own = rect.RectIn(parentRect);
    if (root) inputs.Add(own);
    bool laidOut = false;
    for (const Component* component : rect.gameObject()->components()) {
        const bool on = component->isActiveAndEnabled();
        // Components sit at even addresses: the low bit carries whether it is on.
        inputs.Add(reinterpret_cast<std::uintptr_t>(component) | (on ? 1u : 0u));
        if (!on) continue;
        const LayoutWatch::Item item{ComponentCast<ILayoutElement>(component),
                                     ComponentCast<ILayoutController>(component), ComponentCast<ILayoutIgnorer>(component)};
        if (!item.element && !item.controller && !item.ignorer) continue;
        AppendWatched(item, watch.values);
        watch.items.push_back(item);
        if (item.element || item.controller) laidOut = true;
    }
    inputs.Add(rect.childCount());
    if (!laidOut) return;
    for (int i = 0; i < rect.childCount(); ++i) {
        if (const RectTransform* child = RectChild(rect, i)) AppendLayoutInputs(*child, own, inputs, false, watch);
    }
}

}  // namespace

void LayoutRebuilder::FindRoots(RectTransform& rect, bool parentIsGroup, std::vector<RectTransform*>& roots) {
    if (!rect.gameObject()->activeInHierarchy()) return;
    // One look at the components tells both.
    bool controlled = false;
    bool isGroup = false;
    for (const Component* component : rect.gameObject()->components()) {
        if (!ComponentCast<ILayoutController>(component) || !component->isActiveAndEnabled()) continue;
        controlled = true;
        if (ComponentCast<ILayoutGroup>(component)) isGroup = true;
    }
    if (!parentIsGroup && controlled) roots.push_back(&rect);
    for (int i = 0; i < rect.childCount(); ++i) {
        if (RectTransform* child = RectChild(rect, i)) FindRoots(*child, isGroup, roots);
    }
}

void LayoutRebuilder::FindLayoutRoots(RectTransform& root, std::vector<RectTransform*>& roots) {
    FindRoots(root, false, roots);
}

void LayoutRebuilder::RebuildIfChanged(RectTransform& layoutRoot) {
    LayoutWatch& watch = layoutRoot.layoutWatch_;
    if (StampsHold(watch)) {
        MeshInputs values;
        for (const LayoutWatch::Item& item : watch.items) AppendWatched(item, values);
        if (values == watch.values) return;
    }
    // The full look, and what the next frames watch: both before the run, which may change what it read.
    MeshInputs current;
    watch.items.clear();
    watch.values.Clear();
    const auto* parent = ComponentCast<RectTransform>(layoutRoot.parent());
    AppendLayoutInputs(layoutRoot, parent ? parent->rect() : Rect(), current, true, watch);
    current.Add(watch.values);
    watch.rects = RectTransform::rectStamp();
    watch.rectPoses = Transform::rectPoseStamp();
    watch.hierarchy = Transform::hierarchyStamp();
    watch.states = Component::stateStamp();
    if (current == layoutRoot.layoutRunFrom_) return;
    layoutRoot.layoutRunFrom_ = current;
    Rebuild(layoutRoot);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) { Rebuild(layoutRoot); }

}  // namespace engine
