#include "engine/platform/ScriptedInput.h"

#include "engine/core/FrameClock.h"
#include "engine/platform/InputQueue.h"

namespace engine {

void ScriptedInput::QueueDue(InputQueue& input, double frameEnd) {
    for (Entry& e : entries) {
        if (e.delivered || e.time > frameEnd + FrameClock::TOLERANCE) continue;
        e.delivered = true;
        if (e.release) {
            input.ClickOn(e.target);
        } else {
            input.PressOn(e.target);
        }
    }
}

}  // namespace engine
