#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine::test {

// Where the demo canvas put its parts, in screen pixels (y up).
struct DemoCanvasLayout {
    Rect panel;
    Color panelColor;
    float panelBorder = 0;  // pixels: the sliced corner's size on screen
    Rect title;
    Rect button;
    Color buttonColor;
    Rect scrollView;
    Color shownPageColor;
    Rect hiddenPageRight;  // where the next page would be without the mask
    Color backgroundColor;
};

// A canvas with a rounded panel holding a title, a button and a paged
// scroll view turned to its second page; laid out for the current screen.
// Kept apart from the render test so no file needs both picture types.
DemoCanvasLayout BuildDemoCanvas();

}  // namespace engine::test
