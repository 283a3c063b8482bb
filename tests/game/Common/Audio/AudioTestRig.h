/*
 * Builds a small audio service for tests: a manager wired to a music player and an effect pool.
 * Template describes the object tree, SetUp instantiates it and looks up the parts, and the
 * helpers read the pool by source index. Tests can instantiate the same template again to get a
 * competing copy.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Common/Audio/SEManager.h"

namespace lockstep::test {

inline ClipData Clip(const std::string& name, double seconds) {
    return ClipData{name, std::make_shared<engine::AudioClip>(name, seconds)};
}

/// The audio service as a scene carries it: the manager on the root, music with two sources
/// and the effect pool on children, with clips of known lengths.
class AudioRig : public ::testing::Test {
  protected:
    static constexpr int POOL = SEManager::AUDIO_SOURCE_NUM;

    void SetUp() override {
        root = &engine::GameObject::Instantiate(Template());
        audio = root->GetComponent<AudioManager>();
        bgm = root->GetComponentInChildren<BGMManager>();
        se = root->GetComponentInChildren<SEManager>();
    }

    // The builder adds new children for whichever root it is given, so two instances share no
    // players or sources.
    static engine::Template Template() {
        return engine::Template("Audio", [](engine::GameObject& root) {
            auto& manager = root.AddComponent<AudioManager>();
            engine::GameObject& music = root.AddChild("BGM");
            auto& bgm = music.AddComponent<BGMManager>();
            // Order matters: BGMPlay with an empty name starts the first clip until another has
            // been asked for, so "theme" must lead.
            bgm.clips = {Clip("theme", 30.0), Clip("boss", 30.0)};
            music.AddChild("SourceA").AddComponent<engine::AudioSource>();
            music.AddChild("SourceB").AddComponent<engine::AudioSource>();
            engine::GameObject& effects = root.AddChild("SE");
            auto& se = effects.AddComponent<SEManager>();
            se.mixerGroup = std::make_shared<engine::AudioMixerGroup>("SE");
            se.clips = {Clip("long", 10.0), Clip("short", 0.1), Clip("jump", 0.2)};
            manager.bgmManager = &bgm;
            manager.seManager = &se;
        });
    }

    // Valid only after SetUp and for i from 0 to POOL - 1.
    engine::AudioSource& Source(int i) const {
        return *se->sources()[static_cast<size_t>(i)].audioSource;
    }
    int Priority(int i) const { return se->sources()[static_cast<size_t>(i)].priority; }
    const std::string& Name(int i) const { return se->lastClipNames()[static_cast<size_t>(i)]; }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }

    // Declared before the pointers, which own nothing: the objects they refer to live in this
    // game.
    engine::HeadlessApp app;
    engine::GameObject* root = nullptr;
    AudioManager* audio = nullptr;
    BGMManager* bgm = nullptr;
    SEManager* se = nullptr;
};

}  // namespace lockstep::test
