#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Plays a clip; only the volume is modelled so far.
class AudioSource : public Component {
  public:
    float volume() const { return sourceVolume; }
    void SetVolume(float value) { sourceVolume = value; }

  private:
    float sourceVolume = 1.0f;
};

}  // namespace engine
