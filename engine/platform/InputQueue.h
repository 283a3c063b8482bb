#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/FileDrop.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

/// Pointer presses and releases gathered between frames, delivered at the frame's first step.
/// Backends give screen positions, resolved by UiRaycaster when delivered (so an overlay on
/// top takes or swallows the press); scripted runs may name the element instead.
class InputQueue {
  public:
    /// A press on the active object of that name (ignored if none carries it then).
    void PressOn(std::string objectName) {
        queued.push_back({Kind::Press, std::move(objectName), false, {}});
    }
    /// A press at a screen position (pixels, origin lower left): it goes to the element
    /// UiRaycaster::TopmostAt finds there when the press is delivered, if any.
    void PressAt(glm::vec2 screenPosition) {
        queued.push_back({Kind::Press, {}, true, screenPosition});
    }
    /// Releases the current press as if over the element it began on: up, then click.
    void Release() { queued.push_back({Kind::Release, {}, false, {}}); }
    /// Releases the current press at a screen position: the element the press began on gets
    /// the release wherever it is, and the click too when that element is still the one a
    /// press there would reach.
    void ReleaseAt(glm::vec2 screenPosition) {
        queued.push_back({Kind::Release, {}, true, screenPosition});
    }
    /// The held press's pointer moved to a screen position. Once it has gone DRAG_THRESHOLD
    /// from where it was pressed, the press becomes a drag of the nearest ScrollHandler on the
    /// pressed element or above it, if any: that handler gets this and every later move, and
    /// the release is no click. A press made by name never drags.
    void MoveTo(glm::vec2 screenPosition) {
        queued.push_back({Kind::Move, {}, true, screenPosition});
    }
    /// The wheel turned `notches` (positive away from the user) with the pointer at a screen
    /// position: the nearest ScrollHandler on or above the element a press there would reach
    /// scrolls.
    void Wheel(glm::vec2 screenPosition, float notches) {
        queued.push_back({Kind::Wheel, {}, true, screenPosition, notches});
    }
    /// Press, release and click of the named element in the same frame (a key standing in for
    /// a button); a press held meanwhile on another element stays held.
    void ClickOn(std::string objectName) {
        queued.push_back({Kind::Click, std::move(objectName), false, {}});
    }
    /// The back action, published to BackAction's subscribers in its place among the presses;
    /// a press held meanwhile stays held.
    void Back() { queued.push_back({Kind::Back, {}, false, {}}); }
    /// The mute toggle, published to MuteAction's subscribers in its place among the presses.
    void Mute() { queued.push_back({Kind::Mute, {}, false, {}}); }
    /// A file given to the game from outside (dropped on the window, picked on a page),
    /// published to FileDrop's subscribers in its place among the presses; a press held
    /// meanwhile stays held.
    void Drop(DroppedFile file) {
        drops.push_back(std::move(file));
        queued.push_back({Kind::Drop, {}, false, {}});
    }
    /// An arrow key or the pad's d-pad: moves the focus (FocusNavigator::Move).
    void Navigate(FocusNavigator::Direction direction) {
        queued.push_back({Kind::Navigate, {}, false, {}, 0, direction});
    }
    /// A face button of a pad: while the play area is live, a press and release at the middle
    /// of the screen (a tap); else a click of the focused element, or, with nothing focused,
    /// the focus shown.
    void PadPress() { queued.push_back({Kind::PadPress, {}, false, {}}); }
    /// Start or Back on a pad: the back action, as Back, with the focus shown
    /// (FocusNavigator::Show) first, so the screen it brings up has its buttons focused.
    void PadBack() { queued.push_back({Kind::PadBack, {}, false, {}}); }
    /// The play key going down: a click of the focused element when one is focused, else a
    /// press at a screen position as PressAt makes, which leaves the focus as it is.
    void KeyPressAt(glm::vec2 screenPosition) {
        queued.push_back({Kind::KeyPress, {}, true, screenPosition});
    }
    /// Ends a press without a release (focus lost): nothing is delivered, nothing stays held,
    /// including a press queued before the cancel and delivered at the next frame.
    void CancelPress() {
        pressed = nullptr;
        queued.push_back({Kind::Cancel, {}, false, {}});
    }
    /// The platform-event step: refreshes the focus (FocusNavigator::Refresh), then delivers
    /// everything queued, in order. Presses by pointer hide the focus.
    void Dispatch();
    bool HasPressHeld() const { return static_cast<bool>(pressed); }

    /// Canvas pixels a press travels before it becomes a drag: a finger's wobble on a button
    /// is still a click.
    static constexpr float DRAG_THRESHOLD = 24.0f;

  private:
    enum class Kind {
        Press,
        Release,
        Click,
        Back,
        Mute,
        Cancel,
        Move,
        Wheel,
        Drop,
        Navigate,
        PadPress,
        PadBack,
        KeyPress
    };
    struct Event {
        Kind kind;
        std::string target;
        bool atPosition;
        glm::vec2 position;
        float notches = 0;
        FocusNavigator::Direction direction = FocusNavigator::Direction::Up;
    };
    void DeliverMove(glm::vec2 position);
    /// A press at a position or on the named element, held until its release.
    void DeliverPress(const Event& e);
    /// The pad's face button and the play key, as their Kinds say.
    void DeliverFocusPress(const Event& e);

    std::vector<Event> queued;
    // The files of the queued Drop events, in their order: kept apart, so the events stay small.
    std::vector<DroppedFile> drops;
    Handle<GameObject> pressed;
    // Where the held press was made (only for a press at a position) and last moved to.
    bool pressedAtPosition = false;
    glm::vec2 lastPosition{0, 0};
    // The object whose ScrollHandler the held press drags; null while it is no drag.
    Handle<GameObject> dragging;
};

}  // namespace engine
