#include "engine/ui/CanvasUpdate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void FindCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf()) {
        return;
    }
    for (Canvas* c : object.GetComponents<Canvas>()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            out.push_back(c);
            return;
        }
    }
    for (Transform* child : object.transform()->children()) {
        FindCanvases(*child->gameObject(), out);
    }
}

void AppendScene(const Scene& scene, std::vector<Canvas*>& out) {
    if (!scene.IsValid()) {
        return;
    }
    for (GameObject* root : scene.GetRootGameObjects()) {
        FindCanvases(*root, out);
    }
}

void Collect(Transform& t, float alpha, bool blocks, bool clip, Rect clipRect,
             std::vector<CanvasEntry>& out) {
    GameObject& o = *t.gameObject();
    if (!o.activeSelf()) {
        return;
    }
    for (const CanvasGroup* group : o.GetComponents<CanvasGroup>()) {
        if (group->enabled()) {
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
            blocks =
                group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
        }
    }
    if (const RectMask2D* mask = o.GetComponent<RectMask2D>(); mask != nullptr && mask->enabled()) {
        const Rect r = mask->screenRect();
        if (!clip) {
            clipRect = r;
        } else {
            const float x0 = std::max(clipRect.xMin(), r.xMin());
            const float y0 = std::max(clipRect.yMin(), r.yMin());
            const float x1 = std::min(clipRect.xMax(), r.xMax());
            const float y1 = std::min(clipRect.yMax(), r.yMax());
            clipRect = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        clip = true;
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) {
            out.push_back(CanvasEntry{g, alpha, blocks, clip, clipRect});
        }
    }
    for (Transform* child : t.children()) {
        Collect(*child, alpha, blocks, clip, clipRect, out);
    }
}

}  // namespace

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> out;
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        return out;
    }
    AppendScene(engine->scenes().GetActiveScene(), out);
    const Scene kept = engine->scenes().dontDestroyOnLoadScene();
    if (kept != engine->scenes().GetActiveScene()) {
        AppendScene(kept, out);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void UpdateAllCanvases() {
    for (Canvas* canvas : RootCanvases()) {
        canvas->FitToScreen();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
        for (Button* button : canvas->GetComponentsInChildren<Button>()) {
            button->ApplyTint();
        }
    }
}

std::vector<CanvasEntry> CollectCanvasGraphics() {
    std::vector<CanvasEntry> out;
    for (Canvas* canvas : RootCanvases()) {
        Collect(*canvas->transform(), 1.0f, true, false, Rect(), out);
    }
    return out;
}

GameObject* RaycastTopmost(Vector2 screenPoint) {
    const auto entries = CollectCanvasGraphics();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) {
            continue;
        }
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
    for (const CanvasEntry& e : CollectCanvasGraphics()) {
        UIDrawContext context{&out, e.groupAlpha, e.clip, e.clipRect};
        e.graphic->Populate(context);
    }
}

}  // namespace engine
