/*
 * Builds a volume tween from a getter and setter that hold the source's address, with the source
 * as its target.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween AudioTweens::VolumeTo(AudioSource& source, float volume, double duration) {
    AudioSource* s = &source;
    return Tweens::To([s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, volume,
                      duration)
        .SetTarget(source);
}

}  // namespace engine
