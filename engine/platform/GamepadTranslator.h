#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/platform/PadInput.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

class InputQueue;

/// Turns a pad's buttons and left stick into the input queue's actions: every face button is
/// a pad press (a tap on the play area, or the focused button), Start and Back are the back
/// action, and the d-pad, or the stick pushed past DEAD_ZONE, moves the focus, again after
/// REPEAT_DELAY and then every REPEAT_INTERVAL while held. Several pads act as one.
class GamepadTranslator : public PadInput {
  public:
    /// Stick deflection, as a fraction of full, below which it points nowhere.
    static constexpr float DEAD_ZONE = 0.5f;
    static constexpr double REPEAT_DELAY = 0.4;
    static constexpr double REPEAT_INTERVAL = 0.15;

    /// Actions go to `queue`, which outlives the translator.
    explicit GamepadTranslator(InputQueue& queue) : queue(queue) {}

    /// Before the frame's pad events, with the time in seconds on any steady clock: repeats
    /// the held direction when due. Later events count as happening at `now`.
    void Tick(double now);
    /// A button went down or up.
    void SetButton(PadButton button, bool down) override;
    /// The left stick's position, x to the right and y down, each from -1 to 1.
    void SetStick(glm::vec2 position);
    /// Every pad is gone: what was held is let go, with no action.
    void ReleaseAll();

  private:
    using Direction = FocusNavigator::Direction;
    /// A direction now held (from `from` the d-pad or the stick), moved at once.
    void Hold(Direction direction, bool fromStick);
    void Let(bool fromStick);

    InputQueue& queue;
    double time = 0;
    std::optional<Direction> held;  // the direction that repeats
    bool heldByStick = false;
    std::optional<Direction> stick;  // where the stick points now
    double nextRepeat = 0;
};

}  // namespace engine
