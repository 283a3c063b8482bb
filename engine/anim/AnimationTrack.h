#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/AnimatedProperty.h"

namespace engine {

/// Keyed values of one property of one object below an animator, packed into four lanes (a
/// float in the first, a 2-vector in the first two, and so on; an active flag is 0 or 1).
class AnimationTrack {
  public:
    /// How values between two keys are found.
    enum class Interpolation {
        Linear,  // straight between the neighbouring keys
        Step,    // the earlier key's value until the next key's time
    };

    /// Which kind of motion the track is written in: every track of a clip plays by default;
    /// a clip can carry a moving variant and a still one for players who want less motion.
    enum class Motion {
        Any,      // written always
        Full,     // written only while motion is not reduced
        Reduced,  // written only while motion is reduced
    };

    /// One keyed value.
    struct Key {
        double time;
        glm::vec4 value;
    };

    /// A track on the object at `path` below the animator's ("" is the animator's own object,
    /// "Panel/Title" the child "Title" of its child "Panel"). Active flags always step.
    AnimationTrack(std::string path, AnimatedProperty property);

    const std::string& path() const { return targetPath; }
    AnimatedProperty property() const { return animated; }
    Interpolation interpolation() const { return mode; }
    void SetInterpolation(Interpolation value);
    Motion motion() const { return variant; }
    void SetMotion(Motion value) { variant = value; }
    /// Whether the track is written while motion is (or is not) reduced.
    bool PlaysWith(bool reducedMotion) const {
        return variant == Motion::Any || (variant == Motion::Reduced) == reducedMotion;
    }
    const std::vector<Key>& keys() const { return keyList; }

    /// Adds a key, keeping the keys in time order; a key at the time of an earlier one goes
    /// after it, so the value can jump there.
    void AddKey(double time, glm::vec4 value);
    /// The value at time t: the first key's before it, the last key's after the last, and in
    /// between as the interpolation says. No keys reads as zero.
    glm::vec4 Evaluate(double t) const;
    /// Time of the last key, 0 without keys.
    double endTime() const { return keyList.empty() ? 0.0 : keyList.back().time; }

  private:
    std::string targetPath;
    AnimatedProperty animated;
    Interpolation mode = Interpolation::Linear;
    Motion variant = Motion::Any;
    std::vector<Key> keyList;
};

}  // namespace engine
