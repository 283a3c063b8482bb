#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

/// Pointer presses and releases gathered between frames, delivered at the frame's first step.
/// Backends resolve a screen position to a UI element; scripted runs name the element.
class InputQueue {
  public:
    /// A press on the active object of that name (ignored if none carries it then).
    void PressOn(std::string objectName) { queued.push_back({true, std::move(objectName)}); }
    /// Releases the current press; the release goes to the element the press began on.
    void Release() { queued.push_back({false, {}}); }
    /// Press and release in the same frame.
    void ClickOn(std::string objectName) {
        PressOn(std::move(objectName));
        Release();
    }
    /// Ends a press without a release (focus lost): nothing is delivered, nothing stays held.
    void CancelPress() { pressed = nullptr; }
    /// The platform-event step: delivers everything queued, in order.
    void Dispatch();
    bool HasPressHeld() const { return static_cast<bool>(pressed); }

  private:
    struct Event {
        bool press;
        std::string target;
    };
    std::vector<Event> queued;
    Handle<GameObject> pressed;
};

}  // namespace engine
