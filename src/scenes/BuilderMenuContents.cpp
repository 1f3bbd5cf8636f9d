/*
 * Fills the track builder's menu with its message box, undo button, piece buttons and scenery
 * tools, and draws their faces and icons in code. AddBuilderControls is the entry point and hangs
 * each group on a container anchored to an edge or corner of the menu. Pictures come from
 * DrawnSprite, which asks a coverage function how solid each pixel is. Piece and tool buttons go
 * through AddTypedButton, whose click passes the button's type string to BuildTrackButton, while
 * undo has a handler of its own. The profile icons are made once and shared through
 * StraightButtonIcons.
 */
#include "scenes/BuilderMenuContents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builder/BuildTrackButton.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "level/UndoButton.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color WHITE{1, 1, 1, 1};
// Button faces carry their colour in the picture: the rules tint a whole
// button white (enabled) or grey (disabled).
constexpr Color PIECE_FACE{0.13f, 0.45f, 0.7f, 1.0f};
constexpr Color TOOL_FACE{0.2f, 0.55f, 0.3f, 1.0f};
constexpr Color UNDO_FACE{0.75f, 0.3f, 0.2f, 1.0f};
constexpr Vector2 PIECE_SIZE{190, 150};
constexpr Vector2 TOOL_SIZE{290, 140};
constexpr int ICON_SIDE = 64;

// A picture drawn from a coverage function over the unit square (x right,
// y up), in one colour.
engine::SpritePtr DrawnSprite(const std::string& name, int side, Color colour, float border,
                              const std::function<float(float, float)>& coverage) {
    // The clamp comes before the cast because converting an out-of-range float to a byte is
    // undefined. The cast truncates, so 0.5 becomes 127.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    };
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(side * side * 4));
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            // Samples are taken at pixel centres: with a side of 64, column 0 reads x = 0.0078.
            // Row 0 is the top of the picture, so y is flipped and starts near 0.992.
            const float x = (static_cast<float>(col) + 0.5f) / static_cast<float>(side);
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(side);
            // Coverage scales only the alpha. Clear pixels keep the full colour, so smoothed edges
            // do not pick up a dark fringe.
            rgba.insert(rgba.end(), {byte(colour.r), byte(colour.g), byte(colour.b),
                                     byte(colour.a * coverage(x, y))});
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = engine::Texture::Create(side, side, std::move(rgba));
    sprite->rect = engine::Rect(0, 0, static_cast<float>(side), static_cast<float>(side));
    // The border is in pixels and marks the corners that a sliced image keeps unstretched; icons
    // pass 0.
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = border;
    return sprite;
}

// Draws a rounded square that can be sliced to any button size. The corner radius is 0.3 * 64 =
// 19.2 pixels, which fits inside the 24 pixel border, so the curves are not stretched.
engine::SpritePtr FaceSprite(const std::string& name, Color colour) {
    constexpr int SIDE = 64;
    constexpr float RADIUS = 0.3f;
    return DrawnSprite(name, SIDE, colour, 24.0f, [](float x, float y) {
        // How far the point lies beyond the inner square of half-width 0.2; zero inside it.
        // Together with dy this gives the distance to the nearest corner centre.
        const float dx = std::max(std::fabs(x - 0.5f) - (0.5f - RADIUS), 0.0f);
        const float dy = std::max(std::fabs(y - 0.5f) - (0.5f - RADIUS), 0.0f);
        const float outside = std::hypot(dx, dy) - RADIUS;
        // Turns the distance into pixels and fades across one of them: 0.5 right on the edge, 1
        // from half a pixel inside, 0 from half a pixel outside.
        return std::clamp(0.5f - outside * SIDE, 0.0f, 1.0f);
    });
}

// A track's side view climbing `levels` (negative: falling) across the icon.
engine::SpritePtr ProfileIcon(const std::string& name, int levels) {
    constexpr float THICKNESS = 0.07f;
    // Four levels give a rise of 0.6, so the line runs from 0.2 to 0.8 and still fits in the icon
    // with its thickness.
    const float rise = 0.15f * static_cast<float>(levels);
    return DrawnSprite(name, ICON_SIDE, WHITE, 0.0f, [rise](float x, float y) {
        // A flat run, a ramp in the middle half, a flat run.
        const float t = std::clamp((x - 0.25f) / 0.5f, 0.0f, 1.0f);
        // The cubic eases in and out, so the ramp meets the flat runs without a kink. It is
        // centred: t = 0.5 gives a height of 0.5 for every rise.
        const float along = 0.5f - rise / 2.0f + rise * (3.0f - 2.0f * t) * t * t;
        const bool inside = x > 0.08f && x < 0.92f;
        // THICKNESS is measured to each side of the centre line, so the flat track is 0.14 of the
        // icon high, about 9 pixels.
        const float distance = std::fabs(y - along) - THICKNESS;
        return inside ? std::clamp(0.5f - distance * ICON_SIDE, 0.0f, 1.0f) : 0.0f;
    });
}

// A solid arrow pointing up or down, in the piece buttons' colour.
engine::SpritePtr HeightArrow(bool up) {
    return DrawnSprite(
        up ? "HeightUp" : "HeightDown", ICON_SIDE, PIECE_FACE, 0.0f, [up](float x, float y) {
            // Mirroring the height lets one shape serve both directions.
            const float v = up ? y : 1.0f - y;
            // Head: a triangle over the upper half; shaft below.
            const bool head = v > 0.45f && v < 0.95f && std::fabs(x - 0.5f) < (0.95f - v) * 0.9f;
            // The shaft reaches 0.46 while the head starts at 0.45; the overlap leaves no gap
            // between them.
            const bool shaft = v >= 0.08f && v <= 0.46f && std::fabs(x - 0.5f) < 0.14f;
            return head || shaft ? 1.0f : 0.0f;
        });
}

engine::Image* AddFace(GameObject* object, const engine::SpritePtr& face) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = face;
    // Slicing needs a sprite with borders, so a null face falls back to the simple type.
    image->type = face ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    image->color = WHITE;
    return image;
}

// A button of the builder's HUD of the given type, with a caption.
GameObject* AddTypedButton(const std::string& name, engine::Transform* parent, Vector2 at,
                           Vector2 size, const std::string& caption, const std::string& type,
                           const engine::SpritePtr& face) {
    GameObject* object = AddUIRect(name, parent, at, size);
    AddFace(object, face);
    auto* button = object->AddComponent<engine::Button>();
    engine::Handle<BuildTrackButton> handler = object->AddComponent<BuildTrackButton>();
    // The type is captured as a copy, because the reference parameter may be gone by the time of
    // the click.
    button->onClick.AddListener([handler, type] {
        if (handler) {
            handler->BuildTrackButtonPress(type);
        }
    });
    // Callers that place their own label or arrow pass an empty caption and get no text object.
    // Otherwise the text sits low, at -33 for a height of 150, which leaves room for an icon above
    // it.
    if (!caption.empty()) {
        AddLabel("Text", object->transform(), {0, -size.y * 0.22f}, {size.x, size.y * 0.5f},
                 caption, 34, WHITE);
    }
    return object;
}

// The three columns are 215 apart and the side buttons 190 wide, which leaves 25 between
// neighbours. Left, right and flat share a single face sprite, so a change to that sprite shows on
// all three.
void AddPieceButtons(engine::Transform* lowerRight) {
    GameObject* panel = AddUIRect("BuildTrackButtonsContainer", lowerRight, {0, 0}, {640, 470});
    const engine::SpritePtr face = FaceSprite("PieceButtonFace", PIECE_FACE);
    GameObject* left = AddTypedButton("LeftTurnButton", panel->transform(), {-215, -160},
                                      PIECE_SIZE, "LEFT", "TurnLeft", face);
    AddPicture("Icon", left->transform(), {0, 20}, {70, 70}, "ArrowLeft", WHITE);
    GameObject* right = AddTypedButton("RightTurnButton", panel->transform(), {215, -160},
                                       PIECE_SIZE, "RIGHT", "TurnRight", face);
    AddPicture("Icon", right->transform(), {0, 20}, {70, 70}, "ArrowRight", WHITE);

    GameObject* straight =
        AddUIRect("StraightButtonsContainer", panel->transform(), {0, 0}, {200, 470});
    GameObject* flat = AddTypedButton("FlatButton", straight->transform(), {0, -160}, PIECE_SIZE,
                                      "FLAT", "Straight", face);
    GameObject* icon = AddUIRect("Icon", flat->transform(), {0, 20}, {80, 80});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->sprite = StraightButtonIcons()[0];
    // The icon lies over the button and must not catch the press meant for it.
    iconImage->raycastTarget = false;
    // The height buttons' own pictures stay clear; their arrows carry the
    // colour and the tint.
    struct Height {
        const char* name;
        const char* type;
        bool up;
        float y;
    };
    for (const Height h : {Height{"UpButton", "TrackUp", true, 160.0f},
                           Height{"DownButton", "TrackDown", false, 10.0f}}) {
        GameObject* button = AddTypedButton(h.name, straight->transform(), {0, h.y}, {150, 130}, "",
                                            h.type, nullptr);
        // This button has no face sprite, so alpha 0 keeps the white tint set by AddFace from
        // showing behind the arrow.
        button->GetComponent<engine::Image>()->color = Color(0, 0, 0, 0);
        GameObject* arrow = AddUIRect("Arrow", button->transform(), {0, 0}, {120, 110});
        auto* arrowImage = arrow->AddComponent<engine::Image>();
        arrowImage->sprite = HeightArrow(h.up);
        arrowImage->raycastTarget = false;
    }
}

GameObject* AddToolButton(const std::string& name, engine::Transform* parent, Vector2 at,
                          const std::string& caption, const std::string& type,
                          const engine::SpritePtr& face) {
    GameObject* tool = AddTypedButton(name, parent, at, TOOL_SIZE, "", type, face);
    // The label is moved 20 to the left to make room for the checkmark in the upper right, which
    // starts hidden.
    AddLabel("Text", tool->transform(), {-20, 0}, {220, 100}, caption, 40, WHITE);
    AddPicture("UsingCheckmark", tool->transform(), {110, 40}, {60, 60}, "Check", GOLD)
        ->SetActive(false);
    return tool;
}

void AddNatureButtons(engine::Transform* lowerRight) {
    GameObject* panel = AddUIRect("PlaceNatureButtonsContainer", lowerRight, {0, 0}, {640, 470});
    const engine::SpritePtr face = FaceSprite("ToolButtonFace", TOOL_FACE);
    AddToolButton("TunnelsButtonContainer", panel->transform(), {-160, 0}, "TUNNEL", "Tunnels",
                  face);
    AddToolButton("TreesButtonContainer", panel->transform(), {160, 0}, "TREE 1", "Trees", face);
    // The second row has a container of its own, so rocks and delete can be moved or hidden
    // together without touching the row above.
    GameObject* rocksAndDelete =
        AddUIRect("RocksAndDeleteContainer", panel->transform(), {0, -160}, {640, 150});
    AddToolButton("RocksButtonContainer", rocksAndDelete->transform(), {-160, 0}, "ROCK 1", "Rocks",
                  face);
    AddToolButton("DeleteButtonContainer", rocksAndDelete->transform(), {160, 0}, "DELETE",
                  "DeleteNature", face);
    // This panel has the same parent, position and size as the piece buttons' panel, so it starts
    // hidden to keep the two from lying over each other.
    panel->SetActive(false);
}

void AddMessagePanel(engine::Transform* menu) {
    GameObject* upper = AddUIRect("UpperCenterContainer", menu, {0, -245}, {980, 170});
    // Anchored to the middle of the top edge, so the -245 above is measured downwards from there.
    AnchorAt(upper, {0.5f, 1.0f});
    GameObject* panel =
        AddUIRect("BuilderMessageContainer", upper->transform(), {0, 0}, {980, 170});
    auto* image = panel->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Get("RoundedPanel");
    image->type = engine::Image::Type::Sliced;
    image->color = PANEL_COLOR;
    panel->AddComponent<engine::Button>();
    // The text starts empty and is found under the name "Text"; rich text lets a message carry its
    // own markup.
    engine::Text* label = AddLabel("Text", panel->transform(), {0, 0}, {920, 150}, "", 38, WHITE);
    label->supportRichText = true;
}

void AddUndo(engine::Transform* menu) {
    GameObject* lowerLeft = AddUIRect("LowerLeftButtonContainer", menu, {30, 65}, {300, 150});
    AnchorAt(lowerLeft, {0.0f, 0.0f});
    GameObject* undoObject = AddUIRect("UndoButton", lowerLeft->transform(), {0, 0}, {300, 150});
    AddFace(undoObject, FaceSprite("UndoButtonFace", UNDO_FACE));
    auto* button = undoObject->AddComponent<engine::Button>();
    engine::Handle<UndoButton> undo = undoObject->AddComponent<UndoButton>();
    // As with the typed buttons, the handle is tested at click time, so a press after UndoButton
    // has gone is ignored.
    button->onClick.AddListener([undo] {
        if (undo) {
            undo->UndoButtonPressed();
        }
    });
    AddLabel("Text", undoObject->transform(), {0, 0}, {300, 150}, "UNDO", 52, WHITE);
}

}  // namespace

// Index 0 is flat; after it each level n has its climb at 2n - 1 and its drop at 2n, so level 3
// uses 5 and 6 and level 4 ends the array at 8. The static is built on the first call, and later
// calls return the same sprites, so the reference stays valid after the caller returns.
const std::array<engine::SpritePtr, 9>& StraightButtonIcons() {
    static const std::array<engine::SpritePtr, 9> icons = [] {
        std::array<engine::SpritePtr, 9> made;
        made[0] = ProfileIcon("TrackFlat", 0);
        for (int levels = 1; levels <= 4; ++levels) {
            const std::string n = std::to_string(levels);
            made[static_cast<std::size_t>(2 * levels - 1)] =
                ProfileIcon("Track" + n + "mUp", levels);
            made[static_cast<std::size_t>(2 * levels)] = ProfileIcon("Track" + n + "mDn", -levels);
        }
        return made;
    }();
    return icons;
}

void AddBuilderControls(GameObject* builderMenu) {
    engine::Transform* menu = builderMenu->transform();
    AddMessagePanel(menu);
    AddUndo(menu);
    // The offset mirrors the undo container's: 30 in from the side and 65 up from the bottom, here
    // from the right-hand corner.
    GameObject* lowerRight = AddUIRect("LowerRightContainer", menu, {-30, 65}, {640, 470});
    AnchorAt(lowerRight, {1.0f, 0.0f});
    AddPieceButtons(lowerRight->transform());
    AddNatureButtons(lowerRight->transform());
}

}  // namespace loopvard::scenes
