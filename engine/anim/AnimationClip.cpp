/*
 * Keeps a clip's events in time order as it is built, and stretches its length to cover late
 * events and keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(double length, bool loop) : clipLength(length), looping(loop) {}

AnimationClip& AnimationClip::AddEvent(double time, std::string name) {
    // Finds the first event later than time: with events at 0, 1 and 2, another at 1 goes in at
    // index 2, after its equal.
    const auto at = std::upper_bound(eventList.begin(), eventList.end(), time,
                                     [](double t, const Event& e) { return t < e.time; });
    eventList.insert(at, Event{time, std::move(name)});
    clipLength = std::max(clipLength, time);
    return *this;
}

void AnimationClip::AddKey(size_t track, double time, glm::vec4 value) {
    trackList[track].AddKey(time, value);
    clipLength = std::max(clipLength, time);
}

}  // namespace engine
