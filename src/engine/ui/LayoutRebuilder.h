#pragma once

namespace engine {

class RectTransform;

struct LayoutRebuilder {
    // Runs the layout groups and size fitters of the subtree now: sizes
    // bottom-up, then placement top-down, the horizontal axis first.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
