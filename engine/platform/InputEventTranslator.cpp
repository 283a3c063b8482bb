#include "engine/platform/InputEventTranslator.h"

#include <utility>

#include "engine/platform/InputQueue.h"
#include "engine/platform/WindowLayout.h"

namespace engine {

void InputEventTranslator::SetKeyTargets(std::string playAreaName, std::string backButtonName) {
    playArea = std::move(playAreaName);
    backButton = std::move(backButtonName);
}

void InputEventTranslator::OnMouseButton(const MouseButton& event) {
    if (event.fromTouch) return;
    if (event.down) {
        mouseHeld = true;
        queue.PressAt(layout.FromWindow(event.position));
    } else if (mouseHeld) {
        mouseHeld = false;
        queue.Release();
    }
}

void InputEventTranslator::OnFinger(const Finger& event) {
    if (event.fromMouse) return;
    if (event.down) {
        fingerHeld = true;
        finger = event.id;
        queue.PressAt(layout.FromTouch(event.position));
    } else if (fingerHeld && event.id == finger) {
        fingerHeld = false;
        queue.Release();
    }
}

void InputEventTranslator::OnKey(const KeyPress& event) {
    if (event.key == Key::Back) {
        // Ignored by the queue unless an active back button is showing.
        if (event.down && !event.repeat) queue.ClickOn(backButton);
    } else if (event.key == Key::PlayArea) {
        if (event.down && !event.repeat) {
            queue.PressOn(playArea);
            keyHeld = true;
        } else if (!event.down && keyHeld) {
            keyHeld = false;
            queue.Release();
        }
    }
}

void InputEventTranslator::OnFocusLost() {
    queue.CancelPress();
    mouseHeld = keyHeld = fingerHeld = false;
}

}  // namespace engine
