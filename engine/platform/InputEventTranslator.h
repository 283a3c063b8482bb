#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class InputQueue;
class WindowLayout;

/// Turns a window system's pointer, touch, key and focus events into the input queue's presses
/// and releases. One physical press is one press: mouse events made from touches and touch
/// events made from the mouse are ignored.
class InputEventTranslator {
  public:
    /// What a key stands for; the backend maps its own key codes onto these.
    enum class Key {
        PlayArea,  // Space, Enter: press and release the middle of the screen, or the focus
        Back,      // Escape: the back action
        Mute,      // M: the mute toggle
        Up,        // the arrow keys: move the focus
        Down,
        Left,
        Right,
        Other,
    };
    /// The left mouse button going down or up, at a point in window units (origin top left).
    struct MouseButton {
        bool down = false;
        bool fromTouch = false;
        glm::vec2 position{0, 0};
    };
    /// A finger touching or lifting, at a point 0 to 1 across the window (origin top left).
    struct Finger {
        bool down = false;
        bool fromMouse = false;
        int64_t id = 0;
        glm::vec2 position{0, 0};
    };
    struct KeyPress {
        bool down = false;
        bool repeat = false;
        Key key = Key::Other;
    };

    /// Presses land where `layout` puts them; both outlive the translator.
    InputEventTranslator(InputQueue& queue, const WindowLayout& layout)
        : queue(queue), layout(layout) {}

    void OnMouseButton(const MouseButton& event);
    /// Every finger that comes down is a press of its own (thumbs take turns); lifting the
    /// latest one releases it.
    void OnFinger(const Finger& event);
    /// The mouse moved to a point in window units: a move of the press it holds, if any.
    void OnMouseMotion(glm::vec2 position, bool fromTouch);
    /// A finger moved: a move of the press it holds, if it is the latest one.
    void OnFingerMotion(const Finger& event);
    /// The wheel turned `notches` (positive away from the user) with the mouse at a point in
    /// window units.
    void OnWheel(glm::vec2 position, float notches);
    /// The play key presses the middle of the game area as a finger would, so a screen on top
    /// takes the press instead of the play area; while the focus shows on a button, it
    /// clicks that instead. The back key is the back action, once per stroke, and leaves a
    /// press held meanwhile alone; so is the mute key the mute toggle. An arrow key moves the
    /// focus, again at each of the key's repeats.
    void OnKey(const KeyPress& event);
    /// The window lost the focus: the press held ends without a release.
    void OnFocusLost();

  private:
    InputQueue& queue;
    const WindowLayout& layout;
    bool mouseHeld = false;
    bool keyHeld = false;
    bool fingerHeld = false;
    int64_t finger = 0;
};

}  // namespace engine
