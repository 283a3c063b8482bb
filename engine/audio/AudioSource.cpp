/*
 * Keeps playback as a clip position and the game time it was taken at, and works out the rest on
 * demand, so nothing runs per frame. Heard adds the time since that anchor times the pitch; Pause
 * and SetPitch fold the result into a new anchor. Reaching the clip's end changes no state:
 * isPlaying just turns false.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    Stop();
    currentClip = std::move(value);
}

void AudioSource::SetPitch(float value) {
    // Re-anchor so the part already heard keeps the speed it was heard at.
    anchorPosition = Heard();
    anchorTime = Time::time();
    sourcePitch = std::max(0.0f, value);
}

void AudioSource::Play() {
    if (!currentClip || !isActiveAndEnabled()) return;
    state = State::Playing;
    anchorPosition = 0;
    anchorTime = Time::moment();
    startTime = anchorTime;
}

void AudioSource::Stop() {
    state = State::Stopped;
    anchorPosition = 0;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    anchorPosition = Heard();
    state = State::Paused;
}

void AudioSource::UnPause() {
    if (state != State::Paused || !isActiveAndEnabled()) return;
    // Leaves out the time spent paused; startTime stays, so the mixer sees no new start.
    anchorTime = Time::time();
    state = State::Playing;
}

bool AudioSource::isPlaying() const {
    if (state != State::Playing || !currentClip) return false;
    const double length = currentClip->length();
    if (isLooping) return length > 0;
    // The clock's tolerance, so a clip as long as a timer ends in the frame the timer fires.
    return Heard() + FrameClock::TOLERANCE < length;
}

double AudioSource::time() const {
    if (state == State::Stopped || !currentClip) return 0;
    const double length = currentClip->length();
    const double heard = Heard();
    if (length <= 0) return 0;
    return isLooping ? std::fmod(heard, length) : std::min(heard, length);
}

double AudioSource::Heard() const {
    if (state != State::Playing) return anchorPosition;
    // Anchored at 2 s, one second later at pitch 2 gives 2 + 1 × 2 = 4.
    return anchorPosition + (Time::time() - anchorTime) * sourcePitch;
}

void AudioSource::OnEnable() {
    if (wasActivated) return;
    // Set even when playOnAwake is off, so turning it on later starts nothing.
    wasActivated = true;
    if (isPlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
