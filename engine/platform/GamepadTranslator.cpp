/*
 * Turns pad button changes and stick positions into queued actions and repeats a held direction on
 * a timer. The d-pad and the stick share one held direction: the latest to point takes it over,
 * and a release counts only from the source that owns it. Tick sets the time that Hold counts
 * from, so it has to run before the frame's pad events.
 */
#include "engine/platform/GamepadTranslator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/InputQueue.h"

namespace engine {

void GamepadTranslator::Tick(double now) {
    time = now;
    // A direction held from 1.0 is due at 1.4. A tick at 1.42 repeats it and makes 1.55 the next
    // due time; a first tick as late as 2.0 repeats it once and sets 2.0, so missed beats are
    // dropped.
    if (!held || now < nextRepeat) return;
    queue.Navigate(*held);
    // From the due time, so a late tick does not stretch the beat; never more than one a tick.
    nextRepeat = std::max(nextRepeat + REPEAT_INTERVAL, now);
}

void GamepadTranslator::Hold(Direction direction, bool fromStick) {
    queue.Navigate(direction);
    held = direction;
    heldByStick = fromStick;
    nextRepeat = time + REPEAT_DELAY;
}

void GamepadTranslator::Let(bool fromStick) {
    if (held && heldByStick == fromStick) held.reset();
}

void GamepadTranslator::SetButton(PadButton button, bool down) {
    switch (button) {
        case PadButton::A:
        case PadButton::B:
        case PadButton::X:
        case PadButton::Y:
            if (down) queue.PadPress();
            return;
        case PadButton::Start:
        case PadButton::Back:
            if (down) queue.PadBack();
            return;
        case PadButton::Up:
        case PadButton::Down:
        case PadButton::Left:
        case PadButton::Right: {
            const Direction direction = button == PadButton::Up     ? Direction::Up
                                        : button == PadButton::Down ? Direction::Down
                                        : button == PadButton::Left ? Direction::Left
                                                                    : Direction::Right;
            // Letting go of Left after Right was pressed changes nothing, since Right is the one
            // held by then.
            if (down) {
                Hold(direction, false);
            } else if (held == direction && !heldByStick) {
                Let(false);
            }
            return;
        }
    }
}

void GamepadTranslator::SetStick(glm::vec2 position) {
    std::optional<Direction> now;
    if (std::max(std::abs(position.x), std::abs(position.y)) >= DEAD_ZONE) {
        // The larger deflection wins and a tie goes sideways, so (0.6, 0.6) is Right.
        if (std::abs(position.x) >= std::abs(position.y)) {
            now = position.x > 0 ? Direction::Right : Direction::Left;
        } else {
            now = position.y > 0 ? Direction::Down : Direction::Up;
        }
    }
    // Compares directions, not positions, so wobble within one direction neither moves the focus
    // again nor restarts the repeat delay.
    if (now == stick) return;
    stick = now;
    if (now) {
        Hold(*now, true);
    } else {
        Let(true);
    }
}

void GamepadTranslator::ReleaseAll() {
    held.reset();
    // Forgotten too, so a stick still pushed at its next report counts as a new push.
    stick.reset();
}

}  // namespace engine
