/*
 * Turns a label's string into textured quads. Measuring and drawing both go through one cached
 * layout, which is redone only when its key of inputs differs. Drawing must lay out first and
 * flush the font's atlas next, because layout requests the glyphs that the quads then show.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Font& Text::UsedFont() const {
    return font ? *font : *Font::Default();
}

const TextLayoutResult& Text::Layout() const {
    Font& f = UsedFont();
    const RectTransform* rt = rectTransform();
    const Canvas* c = canvas();
    // Everything the layout depends on belongs in this key; an input left out would let a stale
    // layout be returned. The font's generation is included because laid glyphs hold atlas
    // coordinates.
    Key key{text,
            &f,
            f.generation(),
            fontSize,
            static_cast<int>(alignment),
            horizontalOverflow == HorizontalWrapMode::Wrap,
            verticalOverflow == VerticalWrapMode::Truncate,
            supportRichText,
            lineSpacing,
            c != nullptr ? c->scaleFactor() : 1.0f,
            rt != nullptr ? rt->rect() : Rect(),
            color};
    if (laidOut_ && key == key_) {
        return layout_;
    }
    const float size = static_cast<float>(fontSize);
    std::vector<TextRun> runs = supportRichText ? ParseRichText(text, color, size)
                                                : std::vector<TextRun>{TextRun{text, color, size}};
    TextSettings settings{key.rect, alignment, key.wrap, key.truncate, lineSpacing, key.scale};
    layout_ = LayoutText(f, runs, settings);
    // Laying out may have restarted the atlas; the key then names the new one.
    key.generation = f.generation();
    key_ = key;
    laidOut_ = true;
    return layout_;
}

Vector2 Text::preferredSize() const {
    const TextLayoutResult& l = Layout();
    return {l.preferredWidth, l.preferredHeight};
}

void Text::Populate(const UIDrawContext& context) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || text.empty()) {
        return;
    }
    const TextLayoutResult& l = Layout();
    Font& f = UsedFont();
    f.FlushAtlas();
    const Texture* atlas = f.atlas().get();
    const Color base = DrawColor(context);
    // Tagged glyphs keep their own hue, so the label's colour lends them only its alpha. With an
    // opaque tint, a group alpha of 0.5 and a label alpha of 0.5 leave a quarter.
    const Color tintOnly(tint().r, tint().g, tint().b, tint().a * context.groupAlpha * color.a);
    auto glyphColor = [&](const LaidGlyph& g) {
        if (!g.tagged) {
            return base;
        }
        return Color(g.color.r * tintOnly.r, g.color.g * tintOnly.g, g.color.b * tintOnly.b,
                     g.color.a * tintOnly.a);
    };
    if (fontMaterial && fontMaterial->dropShadow) {
        // All shadows are added before any glyph, so a shadow does not land on the letter beside
        // it.
        for (const LaidGlyph& g : l.glyphs) {
            Color s = fontMaterial->shadowColor;
            // The shadow fades with its glyph.
            s.a *= glyphColor(g).a;
            const Rect r(g.rect.x + fontMaterial->shadowOffset.x,
                         g.rect.y + fontMaterial->shadowOffset.y, g.rect.width, g.rect.height);
            context.AddQuad(*rt, r, {g.u0, g.v0, g.u1, g.v1}, s, atlas);
        }
    }
    for (const LaidGlyph& g : l.glyphs) {
        context.AddQuad(*rt, g.rect, {g.u0, g.v0, g.u1, g.v1}, glyphColor(g), atlas);
    }
}

}  // namespace engine
