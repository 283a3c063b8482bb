#pragma once

#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace lockstep {

/// The overlay canvas of the minimal front-end scenes and the layout pieces they share.
class MenuCanvas {
  public:
    MenuCanvas() = delete;

    /// Builds the scene's canvas over the whole screen with `heading` near its top.
    static engine::GameObject& Build(engine::Scene& scene, const std::string& heading);
    /// Gives `object` a rectangle stretched over its parent's.
    static engine::RectTransform& Stretch(engine::GameObject& object);
    /// Adds a line of centred text below `parent`, across its width, its centre at the
    /// fraction `height` of the parent's height.
    static engine::Text& AddText(engine::GameObject& parent, const std::string& name,
                                 const std::string& text, float height, float fontSize);
};

}  // namespace lockstep
