/*
 * Paints a fixed set of square pictures in code, with no image files. Each picture is a recipe
 * holding a shape function that tells, for a point of the unit square, whether it lies inside (a
 * negative result) and how grey it is. Small distance helpers are joined by minimum and maximum to
 * build the shapes. A lookup by name goes to a cache first; on a miss the recipe is sampled into a
 * pixel buffer, which becomes a texture wrapped in a sprite. The cache then keeps that sprite, so
 * a picture is painted on first request and shared afterwards.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/math/Vector2.h"

namespace engine {

namespace {

// Signed distances in the unit square (y up); negative inside.
float Circle(Vector2 p, Vector2 c, float r) {
    return (p - c).magnitude() - r;
}

// The half size includes the rounding: the box is shrunk by the radius, measured, then grown back.
// With half 0.5 and radius 0.3 around the centre, the middle of the left edge gives d = (0.3,
// -0.2) and a distance of 0, while the corner (0, 0) gives d = (0.3, 0.3) and about 0.12, outside.
float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    const Vector2 d(std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius);
    const Vector2 outside(std::max(d.x, 0.0f), std::max(d.y, 0.0f));
    return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// The distance to the nearest point of the stroke's centre line, less half its width, so both ends
// come out round. The lower bound on the squared length avoids a division by zero when a equals b;
// the stroke is then a disc.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 ab = b - a;
    const float t =
        std::clamp(Vector2::Dot(p - a, ab) / std::max(1e-6f, ab.sqrMagnitude()), 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude() - halfWidth;
}

// Inside test of a simple polygon (even-odd); -1 inside, 1 outside.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested too. An empty
    // list never enters the loop.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        // An edge counts only when its ends lie on different sides of the point's height. This
        // skips horizontal edges, which would divide by zero below, and counts a vertex shared by
        // two edges consistently.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    // Only the sign has a meaning here, not the size. That is enough for joining and cutting, and
    // for the sampling, which tests for below zero.
    return inside ? -1.0f : 1.0f;
}

// Negative where either shape is.
float Union(float a, float b) {
    return std::min(a, b);
}
float Cut(float a, float b) {
    return std::max(a, -b);
}

// Outer and inner corners alternate, starting straight up and going anticlockwise. Five points
// make ten vertices, 36 degrees apart.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a =
            3.14159265f * 0.5f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return v;
}

// A shape: distance (inside < 0) and the grey of the point (for inner detail).
using Shape = std::function<float(Vector2, float&)>;

// The size is the picture's side in pixels, and the border, also in pixels, applies to all four
// sides. The name is what a lookup compares against.
struct Recipe {
    const char* name;
    int size;
    float border;
    Shape shape;
};

// Adapts a shape that has no inner detail: every point is reported as full white, and colour comes
// later from whatever shows the sprite.
Shape Plain(std::function<float(Vector2)> f) {
    return [f](Vector2 p, float& grey) {
        grey = 1.0f;
        return f(p);
    };
}

// Built once, on the first call, and kept, so the returned reference stays valid. Coordinates run
// from 0 to 1 with y up, whatever the pixel size. Names should be unique, since a lookup takes the
// first match.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"Square", 8, 0, Plain([](Vector2) { return -1.0f; })},
        {"RoundedPanel", 64, 24, Plain([](Vector2 p) {
             // The corner radius is 0.3 of 64 pixels, about 19, which fits in the 24 pixel border.
             // Slicing therefore leaves the whole curve unstretched; a larger radius needs a
             // larger border.
             return Box(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f);
         })},
        {"Circle", 64, 0, Plain([](Vector2 p) {
             return Circle(p, {0.5f, 0.5f}, 0.48f);
         })},
        {"Ring", 64, 0, Plain([](Vector2 p) {
             return Cut(Circle(p, {0.5f, 0.5f}, 0.48f), Circle(p, {0.5f, 0.5f}, 0.36f));
         })},
        {"Star", 128, 0, Plain([](Vector2 p) {
             // The vertices are computed once, as this runs for each sample. The centre sits a
             // little low because the top tip reaches a full 0.49 up, to 0.96, while the two lower
             // tips reach only about 0.40 down.
             static const auto points = StarPoints({0.5f, 0.47f}, 0.49f, 0.2f, 5);
             return Polygon(p, points);
         })},
        {"Coin", 64, 0,
         [](Vector2 p, float& grey) {
             // A darker band between radii 0.3 and 0.36 suggests a rim. It changes only the grey;
             // the coin stays opaque there.
             grey = Circle(p, {0.5f, 0.5f}, 0.36f) < 0 && Circle(p, {0.5f, 0.5f}, 0.3f) > 0 ? 0.75f
                                                                                            : 1.0f;
             return Circle(p, {0.5f, 0.5f}, 0.48f);
         }},
        {"Lock", 64, 0, Plain([](Vector2 p) {
             const float body = Box(p, {0.5f, 0.33f}, {0.34f, 0.28f}, 0.06f);
             // The box ends at y = 0.62, the ring's centre, so only the upper half of the ring is
             // left as an arch.
             const float shackle =
                 Cut(Cut(Circle(p, {0.5f, 0.62f}, 0.26f), Circle(p, {0.5f, 0.62f}, 0.15f)),
                     Box(p, {0.5f, 0.3f}, {0.5f, 0.32f}, 0));
             const float hole =
                 Union(Circle(p, {0.5f, 0.38f}, 0.07f), Box(p, {0.5f, 0.26f}, {0.03f, 0.09f}, 0));
             // The keyhole is cut last, from the joined shape, since a later union could fill it
             // again.
             return Cut(Union(body, shackle), hole);
         })},
        {"Ticket", 64, 0, Plain([](Vector2 p) {
             const float card = Box(p, {0.5f, 0.5f}, {0.48f, 0.3f}, 0.05f);
             // The circles are centred on the card's left and right edges, at 0.02 and 0.98, so
             // each bites out a half-round notch.
             return Cut(Cut(card, Circle(p, {0.02f, 0.5f}, 0.1f)), Circle(p, {0.98f, 0.5f}, 0.1f));
         })},
        {"ArrowRight", 64, 0, Plain([](Vector2 p) {
             // The shaft runs past the base of the head, from 0.5 to 0.6, which hides its round
             // end and leaves no seam. The other three arrows are this one mirrored or turned, so
             // a change of proportions belongs in all four.
             return Union(Segment(p, {0.12f, 0.5f}, {0.6f, 0.5f}, 0.09f),
                          Polygon(p, {{0.5f, 0.12f}, {0.92f, 0.5f}, {0.5f, 0.88f}}));
         })},
        {"ArrowLeft", 64, 0, Plain([](Vector2 p) {
             return Union(Segment(p, {0.4f, 0.5f}, {0.88f, 0.5f}, 0.09f),
                          Polygon(p, {{0.5f, 0.12f}, {0.08f, 0.5f}, {0.5f, 0.88f}}));
         })},
        {"ArrowUp", 64, 0, Plain([](Vector2 p) {
             return Union(Segment(p, {0.5f, 0.12f}, {0.5f, 0.6f}, 0.09f),
                          Polygon(p, {{0.12f, 0.5f}, {0.5f, 0.92f}, {0.88f, 0.5f}}));
         })},
        {"ArrowDown", 64, 0, Plain([](Vector2 p) {
             return Union(Segment(p, {0.5f, 0.4f}, {0.5f, 0.88f}, 0.09f),
                          Polygon(p, {{0.12f, 0.5f}, {0.5f, 0.08f}, {0.88f, 0.5f}}));
         })},
        {"Play", 64, 0, Plain([](Vector2 p) {
             return Polygon(p, {{0.25f, 0.12f}, {0.88f, 0.5f}, {0.25f, 0.88f}});
         })},
        {"Check", 64, 0, Plain([](Vector2 p) {
             // Both strokes share the point (0.4, 0.24), where their round ends fill the elbow.
             return Union(Segment(p, {0.14f, 0.52f}, {0.4f, 0.24f}, 0.08f),
                          Segment(p, {0.4f, 0.24f}, {0.88f, 0.8f}, 0.08f));
         })},
        {"Cross", 64, 0, Plain([](Vector2 p) {
             return Union(Segment(p, {0.18f, 0.18f}, {0.82f, 0.82f}, 0.08f),
                          Segment(p, {0.18f, 0.82f}, {0.82f, 0.18f}, 0.08f));
         })},
        {"Gear", 64, 0, Plain([](Vector2 p) {
             float d = Circle(p, {0.5f, 0.5f}, 0.34f);
             for (int i = 0; i < 8; ++i) {
                 const float a = 3.14159265f * static_cast<float>(i) / 4.0f;
                 const Vector2 dir(std::cos(a), std::sin(a));
                 // Each tooth starts at radius 0.3, inside the 0.34 disc, so it joins without a
                 // gap. It ends at 0.44 plus the 0.06 round end, which is 0.5, just at the
                 // picture's edge.
                 d = Union(d, Segment(p, Vector2(0.5f, 0.5f) + dir * 0.3f,
                                      Vector2(0.5f, 0.5f) + dir * 0.44f, 0.06f));
             }
             return Cut(d, Circle(p, {0.5f, 0.5f}, 0.14f));
         })},
        {"Hint", 64, 0, Plain([](Vector2 p) {
             const float bulb =
                 Union(Circle(p, {0.5f, 0.6f}, 0.3f), Box(p, {0.5f, 0.3f}, {0.13f, 0.1f}, 0.02f));
             // The foot ends at y = 0.17 and the neck starts at 0.20, which leaves a thin gap of
             // about two pixels between them.
             return Union(bulb, Box(p, {0.5f, 0.12f}, {0.1f, 0.05f}, 0.03f));
         })},
        {"Video", 64, 0, Plain([](Vector2 p) {
             const float body = Box(p, {0.5f, 0.5f}, {0.45f, 0.32f}, 0.08f);
             return Cut(body, Polygon(p, {{0.4f, 0.32f}, {0.68f, 0.5f}, {0.4f, 0.68f}}));
         })},
        {"Home", 64, 0, Plain([](Vector2 p) {
             const float house = Union(Polygon(p, {{0.08f, 0.52f}, {0.5f, 0.92f}, {0.92f, 0.52f}}),
                                       Box(p, {0.5f, 0.32f}, {0.3f, 0.24f}, 0));
             // The door reaches down to 0.07, just below the walls' lower edge at 0.08, so no
             // sliver of wall remains under it.
             return Cut(house, Box(p, {0.5f, 0.2f}, {0.08f, 0.13f}, 0));
         })},
        {"Eye", 64, 0, Plain([](Vector2 p) {
             // Scaling each axis by its half width turns the ellipse into a unit circle. The
             // result has the right sign but is not a true distance.
             const Vector2 q((p.x - 0.5f) / 0.46f, (p.y - 0.5f) / 0.28f);
             const float outline = q.magnitude() - 1.0f;
             return Union(Cut(outline, Circle(p, {0.5f, 0.5f}, 0.2f)),
                          Circle(p, {0.5f, 0.5f}, 0.11f));
         })},
        {"Undo", 64, 0, Plain([](Vector2 p) {
             // The box removes the ring's lower left part, up to x = 0.6 and y = 0.5. The
             // arrowhead then sits on the cut end at the left, pointing down.
             const float arc =
                 Cut(Cut(Circle(p, {0.55f, 0.45f}, 0.36f), Circle(p, {0.55f, 0.45f}, 0.24f)),
                     Box(p, {0.3f, 0.25f}, {0.3f, 0.25f}, 0));
             return Union(arc, Polygon(p, {{0.04f, 0.5f}, {0.32f, 0.5f}, {0.18f, 0.26f}}));
         })},
        {"Music", 64, 0, Plain([](Vector2 p) {
             return Union(Union(Circle(p, {0.32f, 0.24f}, 0.14f),
                                Segment(p, {0.44f, 0.24f}, {0.44f, 0.86f}, 0.04f)),
                          Segment(p, {0.44f, 0.86f}, {0.72f, 0.7f}, 0.05f));
         })},
        {"Sound", 64, 0, Plain([](Vector2 p) {
             const float speaker = Polygon(p, {{0.1f, 0.36f},
                                               {0.3f, 0.36f},
                                               {0.55f, 0.14f},
                                               {0.55f, 0.86f},
                                               {0.3f, 0.64f},
                                               {0.1f, 0.64f}});
             // Removing everything left of x = 0.6 leaves just the right-hand arc of the ring.
             const float wave =
                 Cut(Cut(Circle(p, {0.55f, 0.5f}, 0.36f), Circle(p, {0.55f, 0.5f}, 0.28f)),
                     Box(p, {0.3f, 0.5f}, {0.3f, 0.5f}, 0));
             return Union(speaker, wave);
         })},
        {"Vibrate", 64, 0, Plain([](Vector2 p) {
             const float phone = Cut(Box(p, {0.5f, 0.5f}, {0.2f, 0.38f}, 0.05f),
                                     Box(p, {0.5f, 0.52f}, {0.13f, 0.28f}, 0));
             return Union(Union(phone, Segment(p, {0.12f, 0.35f}, {0.12f, 0.65f}, 0.03f)),
                          Segment(p, {0.88f, 0.35f}, {0.88f, 0.65f}, 0.03f));
         })},
        {"Cart", 64, 0, Plain([](Vector2 p) {
             const float basket =
                 Polygon(p, {{0.2f, 0.75f}, {0.92f, 0.75f}, {0.8f, 0.35f}, {0.3f, 0.35f}});
             return Union(
                 Union(basket, Segment(p, {0.06f, 0.86f}, {0.22f, 0.8f}, 0.04f)),
                 Union(Circle(p, {0.36f, 0.18f}, 0.08f), Circle(p, {0.74f, 0.18f}, 0.08f)));
         })},
        {"Trophy", 64, 0, Plain([](Vector2 p) {
             // The box starts at y = 0.86 and slices the top off the disc, giving the cup a flat
             // rim.
             const float cup =
                 Cut(Circle(p, {0.5f, 0.68f}, 0.3f), Box(p, {0.5f, 0.98f}, {0.5f, 0.12f}, 0));
             return Union(Union(cup, Box(p, {0.5f, 0.28f}, {0.05f, 0.12f}, 0)),
                          Box(p, {0.5f, 0.12f}, {0.22f, 0.05f}, 0.02f));
         })},
        {"Hand", 64, 0, Plain([](Vector2 p) {
             return Union(Segment(p, {0.45f, 0.5f}, {0.45f, 0.9f}, 0.08f),
                          Box(p, {0.55f, 0.3f}, {0.26f, 0.24f}, 0.1f));
         })},
        {"Burst", 128, 0,
         [](Vector2 p, float& grey) {
             const Vector2 d = p - Vector2(0.5f, 0.5f);
             const float a = std::atan2(d.y, d.x);
             const float r = d.magnitude();
             grey = 1.0f;
             // The cosine peaks twelve times in a turn, so rays stand 30 degrees apart, the first
             // along positive x. The threshold 0.3 makes each ray about 12 degrees wide; raising
             // it makes them thinner.
             const float ray = std::cos(a * 12.0f);
             return r < 0.49f && ray > 0.3f ? -1.0f : 1.0f;
         }},
    };
    return recipes;
}

// Samples the recipe on a 4 by 4 grid in each pixel. The share of samples inside becomes alpha,
// which smooths the edges, and their mean grey becomes the colour.
SpritePtr Draw(const Recipe& r) {
    const int n = r.size;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4, 0);
    constexpr int kSamples = 4;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float coverage = 0.0f;
            float grey = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Rows are stored top first; shapes are drawn with y up.
                    const Vector2 p(
                        (static_cast<float>(x) + (sx + 0.5f) / kSamples) / static_cast<float>(n),
                        1.0f - (static_cast<float>(y) + (sy + 0.5f) / kSamples) /
                                   static_cast<float>(n));
                    float g = 1.0f;
                    if (r.shape(p, g) < 0.0f) {
                        coverage += 1.0f;
                        // Only samples inside the shape add their grey, so the background has no
                        // say in the colour.
                        grey += g;
                    }
                }
            }
            const std::size_t i = (static_cast<std::size_t>(y) * n + x) * 4;
            // Dividing by the covered samples, not by all 16, keeps edge pixels as bright as the
            // interior; the fading is left to alpha. Empty pixels are white at zero alpha, so
            // blending with neighbours would bring in no dark fringe.
            const float shade = coverage > 0.0f ? grey / coverage : 1.0f;
            const auto level = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
            rgba[i] = rgba[i + 1] = rgba[i + 2] = level;
            // With 8 of 16 samples inside this is 127.5, rounded to 128.
            rgba[i + 3] =
                static_cast<std::uint8_t>(std::lround(coverage / (kSamples * kSamples) * 255.0f));
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = r.name;
    sprite->texture = Texture::Create(n, n, std::move(rgba));
    sprite->rect = Rect(0, 0, static_cast<float>(n), static_cast<float>(n));
    sprite->borderLeft = sprite->borderBottom = sprite->borderRight = sprite->borderTop = r.border;
    return sprite;
}

}  // namespace

// Repeated calls with one name return the same sprite, which the map keeps alive. Unknown names
// are not stored, so each such call searches the recipes again.
SpritePtr SpriteLibrary::Get(const std::string& name) {
    static std::map<std::string, SpritePtr> drawn;
    if (auto it = drawn.find(name); it != drawn.end()) {
        return it->second;
    }
    for (const Recipe& r : Recipes()) {
        if (name == r.name) {
            // The right side is evaluated first, so a drawing that throws leaves no null entry
            // behind for later calls.
            return drawn[name] = Draw(r);
        }
    }
    return nullptr;
}

// Lists the names in recipe order without drawing anything.
std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const Recipe& r : Recipes()) {
        names.emplace_back(r.name);
    }
    return names;
}

}  // namespace engine
