#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// The live root canvases of the loaded scenes, lowest sorting order first
// (equal orders keep scene order, the later one on top).
std::vector<Canvas*> RootCanvases();
// The same into `out` (cleared first), for passes that reuse their list.
void CollectRootCanvases(std::vector<Canvas*>& out);

// Fits root canvases to the screen, runs every layout group and size fitter,
// and puts each button's state tint on its graphic.
void UpdateAllCanvases();

// A graphic as the canvas draws it: in draw order, with its groups and masks.
struct CanvasEntry {
    Graphic* graphic = nullptr;
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
    bool clip = false;
    Rect clipRect;
};
// Every live graphic of the live root canvases, bottom-most first.
std::vector<CanvasEntry> CollectCanvasGraphics();
void CollectCanvasGraphics(std::vector<CanvasEntry>& out);

// The top-most raycast target under a screen point, or null.
GameObject* RaycastTopmost(Vector2 screenPoint);

// The quads of every canvas, in draw order.
void BuildCanvasOverlay(std::vector<OverlayQuad>& out);

}  // namespace engine
