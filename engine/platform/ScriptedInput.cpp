#include "engine/platform/ScriptedInput.h"

#include <algorithm>

#include "engine/core/FrameClock.h"
#include "engine/platform/InputQueue.h"

namespace engine {

void ScriptedInput::Add(double time, std::string target, bool release) {
    order.push_back(entries.size());
    entries.push_back({time, std::move(target), release});
    sorted = false;
}

void ScriptedInput::QueueDue(InputQueue& input, double frameEnd) {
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
        if (e.release) {
            input.ClickOn(e.target);
        } else {
            input.PressOn(e.target);
        }
    }
    next = static_cast<size_t>(due - order.begin());
}

}  // namespace engine
