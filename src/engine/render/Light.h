#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Scene lighting. A directional light shines along its object's +z from
// infinitely far; an ambient light lights every surface evenly. The first
// live directional light is used; ambient lights add up. A scene with no
// ambient light gets a soft grey one (0.4) so unlit sides stay visible.
class Light : public Component {
public:
    enum class Type { Directional, Ambient };

    Light() = default;
    explicit Light(Type type, Color color = Color::white(), float intensity = 1.0f)
        : type_(type), color_(color), intensity_(intensity) {}

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

private:
    Type type_ = Type::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
};

}  // namespace engine
