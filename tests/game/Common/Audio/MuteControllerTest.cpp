/*
 * Plays the real game scene and checks how the mute and the two sound switches decide what is
 * heard, what is stored and which icon is shown. MuteRun fills the preference store, loads the
 * scene and steps once, so saved choices are in place before anything reads them. Loudness is read
 * from the mixer groups and not from the sources, because muting must leave the sources untouched.
 * The tests that press on-screen buttons first pause the stage, which brings those buttons up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneQuery.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/MuteButtonTemplates.h"
#include "game/Assets/SettingsTemplates.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Common/Audio/MuteController.h"
#include "game/Common/Audio/SEManager.h"
#include "game/Common/UI/MuteButton.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using lockstep::MuteButtonTemplates;
using lockstep::SettingsTemplates;

namespace {

constexpr const char* STORE_KEY = "SOUND_MUTED_BOOL";

/// The game scene with a store that may hold the mute choice.
class MuteRun : public gametest::GameRig {
  public:
    // A null `stored` leaves the key absent, which differs from a stored 0: it stands for a player
    // who never chose. Both this value and `prepare` write before the scene loads, since the tests
    // expect the choice to hold from the start.
    explicit MuteRun(const int* stored,
                     const std::function<void(engine::PreferenceStore&)>& prepare = {}) {
        if (stored) store().SetInt(STORE_KEY, *stored);
        if (prepare) prepare(store());
        app.runtime().scenes().LoadScene(lockstep::GameScene::NAME);
        app.Step();
    }
    /// The music and effect groups' volumes.
    std::pair<float, float> Volumes() {
        // Returns music first and effects second, the reverse of the order in which the case
        // tables below list them.
        lockstep::AudioManager* audio = lockstep::AudioManager::I();
        return {audio->bgmManager->CurrentSource()->outputAudioMixerGroup()->volume(),
                audio->seManager->mixerGroup->volume()};
    }
    /// The sprite the mute button shows, marked when the sprite library cannot draw it.
    std::string Icon() {
        // With no button in the scene the result is empty and matches neither sprite name, so a
        // comparison fails instead of a null being followed.
        GameObject* button = GameObject::Find(MuteButtonTemplates::MUTE_BUTTON);
        if (!button) return "";
        const std::string& sprite =
            button->GetComponent<lockstep::MuteButton>()->icon.Get()->sprite();
        return engine::SpriteLibrary::Current().Find(sprite) ? sprite : "not drawn: " + sprite;
    }
};

/// Every audio source's state, one line per frame, over a stage played through its clear.
std::vector<std::string> SourcesOverAStage(const int* stored) {
    // Each call has its own game, gone before the next call starts, so two runs can be compared
    // line by line. The 360 frames are 6 s, and the click at frame 70 plays the stage.
    MuteRun run(stored);
    std::vector<std::string> frames;
    for (int frame = 0; frame < 360; ++frame) {
        if (frame == 70) run.app.input().ClickOn(lockstep::GameScene::PLAY_AREA);
        run.app.Step();
        std::ostringstream line;
        engine::SceneQuery::ForEach<engine::AudioSource>([&](engine::AudioSource& s) {
            // Writes the source's own volume, not its group's. Muting acts on the group, so these
            // lines have to be the same with and without it.
            line << (s.clip() ? s.clip()->name() : "-") << ":" << s.isPlaying() << ":" << s.volume()
                 << ":" << s.time() << " ";
        });
        frames.push_back(line.str());
    }
    return frames;
}

}  // namespace

TEST(MuteController, TheSavedChoiceSilencesBothGroupsFromTheStart) {
    const int on = 1, off = 0;
    struct Case {
        const int* stored;
        bool muted;
    };
    // The three cases are never saved, saved as off and saved as on; the first two must both be
    // audible.
    for (const Case& c : {Case{nullptr, false}, Case{&off, false}, Case{&on, true}}) {
        MuteRun run(c.stored);
        EXPECT_EQ(lockstep::MuteController::I()->muted().Value(), c.muted);
        const auto [music, effects] = run.Volumes();
        EXPECT_EQ(music == 0, c.muted) << music;
        EXPECT_EQ(effects == 0, c.muted) << effects;
        // Fails only if the key exists although the case stored nothing, meaning that merely
        // starting the game wrote it.
        EXPECT_FALSE(run.store().HasKey(STORE_KEY) && !c.stored) << "nothing saved unasked";
    }
}

TEST(MuteController, ThePauseButtonAndTheMuteKeyToggleSaveAndShowTheChoice) {
    MuteRun run(nullptr);
    // Taken before the first press, as the reference for the volumes that unmuting has to bring
    // back.
    const auto audible = run.Volumes();
    run.app.RunUntil(1.2);  // the stage waits: the back action pauses it
    run.app.input().Back();
    run.app.RunUntil(1.6);
    ASSERT_EQ(run.Icon(), MuteButtonTemplates::SOUND_ON_SPRITE);

    run.app.input().ClickOn(MuteButtonTemplates::MUTE_BUTTON);
    run.app.Step();
    EXPECT_EQ(run.Volumes(), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(run.Icon(), MuteButtonTemplates::SOUND_OFF_SPRITE);
    EXPECT_EQ(run.store().GetInt(STORE_KEY, -1), 1) << "saved at once";

    // The button muted and the key unmutes, so both inputs must act on the same state for the
    // values below to hold.
    run.app.input().Mute();
    run.app.Step();
    EXPECT_EQ(run.Volumes(), audible) << "back to the volumes the groups were built with";
    EXPECT_EQ(run.Icon(), MuteButtonTemplates::SOUND_ON_SPRITE);
    EXPECT_EQ(run.store().GetInt(STORE_KEY, -1), 0);
}

TEST(MuteController, MutingChangesNoSourceTimingOrPoolState) {
    const int on = 1;
    const std::vector<std::string> heard = SourcesOverAStage(nullptr);
    const std::vector<std::string> muted = SourcesOverAStage(&on);
    ASSERT_EQ(heard.size(), muted.size());
    // Stops at the first differing frame, since every later frame would probably differ too and
    // bury the cause.
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], muted[i]) << "frame " << i;
    const auto playing = [&](const std::string& what) {
        return std::any_of(heard.begin(), heard.end(),
                           [&](const std::string& f) { return f.find(what) != std::string::npos; });
    };
    // Guards against an empty comparison: two runs in which nothing played would also be equal.
    // "play:1" matches the clip named play with isPlaying true.
    EXPECT_TRUE(playing("play:1") && playing("ground:1")) << "the run had music and effects";
}

// The switches show what is heard and the mute sits over both: muting silences both groups,
// unmuting gives each switch its own choice back, a switch flipped on while muted lifts the
// mute with the other group left as it showed, and the mute buttons show sound off whenever
// nothing is heard. Each step is one press; after it, what is heard and what is stored.
TEST(MuteController, TheSoundSwitchesCombineWithTheMute) {
    enum class Press { Mute, Effects, Music };
    struct Step {
        Press press;
        bool effects, music;                         // heard afterwards
        // A press stores only the choices it changes, so the untouched ones keep reading -1.
        int storedMute, storedEffects, storedMusic;  // -1: never stored
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    using P = Press;
    // In the third case the mute stores 1 and silences both. Pressing music then stores mute 0 and
    // also effects 0, because effects showed as off, while music stays unstored at its default of
    // on. In the last case the mute was never set, so its button finds nothing heard and stores 1
    // for both switches instead of touching the mute key.
    const Case cases[] = {
        {"mute and unmute with both on",
         {{P::Mute, false, false, 1, -1, -1}, {P::Mute, true, true, 0, -1, -1}}},
        {"unmuting restores each switch's own choice",
         {{P::Music, true, false, -1, -1, 0},
          {P::Mute, false, false, 1, -1, 0},
          {P::Mute, true, false, 0, -1, 0}}},
        {"a switch turned on while muted lifts the mute, the other stays off",
         {{P::Mute, false, false, 1, -1, -1}, {P::Music, false, true, 0, 0, -1}}},
        {"both switched off reads as muted; the mute button brings both back",
         {{P::Effects, false, true, -1, 0, -1},
          {P::Music, false, false, -1, 0, 0},
          {P::Mute, true, true, -1, 1, 1}}},
    };
    for (const Case& c : cases) {
        // A new game with an empty store for each case, so choices saved by one cannot leak into
        // the next.
        MuteRun run(nullptr);
        const auto [music, effects] = run.Volumes();
        run.app.RunUntil(1.2);  // the stage waits: the back action pauses it
        run.app.input().Back();
        run.app.RunUntil(1.6);
        const lockstep::MuteController& mute = *lockstep::MuteController::I();
        for (const Step& step : c.steps) {
            run.app.input().ClickOn(step.press == P::Mute      ? MuteButtonTemplates::MUTE_BUTTON
                                    : step.press == P::Effects ? SettingsTemplates::SOUND_SWITCH
                                                               : SettingsTemplates::MUSIC_SWITCH);
            run.app.Step();
            // A group is expected at exactly its built-in volume or at exactly zero, never in
            // between.
            EXPECT_EQ(run.Volumes(),
                      std::make_pair(step.music ? music : 0.0f, step.effects ? effects : 0.0f))
                << c.what;
            EXPECT_EQ(mute.effectsHeard().Value(), step.effects) << c.what;
            EXPECT_EQ(mute.musicHeard().Value(), step.music) << c.what;
            // The icon follows what is heard, not the mute flag: two switches turned off show
            // sound off although the mute was never pressed.
            EXPECT_EQ(run.Icon(), !step.effects && !step.music
                                      ? MuteButtonTemplates::SOUND_OFF_SPRITE
                                      : MuteButtonTemplates::SOUND_ON_SPRITE)
                << c.what;
            EXPECT_EQ(run.store().GetInt(STORE_KEY, -1), step.storedMute) << c.what;
            EXPECT_EQ(run.store().GetInt("EFFECTS_ON_BOOL", -1), step.storedEffects) << c.what;
            EXPECT_EQ(run.store().GetInt("MUSIC_ON_BOOL", -1), step.storedMusic) << c.what;
        }
    }
}

TEST(MuteController, TheSavedSwitchesSilenceTheirGroupFromTheStart) {
    struct Case {
        int effects, music;  // stored
        bool silent;
    };
    for (const Case& c : {Case{0, 1, false}, Case{1, 0, false}, Case{0, 0, true}}) {
        // Runs inside MuteRun's constructor, before the scene loads, so the controller starts with
        // these choices.
        MuteRun run(nullptr, [&](engine::PreferenceStore& store) {
            store.SetInt("EFFECTS_ON_BOOL", c.effects);
            store.SetInt("MUSIC_ON_BOOL", c.music);
        });
        const auto [music, effects] = run.Volumes();
        EXPECT_EQ(music == 0, c.music == 0);
        EXPECT_EQ(effects == 0, c.effects == 0);
        // With both switches stored as 0 the game is silent but not muted. The two are kept apart,
        // and in no case here may the mute read as set.
        EXPECT_EQ(lockstep::MuteController::I()->silent().Value(), c.silent);
        EXPECT_FALSE(lockstep::MuteController::I()->muted().Value());
    }
}
