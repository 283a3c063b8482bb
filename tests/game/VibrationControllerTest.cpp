#include "game/VibrationController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Vibration.h"
#include "engine/platform/headless/HeadlessApp.h"

namespace lockstep {
namespace {

using Strength = VibrationController::VibStrength;

// Each strength reaches the backend's motor as its own length; without a motor (the desktop,
// a page not asked to vibrate) a request goes nowhere.
TEST(VibrationController, EachStrengthReachesTheOutputAsItsLength) {
    engine::HeadlessApp app;
    VibrationController::Vibrate(Strength::Strong);  // no output yet: dropped
    std::vector<int> buzzes;
    app.runtime().Service<engine::Vibration>().SetOutput([&](int ms) { buzzes.push_back(ms); });
    for (Strength s : {Strength::Weak, Strength::Medium, Strength::Strong}) {
        VibrationController::Vibrate(s);
    }
    EXPECT_EQ(buzzes,
              (std::vector<int>{VibrationController::WEAK_MS, VibrationController::MEDIUM_MS,
                                VibrationController::STRONG_MS}));
    app.runtime().Service<engine::Vibration>().SetOutput({});
    VibrationController::Vibrate(Strength::Weak);
    EXPECT_EQ(buzzes.size(), 3u);
}

}  // namespace
}  // namespace lockstep
