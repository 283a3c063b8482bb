#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Text;
}

namespace lockstep {

/// A message over every screen, in a canvas of its own: a tap on it, or SECONDS passing,
/// takes the whole canvas away.
class NoticeBanner : public engine::Component, public engine::PointerHandler {
  public:
    /// Long enough to read a two-line message twice.
    static constexpr double SECONDS = 6.0;

    /// Setting: the label that says the message.
    engine::Handle<engine::Text> label;

    /// Puts `message` on the label.
    void Say(const std::string& message);
    /// The message on the label.
    std::string message() const;

    void OnPointerClick() override;

  protected:
    void Start() override;

  private:
    void Dismiss();
};

}  // namespace lockstep
