/*
 * Finds the root canvases, keeps their layout current and flattens their trees into one list of
 * graphics in drawing order. UpdateAllCanvases changes rectangles and tints; the collecting
 * functions only read them, so an update has to come first for results to be current. Drawing
 * walks the list from front to back and the raycast from back to front, which makes the graphic
 * drawn last the first to be touched. Alpha, raycast blocking and clipping are worked out on the
 * way down and stored with each entry.
 */
#include "engine/ui/CanvasUpdate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScratchList.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Depth of a transform below its root.
int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent() != nullptr; t = t->parent()) {
        ++depth;
    }
    return depth;
}

int IndexIn(const std::vector<Transform*>& list, const Transform* t) {
    // A transform that is not in the list gets the list's size, and so sorts after the others.
    return static_cast<int>(std::find(list.begin(), list.end(), t) - list.begin());
}

int RootIndex(SceneManager& scenes, const GameObject& root) {
    const auto* data = scenes.Data(root.scene().handle());
    if (data == nullptr) {
        return 0;
    }
    return static_cast<int>(std::find(data->roots.begin(), data->roots.end(), &root) -
                            data->roots.begin());
}

// Whether `a` comes before `b` in a depth-first walk of their scene's tree.
bool TreeBefore(SceneManager& scenes, const Transform* a, const Transform* b) {
    const int depthA = Depth(a);
    const int depthB = Depth(b);
    // Lifts the deeper of the two to the other's level; with depths 3 and 1, a climbs two steps
    // and b none.
    for (int d = depthA; d > depthB; --d) {
        a = a->parent();
    }
    for (int d = depthB; d > depthA; --d) {
        b = b->parent();
    }
    if (a == b) {
        // One holds the other: the holder comes first.
        return depthA < depthB;
    }
    // Both are now at equal depth, so they climb together until they are siblings or both roots,
    // whose parents are both null.
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    if (const Transform* parent = a->parent()) {
        return IndexIn(parent->children(), a) < IndexIn(parent->children(), b);
    }
    // Roots have no parent list to compare in, so their place among the scene's roots decides.
    return RootIndex(scenes, *a->gameObject()) < RootIndex(scenes, *b->gameObject());
}

// Root canvases draw by sorting order; equal orders keep the order in which
// a walk of the active scene, then of the kept objects' scene, meets them.
struct CanvasOrder {
    SceneManager& scenes;
    int activeHandle;
    bool operator()(const Canvas* a, const Canvas* b) const {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        const int sa = a->gameObject()->scene().handle();
        const int sb = b->gameObject()->scene().handle();
        if (sa != sb) {
            // Only canvases of the active and the kept scene are compared, so if the scenes
            // differ, one of the two is the active one and goes first.
            return sa == activeHandle;
        }
        // A strict order must not put an object before itself.
        if (a->gameObject() == b->gameObject()) {
            return false;
        }
        return TreeBefore(scenes, a->transform(), b->transform());
    }
};

template <class T, class Call>
void ForEachOn(const GameObject& object, Call&& call) {
    for (const auto& c : object.components()) {
        if (T* found = ComponentAs<T>(c.get())) {
            call(*found);
        }
    }
}

// Every T on the object and below it, in tree order, active objects only.
template <class T, class Call>
void ForEachInActiveTree(const GameObject& object, Call&& call) {
    ForEachOn<T>(object, call);
    for (Transform* child : object.transform()->children()) {
        // An inactive child hides its whole subtree, so the walk does not enter it and need not
        // look further up.
        if (child->gameObject()->activeSelf()) {
            ForEachInActiveTree<T>(*child->gameObject(), call);
        }
    }
}

// Walks the tree depth first, a parent's graphics before those of its children, so children draw
// on top. Alpha, blocking and clip are passed by value: what a group or mask changes here reaches
// its own subtree but not its siblings.
void Collect(Transform& t, float alpha, bool blocks, bool clip, Rect clipRect,
             std::vector<CanvasEntry>& out) {
    GameObject& o = *t.gameObject();
    if (!o.activeSelf()) {
        return;
    }
    ForEachOn<const CanvasGroup>(o, [&](const CanvasGroup& group) {
        if (group.enabled()) {
            // A group that ignores its parents replaces the inherited values instead of combining
            // with them: under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it
            // ignores parents.
            alpha = group.ignoreParentGroups ? group.alpha : alpha * group.alpha;
            blocks =
                group.ignoreParentGroups ? group.blocksRaycasts : blocks && group.blocksRaycasts;
        }
    });
    if (const RectMask2D* mask = o.GetComponent<RectMask2D>(); mask != nullptr && mask->enabled()) {
        const Rect r = mask->screenRect();
        if (!clip) {
            clipRect = r;
        } else {
            const float x0 = std::max(clipRect.xMin(), r.xMin());
            const float y0 = std::max(clipRect.yMin(), r.yMin());
            const float x1 = std::min(clipRect.xMax(), r.xMax());
            const float y1 = std::min(clipRect.yMax(), r.yMax());
            // Nested masks leave their overlap. Masks spanning x 0 to 100 and 150 to 200 would
            // give a width of -50, which is held at 0, an empty clip.
            clipRect = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        clip = true;
    }
    // The mask above is applied first, so it also clips graphics on its own object.
    ForEachOn<Graphic>(o, [&](Graphic& g) {
        if (g.isActiveAndEnabled()) {
            out.push_back(CanvasEntry{&g, alpha, blocks, clip, clipRect});
        }
    });
    for (Transform* child : t.children()) {
        Collect(*child, alpha, blocks, clip, clipRect, out);
    }
}

}  // namespace

void CollectRootCanvases(std::vector<Canvas*>& out) {
    // Cleared before the engine check, so without an engine the caller gets an empty list, not old
    // entries.
    out.clear();
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        return;
    }
    SceneManager& scenes = engine->scenes();
    const int active = scenes.GetActiveScene().handle();
    const int kept = scenes.dontDestroyOnLoadScene().handle();
    const CanvasOrder before{scenes, active};
    engine->world().ForEachLiveOfType<Canvas>([&](Canvas& canvas) {
        const int scene = canvas.gameObject()->scene().handle();
        // Canvases in other loaded scenes are left out, as are nested ones, which the walk from
        // their root reaches.
        if ((scene != active && scene != kept) || !canvas.isRootCanvas()) {
            return;
        }
        // An object's first live root canvas stands for the object.
        for (const Canvas* other : out) {
            // Without this, an object with two canvases would have its tree collected, and so
            // drawn, twice.
            if (other->gameObject() == canvas.gameObject()) {
                return;
            }
        }
        // Few canvases: an insertion sort, stable and without a buffer.
        auto at = out.end();
        // Moves back past each canvas that must draw later: with sorting orders 0, 2 and 5 in the
        // list, a 1 passes 5 and 2 and lands after 0.
        while (at != out.begin() && before(&canvas, *(at - 1))) {
            --at;
        }
        out.insert(at, &canvas);
    });
}

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> out;
    CollectRootCanvases(out);
    return out;
}

void UpdateAllCanvases() {
    ScratchList<Canvas*> roots;
    CollectRootCanvases(*roots);
    for (Canvas* canvas : *roots) {
        // The order matters: the layout below is rebuilt from the root's rectangle, so that is
        // fitted to the screen first.
        canvas->FitToScreen();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
        // Tints are set again at each update, so a change to a button or a group above it shows
        // without any notification.
        ForEachInActiveTree<Button>(*canvas->gameObject(),
                                    [](Button& button) { button.ApplyTint(); });
    }
}

void CollectCanvasGraphics(std::vector<CanvasEntry>& out) {
    out.clear();
    ScratchList<Canvas*> roots;
    CollectRootCanvases(*roots);
    for (Canvas* canvas : *roots) {
        // Each root starts fully opaque, open to raycasts and unclipped; nothing carries over from
        // the canvas before.
        Collect(*canvas->transform(), 1.0f, true, false, Rect(), out);
    }
}

std::vector<CanvasEntry> CollectCanvasGraphics() {
    std::vector<CanvasEntry> out;
    CollectCanvasGraphics(out);
    return out;
}

GameObject* RaycastTopmost(Vector2 screenPoint) {
    ScratchList<CanvasEntry> entries;
    CollectCanvasGraphics(*entries);
    // Backwards, because the last entry is drawn on top.
    for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
        // A graphic that fails a test is passed over, so the touch can still reach one beneath it.
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) {
            continue;
        }
        // The clip edges count as inside. This test comes before the graphic's own, so a part
        // hidden by a mask cannot be touched.
        if (it->clip &&
            !(screenPoint.x >= it->clipRect.xMin() && screenPoint.x <= it->clipRect.xMax() &&
              screenPoint.y >= it->clipRect.yMin() && screenPoint.y <= it->clipRect.yMax())) {
            continue;
        }
        if (it->graphic->Raycast(screenPoint)) {
            return it->graphic->gameObject();
        }
    }
    return nullptr;
}

void BuildCanvasOverlay(std::vector<OverlayQuad>& out) {
    ScratchList<CanvasEntry> entries;
    CollectCanvasGraphics(*entries);
    for (const CanvasEntry& e : *entries) {
        // Group alpha and clip go along in the context, as the graphic is handed nothing else
        // about the groups and masks above it.
        UIDrawContext context{&out, e.groupAlpha, e.clip, e.clipRect};
        e.graphic->Populate(context);
    }
}

}  // namespace engine
