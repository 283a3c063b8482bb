/*
 * Passes window events on to the input queue, with positions converted by the layout. A held flag
 * each for mouse, key and finger records a press that was passed on, and a release or move goes
 * through only while its own flag is set. OnFocusLost clears the flags together with the queue's
 * press, so the two stay in step.
 */
#include "engine/platform/InputEventTranslator.h"

#include "engine/platform/InputQueue.h"
#include "engine/platform/WindowLayout.h"

namespace engine {

namespace {

FocusNavigator::Direction DirectionOf(InputEventTranslator::Key key) {
    switch (key) {
        case InputEventTranslator::Key::Up:
            return FocusNavigator::Direction::Up;
        case InputEventTranslator::Key::Down:
            return FocusNavigator::Direction::Down;
        case InputEventTranslator::Key::Left:
            return FocusNavigator::Direction::Left;
        // Every key but the three above ends up as Right, so callers must pass arrow keys only, as
        // OnKey does.
        default:
            return FocusNavigator::Direction::Right;
    }
}

}  // namespace

void InputEventTranslator::OnMouseButton(const MouseButton& event) {
    if (event.fromTouch) return;
    if (event.down) {
        mouseHeld = true;
        queue.PressAt(layout.FromWindow(event.position));
    } else if (mouseHeld) {
        // A button let go after OnFocusLost finds the flag clear and queues no release.
        mouseHeld = false;
        queue.ReleaseAt(layout.FromWindow(event.position));
    }
}

void InputEventTranslator::OnFinger(const Finger& event) {
    if (event.fromMouse) return;
    if (event.down) {
        fingerHeld = true;
        // The newest finger takes over without a release for the one before. With finger 1 down
        // and then finger 2, lifting 1 is ignored and lifting 2 releases.
        finger = event.id;
        queue.PressAt(layout.FromTouch(event.position));
    } else if (fingerHeld && event.id == finger) {
        fingerHeld = false;
        queue.ReleaseAt(layout.FromTouch(event.position));
    }
}

void InputEventTranslator::OnMouseMotion(glm::vec2 position, bool fromTouch) {
    // Plain hovering stops here; only a move with the button held reaches the queue.
    if (mouseHeld && !fromTouch) queue.MoveTo(layout.FromWindow(position));
}

void InputEventTranslator::OnFingerMotion(const Finger& event) {
    if (fingerHeld && !event.fromMouse && event.id == finger) {
        queue.MoveTo(layout.FromTouch(event.position));
    }
}

void InputEventTranslator::OnWheel(glm::vec2 position, float notches) {
    // Needs no held press, unlike the moves above.
    queue.Wheel(layout.FromWindow(position), notches);
}

void InputEventTranslator::OnKey(const KeyPress& event) {
    if (event.key == Key::Back) {
        if (event.down && !event.repeat) queue.Back();
    } else if (event.key == Key::Mute) {
        if (event.down && !event.repeat) queue.Mute();
    } else if (event.key == Key::Up || event.key == Key::Down || event.key == Key::Left ||
               event.key == Key::Right) {
        if (event.down) queue.Navigate(DirectionOf(event.key));
    } else if (event.key == Key::PlayArea) {
        const WindowLayout::Area& area = layout.gameArea();
        // Worked out anew for each event, so a release uses the area as it is then: 800 by 600
        // gives (400, 300).
        const glm::vec2 middle{static_cast<float>(area.width) / 2,
                               static_cast<float>(area.height) / 2};
        // The key's own repeats are left out, so holding it down makes a single press.
        if (event.down && !event.repeat) {
            queue.KeyPressAt(middle);
            keyHeld = true;
        } else if (!event.down && keyHeld) {
            // The release goes through only if this key's press did and the focus was not lost in
            // between.
            keyHeld = false;
            queue.ReleaseAt(middle);
        }
    }
}

void InputEventTranslator::OnFocusLost() {
    queue.CancelPress();
    // Without this, a button, key or finger lifted later would still queue a release for a press
    // already cancelled.
    mouseHeld = keyHeld = fingerHeld = false;
}

}  // namespace engine
