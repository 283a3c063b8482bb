#pragma once

#include <vector>

#include "game/Common/Audio/ClipData.h"

namespace lockstep {

/// The clip lists the audio service is built with. The effects are short placeholder tones,
/// one per effect name the game plays; their lengths are known at once, their samples are made
/// once, when first needed or by Prepare.
class SoundClips {
  public:
    /// Every effect name the game plays, each with its own tone of 0.2 to 0.6 s.
    static const std::vector<ClipData>& SoundEffects();
    /// The music list: empty, since the game starts no music.
    static const std::vector<ClipData>& Music();
    /// Makes every clip's samples now; safe from any thread (a sound device's opener).
    static void Prepare();
};

}  // namespace lockstep
