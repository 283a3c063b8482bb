#include "game/Assets/CommonObjects.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Assets/BackgroundParticles.h"
#include "game/Assets/HouseAdTemplates.h"
#include "game/Assets/NoticeTemplates.h"
#include "game/Assets/SoundClips.h"
#include "game/Assets/StageLinkPromptTemplates.h"
#include "game/Common/Ad/AdmobManager.h"
#include "game/Common/Ad/HouseAdPresenter.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Audio/BGMManager.h"
#include "game/Common/Audio/MuteController.h"
#include "game/Common/Audio/SEManager.h"
#include "game/Common/Camera/CommonCamera.h"
#include "game/Common/Link/StageLinkPrompt.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/StageLists/StageListDrop.h"
#include "game/Common/Transition/TransitionManager.h"
#include "game/Game/Camera/CameraController.h"
#include "game/Game/Camera/StageCameraAdjuster.h"
#include "game/Game/Stage/StageGenerator.h"

namespace lockstep {

namespace {

// Far enough back to clip nothing of a stage: the longest spans about 10 along the view.
constexpr float CAMERA_DISTANCE = 30.0f;
// The music sits under the effects, so the cues the player acts on stay clear.
constexpr float MUSIC_VOLUME = 0.5f;
constexpr float EFFECTS_VOLUME = 1.0f;

}  // namespace

void CommonObjects::BuildServices(engine::Scene& scene) {
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    // After the save tables it restores from.
    scene.CreateObject("PlayerSettings").AddComponent<PlayerSettings>();

    engine::GameObject& audio = scene.CreateObject("AudioManager");
    auto& manager = audio.AddComponent<AudioManager>();
    engine::GameObject& music = audio.AddChild("BGM");
    // Before the manager, which collects its sources at creation.
    auto& musicSource = music.AddComponent<engine::AudioSource>();
    musicSource.SetLoop(true);
    const auto musicGroup = std::make_shared<engine::AudioMixerGroup>("Music", MUSIC_VOLUME);
    musicSource.SetOutputAudioMixerGroup(musicGroup);
    auto& bgm = music.AddComponent<BGMManager>();
    bgm.clips = SoundClips::Music();
    auto& se = audio.AddChild("SE").AddComponent<SEManager>();
    se.mixerGroup = std::make_shared<engine::AudioMixerGroup>("SE", EFFECTS_VOLUME);
    se.clips = SoundClips::SoundEffects();
    manager.bgmManager = &bgm;
    manager.seManager = &se;
    auto& mute = audio.AddComponent<MuteController>();
    mute.musicGroup = musicGroup;
    mute.effectsGroup = se.mixerGroup;

    scene.CreateObject("TransitionManager").AddComponent<TransitionManager>();

    // After the audio service: the ads service silences it while an advertisement is up.
    engine::GameObject& ads = scene.CreateObject("AdmobManager");
    ads.AddComponent<AdmobManager>();
    ads.AddComponent<HouseAdPresenter>().houseAdTemplate = HouseAdTemplates::HouseAd();

    scene.CreateObject("StageListDrop").AddComponent<StageListDrop>().noticeTemplate =
        NoticeTemplates::Notice();
    scene.CreateObject("StageLinkPrompt").AddComponent<StageLinkPrompt>().promptTemplate =
        StageLinkPromptTemplates::Prompt();

    BackgroundParticles::Build(scene);
}

void CommonObjects::BuildCameraRig(engine::Scene& scene) {
    // The stage generator finds the rig by this name.
    engine::GameObject& rig = scene.CreateObject(StageGenerator::CAMERA_OBJ_NAME);
    engine::GameObject& cameraObject = rig.AddChild("Camera");
    cameraObject.transform().SetLocalEulerAngles({35.264f, -45.0f, 0});
    // On the line of sight through the rig, which the stage framing relies on.
    cameraObject.transform().SetLocalPosition(-cameraObject.transform().forward() *
                                              CAMERA_DISTANCE);
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(FRONT_END_BACKGROUND);
    rig.AddComponent<CommonCamera>();
    rig.AddComponent<CameraController>();
    rig.AddComponent<StageCameraAdjuster>();
}

}  // namespace lockstep
