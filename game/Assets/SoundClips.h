#pragma once

#include <string>
#include <vector>

#include "game/Common/Audio/ClipData.h"

namespace lockstep {

/// The clip lists the audio service is built with, all synthesized here in one key: an effect
/// per name the game plays, a music loop for play and one for the front-end scenes. Their lengths
/// are known at once, their samples are made once, when first needed or by Prepare.
class SoundClips {
  public:
    /// Tempo of the music: one beat per timing tick.
    static constexpr int MUSIC_BPM = 120;

    /// Every effect name the game plays, each with its own clip of 0.1 to 0.6 s, balanced so
    /// that each sounds about as loud at the volume the game plays it at.
    static const std::vector<ClipData>& SoundEffects();
    /// The volume an effect is balanced for (its loudest use in play); 0 for an unknown name.
    static double VolumeOf(const std::string& name);
    /// The music clips: the loop played while the cubes hop and the calmer one of the title,
    /// stage select and thanks scenes, both whole numbers of beats whose beats start on exact
    /// samples, the first on sample 0.
    static const std::vector<ClipData>& Music();
    /// Makes every clip's samples now; safe from any thread (a sound device's opener).
    static void Prepare();
};

}  // namespace lockstep
