#pragma once

#include <vector>

namespace engine {

class RectTransform;

// Runs the layout of a rect and what it controls below it: every layout element's sizes are gathered children
// first (widths, then the controllers set widths; heights, then they set heights), self-sizing controllers
// before the groups on the same object.
class LayoutRebuilder {
public:
    // At once, for code that needs the sizes in the same frame; the canvas update lays out every frame anyway.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // The layout roots of the subtree, in hierarchy order: active rects with an enabled controller whose parent
    // is no layout group. They change only with the hierarchy and the components' states, so the canvas update
    // keeps them between frames.
    static void FindLayoutRoots(RectTransform& root, std::vector<RectTransform*>& roots);
    // Runs the layout of a root, unless everything it reads and writes is as it was before its last run, which
    // then changed nothing: running it again would change nothing either.
    static void RebuildIfChanged(RectTransform& layoutRoot);

private:
    static void FindRoots(RectTransform& rect, bool parentIsGroup, std::vector<RectTransform*>& roots);
};

}  // namespace engine
