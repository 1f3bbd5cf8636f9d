#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A look for text beyond its colour: plain, or with a drop shadow.
struct FontMaterial {
    std::string name;
    bool dropShadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset{2.0f, -2.0f};  // canvas units
};
using FontMaterialPtr = std::shared_ptr<const FontMaterial>;

// A text label: the string laid out in the rectangle with the font, size,
// alignment and wrapping given, rich-text tags applied when supportRichText.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    // DejaVu Sans when unset.
    FontPtr font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    FontMaterialPtr fontMaterial;

    float preferredWidth() const { return Layout().preferredWidth; }
    float preferredHeight() const { return Layout().preferredHeight; }
    Vector2 preferredSize() const override;
    void Populate(const UIDrawContext& context) const override;

    // The current layout (redone when anything it depends on changed).
    const TextLayoutResult& Layout() const;

private:
    Font& UsedFont() const;

    struct Key {
        std::string text;
        const Font* font = nullptr;
        std::uint64_t generation = 0;
        int fontSize = 0;
        int alignment = 0;
        bool wrap = false;
        bool truncate = false;
        bool rich = false;
        float lineSpacing = 0;
        float scale = 0;
        Rect rect;
        Color color;
        bool operator==(const Key&) const = default;
    };
    mutable Key key_;
    mutable bool laidOut_ = false;
    mutable TextLayoutResult layout_;
};

}  // namespace engine
