#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

// Statics over the current Engine's InputSystem; with none registered they
// read as no touches and no buttons.
struct Input {
    static int touchCount();
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
};

}  // namespace engine
