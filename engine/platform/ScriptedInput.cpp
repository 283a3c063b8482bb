#include "engine/platform/ScriptedInput.h"

#include <algorithm>

#include "engine/core/FrameClock.h"
#include "engine/platform/InputQueue.h"
#include "engine/render/Screen.h"

namespace engine {

void ScriptedInput::Add(double time, std::string target, Kind kind, float notches,
                        PadButton button) {
    order.push_back(entries.size());
    entries.push_back({time, std::move(target), kind, notches, button});
    sorted = false;
}

glm::vec2 ScriptedInput::Middle() {
    return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
}

void ScriptedInput::Tap(InputQueue& input) {
    input.PressAt(Middle());
    input.ReleaseAt(Middle());
}

void ScriptedInput::QueueDue(InputQueue& input, double frameEnd) {
    // A pad's press lasts a frame, so a pad that reports changes between frames sees it.
    if (pad) {
        for (PadButton button : padHeld) pad->SetButton(button, false);
    }
    padHeld.clear();
    const auto pending = order.begin() + static_cast<std::ptrdiff_t>(next);
    if (!sorted) {
        // Stable: entries of one moment stay in the order they were added.
        std::stable_sort(pending, order.end(),
                         [&](size_t a, size_t b) { return entries[a].time < entries[b].time; });
        sorted = true;
    }
    auto due = pending;
    while (due != order.end() && entries[*due].time <= frameEnd + FrameClock::TOLERANCE) ++due;
    // The frame's entries go out in the order they were added, whatever their moments.
    std::sort(pending, due);
    for (auto it = pending; it != due; ++it) {
        const Entry& e = entries[*it];
        if (e.kind == Kind::Click) {
            input.ClickOn(e.target);
        } else if (e.kind == Kind::Press) {
            input.PressOn(e.target);
        } else if (e.kind == Kind::Back) {
            input.Back();
        } else if (e.kind == Kind::Wheel) {
            input.Wheel(Middle(), e.notches);
        } else if (e.kind == Kind::Pad) {
            if (pad) pad->SetButton(e.button, true);
            padHeld.push_back(e.button);
        } else {
            Tap(input);
        }
    }
    next = static_cast<size_t>(due - order.begin());
}

}  // namespace engine
