#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace lockstep {

/// A plain labelled button of the minimal front-end scenes: a press released again (the
/// release comes to the element the press began on) calls its action.
class SceneButton : public engine::Component, public engine::PointerHandler {
  public:
    /// Builds a button below `parent`: a rounded panel of `size` canvas pixels whose centre
    /// sits `position` away from the point `anchor` of the parent's rectangle, with `label`
    /// centred on it.
    static SceneButton& Create(engine::GameObject& parent, const std::string& name,
                               const std::string& label, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size);

    /// Called at each click.
    std::function<void()> onClick;

    void OnPointerDown() override { isPressed = true; }
    void OnPointerUp() override;

  private:
    bool isPressed = false;
};

}  // namespace lockstep
