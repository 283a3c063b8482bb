#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/tween/TweenValue.h"

namespace engine {

/// A timeline of keyed tracks and events. Built once as an asset, shared by every animator
/// that plays it, never changed while played.
class AnimationClip {
  public:
    /// A named operation to call on the animator's object when the clip passes `time`.
    struct Event {
        double time;
        std::string name;
    };

    /// Adds keys to one track of a clip, with values of the property's own type.
    template <class Tag>
    class TrackBuilder {
      public:
        /// Keys the value at time t.
        TrackBuilder& Key(double t, typename Tag::Value value) {
            clip.AddKey(index, t, Lanes(value));
            return *this;
        }
        /// Holds each key's value until the next key instead of blending.
        TrackBuilder& Step() {
            clip.trackList[index].SetInterpolation(AnimationTrack::Interpolation::Step);
            return *this;
        }

        /// Written only while motion is not reduced: the moving variant of a pose.
        TrackBuilder& FullMotionOnly() {
            clip.trackList[index].SetMotion(AnimationTrack::Motion::Full);
            return *this;
        }
        /// Written only while motion is reduced: the still variant, usually a fade.
        TrackBuilder& ReducedMotionOnly() {
            clip.trackList[index].SetMotion(AnimationTrack::Motion::Reduced);
            return *this;
        }

      private:
        friend class AnimationClip;
        TrackBuilder(AnimationClip& clip, size_t index) : clip(clip), index(index) {}
        static glm::vec4 Lanes(bool on) { return {on ? 1.0f : 0.0f, 0, 0, 0}; }
        template <class V>
        static glm::vec4 Lanes(V v) {
            return TweenValue<V>::Pack(v);
        }

        AnimationClip& clip;
        size_t index;
    };

    /// A clip of `length` seconds; a looping one starts over at its end. Keys and events after
    /// the length lengthen it to their time.
    explicit AnimationClip(double length, bool loop = false);

    /// A new track on the object at `path` below the animator (see AnimationTrack), e.g.
    /// `clip.Track<Property::AnchoredPosition>("Panel").Key(0, {0, 2000}).Key(0.3, {0, 0})`.
    template <class Tag>
    TrackBuilder<Tag> Track(std::string path) {
        trackList.emplace_back(std::move(path), Tag::ID);
        return TrackBuilder<Tag>(*this, trackList.size() - 1);
    }
    /// An event calling the operation `name` at `time`; events keep time order, and one at the
    /// time of an earlier one fires after it.
    AnimationClip& AddEvent(double time, std::string name);

    double length() const { return clipLength; }
    bool loop() const { return looping; }
    const std::vector<AnimationTrack>& tracks() const { return trackList; }
    const std::vector<Event>& events() const { return eventList; }

  private:
    void AddKey(size_t track, double time, glm::vec4 value);

    double clipLength;
    bool looping;
    std::vector<AnimationTrack> trackList;
    std::vector<Event> eventList;
};

}  // namespace engine
