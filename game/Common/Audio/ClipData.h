#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lockstep {

/// One entry of a clip list: the name callers use and the sound it stands for.
struct ClipData {
    std::string Name;
    std::shared_ptr<const engine::AudioClip> Clip;

    /// The clip of the first record whose name equals `name` exactly, or null.
    static std::shared_ptr<const engine::AudioClip> Find(const std::vector<ClipData>& clips,
                                                         const std::string& name);
};

}  // namespace lockstep
