#pragma once

#include <string>

namespace engine {

/// A named output bus with its own volume; sources that name it are mixed through it.
class AudioMixerGroup {
  public:
    explicit AudioMixerGroup(std::string name, float volume = 1.0f);

    const std::string& name() const { return groupName; }
    /// Gain applied to every source of the group, on top of the source's own volume.
    float volume() const { return groupVolume; }
    void SetVolume(float value) { groupVolume = value; }

  private:
    std::string groupName;
    float groupVolume;
};

}  // namespace engine
