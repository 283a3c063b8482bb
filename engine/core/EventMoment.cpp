/*
 * Overrides the clock's event moment and puts the former one back, so nested overrides must end
 * innermost first.
 */
#include "engine/core/EventMoment.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

EventMoment::EventMoment(double time) {
    FrameClock& clock = Runtime::Current().clock();
    hadMoment = clock.hasMoment;
    previous = clock.momentTime;
    clock.hasMoment = true;
    // With time 2 and delta 0.5, 1.2 becomes 1.5.
    clock.momentTime = std::clamp(time, clock.time() - clock.deltaTime(), clock.time());
}

EventMoment::~EventMoment() {
    FrameClock& clock = Runtime::Current().clock();
    clock.hasMoment = hadMoment;
    clock.momentTime = previous;
}

}  // namespace engine
