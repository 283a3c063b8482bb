#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

/// What an animation track writes on its target object.
enum class AnimatedProperty {
    LocalPosition,     // Transform, 3 lanes
    LocalScale,        // Transform (a UI element's scale too), 3 lanes
    LocalEulerAngles,  // Transform, degrees, 3 lanes
    AnchoredPosition,  // RectTransform, 2 lanes
    SizeDelta,         // RectTransform, 2 lanes
    GraphicColor,      // UI Graphic (Image, Text), 4 lanes
    GraphicAlpha,      // UI Graphic's alpha alone, 1 lane
    CanvasGroupAlpha,  // CanvasGroup, 1 lane
    SpriteColor,       // SpriteRenderer, 4 lanes
    SpriteAlpha,       // SpriteRenderer's alpha alone, 1 lane
    MeshColor,         // MeshRenderer's material colour, 4 lanes
    MeshAlpha,         // MeshRenderer's material alpha alone, 1 lane
    Active,            // the object's active flag, 1 lane, always stepped
};

/// Tags naming a property together with the type its keys take, so that a clip builder can
/// only key a property with values of the right shape.
namespace Property {

template <AnimatedProperty P, class V>
struct Tag {
    static constexpr AnimatedProperty ID = P;
    using Value = V;
};

using LocalPosition = Tag<AnimatedProperty::LocalPosition, glm::vec3>;
using LocalScale = Tag<AnimatedProperty::LocalScale, glm::vec3>;
using LocalEulerAngles = Tag<AnimatedProperty::LocalEulerAngles, glm::vec3>;
using AnchoredPosition = Tag<AnimatedProperty::AnchoredPosition, glm::vec2>;
using SizeDelta = Tag<AnimatedProperty::SizeDelta, glm::vec2>;
using GraphicColor = Tag<AnimatedProperty::GraphicColor, Color>;
using GraphicAlpha = Tag<AnimatedProperty::GraphicAlpha, float>;
using CanvasGroupAlpha = Tag<AnimatedProperty::CanvasGroupAlpha, float>;
using SpriteColor = Tag<AnimatedProperty::SpriteColor, Color>;
using SpriteAlpha = Tag<AnimatedProperty::SpriteAlpha, float>;
using MeshColor = Tag<AnimatedProperty::MeshColor, Color>;
using MeshAlpha = Tag<AnimatedProperty::MeshAlpha, float>;
using Active = Tag<AnimatedProperty::Active, bool>;

}  // namespace Property

}  // namespace engine
