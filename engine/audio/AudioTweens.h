#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class AudioSource;

/// Tweens of audio sources; like Tweens' helpers, each ends with what it animates.
class AudioTweens {
  public:
    /// An audio source's volume.
    static Tween VolumeTo(AudioSource& source, float volume, double duration);
};

}  // namespace engine
