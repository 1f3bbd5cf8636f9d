#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// A root canvas in constant pixel size: canvas units are screen pixels.
inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* o = GameObject::Create<RectTransform>(name);
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->FitToScreen();
    return canvas;
}

// A child rectangle centred at `center` (parent units from the parent's centre).
inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 center,
                               Vector2 size) {
    GameObject* o = GameObject::Create<RectTransform>(name, parent);
    auto* rt = AsRect(o->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    return MakeRect(name, parent, center, size)->gameObject()->AddComponent<Image>();
}

}  // namespace engine::test
