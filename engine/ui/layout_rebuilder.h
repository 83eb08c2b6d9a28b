// LayoutRebuilder: one layout pass over a UI tree — element sizes bottom-up, then controllers top-down, per axis.
#pragma once

namespace Engine {

class RectTransform;

// For the width and then the height: every ILayoutElement of the active tree calculates its input, children
// before parents; then every ILayoutController sets sizes and positions, parents before children, the self
// controllers (fitters) of an object before its layout groups. Last, every Transform of the tree is placed
// from its rectangle. While a pass runs, rectangle changes neither mark the layout dirty nor place
// Transforms one by one.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    static void Rebuild(RectTransform& root);
    [[nodiscard]] static bool IsRunning();
};

}  // namespace Engine
