#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a rect and what it controls below it: every layout element's sizes are gathered children
// first (widths, then the controllers set widths; heights, then they set heights), self-sizing controllers
// before the groups on the same object.
class LayoutRebuilder {
public:
    // At once, for code that needs the sizes in the same frame; the canvas update lays out every frame anyway.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Every layout root in the subtree: rects with a controller whose parent is no layout group. A root is
    // passed over when everything its layout reads and writes is as it was before its last run, which then
    // changed nothing: running it again would change nothing either.
    static void RebuildLayoutsUnder(RectTransform& root);

private:
    static void RebuildRoots(RectTransform& rect, bool parentIsGroup);
};

}  // namespace engine
