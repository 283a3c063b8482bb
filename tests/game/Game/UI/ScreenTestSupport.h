#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneQuery.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/rx/Subscription.h"
#include "game/Assets/CommonObjects.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "tests/game/GameTestSupport.h"

/// The persistent services and the camera rig as every scene brings them, the game's scenes
/// registered over a list of `stageCount` stages, and a log of what the screens cause:
/// "<frame> se <name> <volume>", "<frame> load <id>" and "<frame> scene <name>".
class ScreenRig : public gametest::GameRig {
  public:
    static constexpr auto STAGE_ID = lockstep::SaveManager::SaveKeyInt::STAGE_ID;
    static constexpr auto AD_COUNT = lockstep::SaveManager::SaveKeyInt::AD_INTERSTITIAL_COUNT;

    explicit ScreenRig(int stageCount)
        : GameRig(std::vector<lockstep::StageData>(static_cast<size_t>(stageCount),
                                                   gametest::Straight())) {
        app.runtime().messages().SetProgram("test", messages);
        app.runtime().scenes().Register("Screens", [](engine::Scene& scene) {
            lockstep::CommonObjects::BuildServices(scene);
            lockstep::CommonObjects::BuildCameraRig(scene);
        });
        app.runtime().scenes().LoadScene("Screens");
        subs.push_back(lockstep::AudioManager::OnSERequest().Subscribe(
            [this](const std::string& name, float volume) {
                std::ostringstream line;
                line << "se " << name << " " << volume;
                Note(line.str());
            }));
        subs.push_back(lockstep::GameStateHandler::OnLoadEvent().Subscribe(
            [this](int id) { Note("load " + std::to_string(id)); }));
    }

    lockstep::SaveManager& save() { return *lockstep::SaveManager::I(); }
    engine::AdSettings& ads() { return app.runtime().Service<engine::AdService>().settings(); }
    static uint64_t Frame() { return engine::Time::frameCount(); }
    void Note(const std::string& what) { log.push_back(std::to_string(Frame()) + " " + what); }
    /// Steps `frames` frames, noting each change of the active scene.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
            const std::string name = app.runtime().scenes().GetActiveScene()->name();
            if (name != activeScene) Note("scene " + name);
            activeScene = name;
        }
    }
    /// The log's lines whose text (after the frame) starts with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            if (line.compare(line.find(' ') + 1, prefix.size(), prefix) == 0) found.push_back(line);
        }
        return found;
    }
    template <class T>
    static size_t Count() {
        return engine::SceneQuery::All<T>().size();
    }

    std::ostringstream messages;
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
    std::string activeScene = "Screens";
};
