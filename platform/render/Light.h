// Light: a directional, point or spot light. Reads from the scene: Type, Color, Intensity, Range,
// SpotAngle, CullingMask (the layers it lights, which are also the only layers that cast its
// shadow) and Shadows (whether it casts shadows; one such light gets the shadow map). A directional
// light shines along its object's forward.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/TypeInfo.h"
#include "platform/render/LayerMask.h"

namespace platform {

enum class LightType { Directional, Point, Spot };
inline constexpr std::array<EnumEntry<LightType>, 3> EnumEntries(LightType) {
    return {
        {{LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Spot, "Spot"}}};
}

class Light : public Component {
public:
    static void Describe(TypeInfo<Light>& t) {
        t.Summary("A directional, point or spot light.");
        t.Field("Type", &Light::Type);
        t.Field("Color", &Light::LightColor);
        t.Field("Intensity", &Light::Intensity);
        t.Field("Range", &Light::Range);
        t.Field("SpotAngle", &Light::SpotAngle);
        t.Field("CullingMask", &Light::CullingMask);
        t.Field("Shadows", &Light::Shadows);
    }

    LightType Type = LightType::Directional;
    Color LightColor = Color::White();
    float Intensity = 1;   // [Limit: >= 0]
    float Range = 10;      // metres, point and spot
    float SpotAngle = 30;  // degrees, the full cone
    LayerMask CullingMask;
    bool Shadows = false;

    // Lights only the named layer (nothing for an unknown name).
    void SetCullingMask(std::string_view layerName);
    bool Lights(int layer) const { return CullingMask.Contains(layer); }
};

}  // namespace platform
