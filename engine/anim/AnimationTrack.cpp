#include "engine/anim/AnimationTrack.h"

#include <algorithm>

namespace engine {

AnimationTrack::AnimationTrack(std::string path, AnimatedProperty property)
    : targetPath(std::move(path)), animated(property) {
    if (property == AnimatedProperty::Active) mode = Interpolation::Step;
}

void AnimationTrack::SetInterpolation(Interpolation value) {
    // A flag half way between off and on means nothing.
    mode = animated == AnimatedProperty::Active ? Interpolation::Step : value;
}

void AnimationTrack::AddKey(double time, glm::vec4 value) {
    const auto at = std::upper_bound(keyList.begin(), keyList.end(), time,
                                     [](double t, const Key& k) { return t < k.time; });
    keyList.insert(at, Key{time, value});
}

glm::vec4 AnimationTrack::Evaluate(double t) const {
    if (keyList.empty()) return glm::vec4(0);
    // The first key after t; the one before it is the last at or before t.
    const auto next = std::upper_bound(keyList.begin(), keyList.end(), t,
                                       [](double time, const Key& k) { return time < k.time; });
    if (next == keyList.begin()) return next->value;
    const Key& before = *(next - 1);
    if (next == keyList.end() || mode == Interpolation::Step) return before.value;
    const double span = next->time - before.time;
    const float f = static_cast<float>((t - before.time) / span);
    return before.value + (next->value - before.value) * f;
}

}  // namespace engine
