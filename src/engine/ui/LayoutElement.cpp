/*
 * Works out the minimum, preferred and flexible size of one object along one axis. Content
 * supplies the starting values, and an enabled LayoutElement then replaces them one by one.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = rect.gameObject()->GetComponent<LayoutElement>();
    return e != nullptr && e->enabled() && e->ignoreLayout;
}

LayoutSizes GetLayoutSizes(const RectTransform& rect, int axis) {
    LayoutSizes s;
    const GameObject* o = rect.gameObject();
    if (const LayoutGroup* group = o->GetComponent<LayoutGroup>();
        group != nullptr && group->enabled()) {
        // An enabled group reports what its CalculateLayout last stored, so children must be
        // calculated before their parents.
        s = group->sizes(axis);
    } else {
        // Several graphics count as the largest one; they set no minimum.
        for (const Graphic* g : o->GetComponents<Graphic>()) {
            if (g->enabled()) {
                const Vector2 p = g->preferredSize();
                s.preferred = std::max(s.preferred, axis == 0 ? p.x : p.y);
            }
        }
    }
    if (const LayoutElement* e = o->GetComponent<LayoutElement>(); e != nullptr && e->enabled()) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero is a real override; only negative values leave the content's size.
        if (min >= 0.0f) {
            s.min = min;
        }
        if (preferred >= 0.0f) {
            s.preferred = preferred;
        }
        if (flexible >= 0.0f) {
            s.flexible = flexible;
        }
    }
    // A minimum of 80 with a preferred size of 50 gives a preferred size of 80.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace engine
