/*
 * Forwards each static call to the screen state held by the current engine, so a change made by a
 * setter is seen by the next read.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
ScreenState& S() {
    return Engine::Current().screen();
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}
Rect Screen::safeArea() {
    return S().safeArea;
}

void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
    // This replaces any earlier safe area, so SetSafeArea has to come after SetSize.
    S().safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}
void Screen::SetSafeArea(Rect area) {
    S().safeArea = area;
}

}  // namespace engine
