/*
 * Rebuilds a UI subtree with two recursive walks per axis: the first lets groups work out their
 * sizes from the leaves up, the second fits and places from the root down. Both passes for the
 * width finish before those for the height begin, so a height calculation can read settled widths.
 * An object whose own active flag is off is skipped together with its subtree.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Runs(const Component* c) {
    return c != nullptr && c->enabled();
}

void CalculateBottomUp(Transform& t, int axis) {
    if (!t.gameObject()->activeSelf()) {
        return;
    }
    // Children go first, since an outer group's sizes build on what nested groups have just
    // stored.
    for (Transform* child : t.children()) {
        CalculateBottomUp(*child, axis);
    }
    if (auto* group = t.gameObject()->GetComponent<LayoutGroup>(); Runs(group)) {
        group->CalculateLayout(axis);
    }
}

void FitSize(RectTransform& rect, int axis) {
    const auto* fitter = rect.gameObject()->GetComponent<ContentSizeFitter>();
    if (!Runs(fitter)) {
        return;
    }
    const auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained) {
        return;
    }
    const LayoutSizes s = GetLayoutSizes(rect, axis);
    const float size = mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
    rect.SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void SetTopDown(Transform& t, int axis) {
    if (!t.gameObject()->activeSelf()) {
        return;
    }
    if (auto* rect = AsRect(&t)) {
        // The object's own size has to be settled before its group divides that space among the
        // children.
        FitSize(*rect, axis);
        if (auto* group = t.gameObject()->GetComponent<LayoutGroup>(); Runs(group)) {
            group->SetLayout(axis);
        }
    }
    for (Transform* child : t.children()) {
        SetTopDown(*child, axis);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr) {
        return;
    }
    root->RefreshLayout();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateBottomUp(*root, axis);
        SetTopDown(*root, axis);
    }
    root->RefreshLayout();
}

}  // namespace engine
