/*
 * Takes over the name and stores the starting gain unclamped.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <utility>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, float volume)
    : groupName(std::move(name)), groupVolume(volume) {}

}  // namespace engine
