#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneQuery.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Image.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/MuteButtonTemplates.h"
#include "game/Assets/Scenes.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Common/Audio/MuteController.h"
#include "game/Common/Audio/SEManager.h"
#include "game/Common/UI/MuteButton.h"
#include "game/Game/Stage/Data/StageListData.h"

using engine::GameObject;
using lockstep::MuteButtonTemplates;

namespace {

constexpr const char* STORE_KEY = "SOUND_MUTED_BOOL";

lockstep::StageData Stage() {
    lockstep::StageData s;
    s.FirstDirections.assign(4, lockstep::Direction::Forward);
    s.SecondDirections.assign(4, lockstep::Direction::Forward);
    s.FirstPosOffset = {1, 0, 0};
    s.Colors = {{0.9f, 0.3f, 0.3f, 1}, {0.2f, 0.4f, 0.8f, 1}};
    s.FirstLaneGoal = lockstep::PlayerType::First;
    return s;
}

/// The game scene with a store that may hold the mute choice.
class MuteRun {
  public:
    explicit MuteRun(const int* stored) : stages({Stage()}) {
        lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
        if (stored) store().SetInt(STORE_KEY, *stored);
        app.runtime().scenes().LoadScene(lockstep::GameScene::NAME);
        app.Step();
    }
    engine::PreferenceStore& store() {
        return app.runtime().Service<engine::Preferences>().store();
    }
    /// The music and effect groups' volumes.
    std::pair<float, float> Volumes() {
        lockstep::AudioManager* audio = lockstep::AudioManager::I();
        return {audio->bgmManager->CurrentSource()->outputAudioMixerGroup()->volume(),
                audio->seManager->mixerGroup->volume()};
    }
    std::string Icon() {
        GameObject* button = GameObject::Find(MuteButtonTemplates::MUTE_BUTTON);
        return button ? button->GetComponent<lockstep::MuteButton>()->icon.Get()->sprite() : "";
    }

    lockstep::StageListData stages;
    engine::HeadlessApp app;
};

/// Every audio source's state, one line per frame, over a stage played through its clear.
std::vector<std::string> SourcesOverAStage(const int* stored) {
    MuteRun run(stored);
    std::vector<std::string> frames;
    for (int frame = 0; frame < 360; ++frame) {
        if (frame == 70) run.app.input().ClickOn(lockstep::GameScene::PLAY_AREA);
        run.app.Step();
        std::ostringstream line;
        engine::SceneQuery::ForEach<engine::AudioSource>([&](engine::AudioSource& s) {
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
    for (const Case& c : {Case{nullptr, false}, Case{&off, false}, Case{&on, true}}) {
        MuteRun run(c.stored);
        EXPECT_EQ(lockstep::MuteController::I()->muted().Value(), c.muted);
        const auto [music, effects] = run.Volumes();
        EXPECT_EQ(music == 0, c.muted) << music;
        EXPECT_EQ(effects == 0, c.muted) << effects;
        EXPECT_FALSE(run.store().HasKey(STORE_KEY) && !c.stored) << "nothing saved unasked";
    }
}

TEST(MuteController, ThePauseButtonAndTheMuteKeyToggleSaveAndShowTheChoice) {
    MuteRun run(nullptr);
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
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], muted[i]) << "frame " << i;
    const auto playing = [&](const std::string& what) {
        return std::any_of(heard.begin(), heard.end(),
                           [&](const std::string& f) { return f.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(playing("play:1") && playing("ground:1")) << "the run had music and effects";
}
