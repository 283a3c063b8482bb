#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PadInput.h"

namespace engine {

class InputQueue;

/// Presses planned at moments of game time, for scripted runs: each is delivered in the first
/// frame that ends at or after its moment; those of one frame in the order they were added.
class ScriptedInput {
  public:
    /// A press on the named element.
    void AddPress(double time, std::string target) { Add(time, std::move(target), Kind::Press); }
    /// A press and release on the named element.
    void AddClick(double time, std::string target) { Add(time, std::move(target), Kind::Click); }
    /// A press and release at the middle of the screen, hit-tested like a finger's, so a screen
    /// on top takes it instead of the play area.
    void AddTap(double time) { Add(time, {}, Kind::Tap); }
    /// The back action (what Escape does).
    void AddBack(double time) { Add(time, {}, Kind::Back); }
    /// A turn of the wheel by `notches` (positive away from the user) with the pointer at the
    /// middle of the screen.
    void AddWheel(double time, float notches) { Add(time, {}, Kind::Wheel, notches); }
    /// A pad button pressed, and let go at the next frame, on the pad SetPad names.
    void AddPad(double time, PadButton button) { Add(time, {}, Kind::Pad, 0, button); }
    /// Where AddPad's buttons go (the front end's pad, real or synthetic; null: nowhere).
    /// Outlives the script.
    void SetPad(PadInput* input) { pad = input; }
    /// Queues a press and release at the middle of the screen now, as AddTap's do when due.
    static void Tap(InputQueue& input);
    /// Called before each frame with the time that frame will end at: queues what is due.
    /// Costs only what it delivers, so a long script does not slow every frame.
    void QueueDue(InputQueue& input, double frameEnd);

  private:
    static glm::vec2 Middle();

    enum class Kind { Press, Click, Tap, Back, Wheel, Pad };
    struct Entry {
        double time;
        std::string target;
        Kind kind;
        float notches;
        PadButton button;
    };
    void Add(double time, std::string target, Kind kind, float notches = 0,
             PadButton button = PadButton::A);

    std::vector<Entry> entries;  // in the order they were added
    std::vector<size_t> order;   // entry indexes; from `next` on, by time
    size_t next = 0;             // order[0, next) are delivered
    bool sorted = true;
    PadInput* pad = nullptr;
    std::vector<PadButton> padHeld;  // pressed in the last frame, let go in this one
};

}  // namespace engine
