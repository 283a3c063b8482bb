#include "game/VibrationController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/Settings/SettingOverrides.h"

namespace lockstep {
namespace {

using Strength = VibrationController::VibStrength;

/// A scene of the save tables and the player's settings, vibration on for the run.
void LoadSettings(engine::HeadlessApp& app) {
    app.runtime().Service<SettingOverrides>().vibration = true;
    app.runtime().scenes().Register("Settings", [](engine::Scene& scene) {
        scene.CreateObject("SaveManager").AddComponent<SaveManager>();
        scene.CreateObject("PlayerSettings").AddComponent<PlayerSettings>();
    });
    app.runtime().scenes().LoadScene("Settings");
}

// Each strength reaches the backend's motor as its own length while the player's switch is on;
// without a motor (the desktop, a browser that cannot) or with the switch off a request goes
// nowhere.
TEST(VibrationController, EachStrengthReachesTheOutputAsItsLengthWhileTheSwitchIsOn) {
    engine::HeadlessApp app;
    engine::Vibration& motor = app.runtime().Service<engine::Vibration>();
    EXPECT_FALSE(motor.CanVibrate());
    std::vector<int> buzzes;
    motor.SetOutput([&](int ms) { buzzes.push_back(ms); });
    EXPECT_TRUE(motor.CanVibrate());
    VibrationController::Vibrate(Strength::Strong);  // no settings: off
    LoadSettings(app);
    for (Strength s : {Strength::Weak, Strength::Medium, Strength::Strong}) {
        VibrationController::Vibrate(s);
    }
    EXPECT_EQ(buzzes,
              (std::vector<int>{VibrationController::WEAK_MS, VibrationController::MEDIUM_MS,
                                VibrationController::STRONG_MS}));
    PlayerSettings::I()->SetVibration(false);
    VibrationController::Vibrate(Strength::Weak);
    PlayerSettings::I()->SetVibration(true);
    motor.SetOutput({});
    VibrationController::Vibrate(Strength::Weak);
    EXPECT_EQ(buzzes.size(), 3u);
}

}  // namespace
}  // namespace lockstep
