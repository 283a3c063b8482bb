/*
 * Checks how PlayerSettings chooses its starting values from the store and the run's overrides,
 * and which changes are written back. SettingsRun puts both sources in place, then loads the title
 * scene and steps a frame, after which the tests read the static accessors. An override can switch
 * a setting on for the run without touching the store, while a player's change through a setter is
 * stored at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/TitleScene.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/Settings/SettingOverrides.h"
#include "tests/game/GameTestSupport.h"

namespace {

using lockstep::PlayerSettings;

lockstep::SettingOverrides Overrides(bool reducedMotion, bool colourAid) {
    lockstep::SettingOverrides run;
    run.reducedMotion = reducedMotion;
    run.colourAid = colourAid;
    return run;
}

/// The title scene over a store that may hold the two choices, with the run's overrides.
class SettingsRun : public gametest::GameRig {
  public:
    // An empty optional leaves the key out of the store, which is a different case from a stored
    // false, written as 0.
    SettingsRun(std::optional<bool> storedMotion, std::optional<bool> storedAid,
                lockstep::SettingOverrides run = {},
                const std::function<void(engine::PreferenceStore&)>& prepare = {})
        : GameRig({gametest::Straight(2)}) {
        if (storedMotion) store().SetInt("REDUCED_MOTION_BOOL", *storedMotion ? 1 : 0);
        if (storedAid) store().SetInt("COLOUR_AID_BOOL", *storedAid ? 1 : 0);
        // Runs after the two choices are stored and before the scene loads, so it can add further
        // keys or replace those two.
        if (prepare) prepare(store());
        lockstep::SettingOverrides& overrides = app.runtime().Service<lockstep::SettingOverrides>();
        // The service object is filled field by field; a field added to SettingOverrides reaches
        // the run only if it is also copied here.
        overrides.reducedMotion = run.reducedMotion;
        overrides.colourAid = run.colourAid;
        overrides.vibration = run.vibration;
        app.runtime().scenes().LoadScene(lockstep::TitleScene::NAME);
        app.Step();
    }
};

TEST(PlayerSettings, StoredChoicesAndTheRunsOverridesDecideTheStartingValues) {
    struct Case {
        std::optional<bool> motion, aid;
        lockstep::SettingOverrides run;
        bool wantMotion, wantAid;
    };
    // The second row shows that an override left false does not switch off a stored true. The last
    // shows that an override of true wins over a stored false.
    const Case cases[] = {
        {std::nullopt, std::nullopt, {}, false, false},
        {true, false, {}, true, false},
        {false, true, {}, false, true},
        {false, false, Overrides(true, true), true, true},
    };
    for (const Case& c : cases) {
        SettingsRun run(c.motion, c.aid, c.run);
        EXPECT_EQ(PlayerSettings::ReducedMotionOn(), c.wantMotion);
        EXPECT_EQ(PlayerSettings::ColourAidOn(), c.wantAid);
    }
}

TEST(PlayerSettings, AChangeIsStoredAtOnceAndSurvivesASceneLoad) {
    SettingsRun run(std::nullopt, std::nullopt, Overrides(false, true));
    // The override is not written back: only the player's own change is.
    EXPECT_FALSE(run.store().HasKey("COLOUR_AID_BOOL"));
    int heard = 0;
    // Adds 1 only when told true, so a notification carrying false would leave the count alone,
    // and exactly one "on" must arrive.
    auto subscription =
        PlayerSettings::I()->reducedMotion().Subscribe([&](bool on) { heard += on ? 1 : 0; });
    PlayerSettings::I()->SetReducedMotion(true);
    EXPECT_EQ(heard, 1);
    // Read with no Step after the setter, so the write cannot depend on a later frame or on
    // leaving the scene.
    EXPECT_EQ(run.store().GetInt("REDUCED_MOTION_BOOL", 0), 1);
    // After the reload, reduced motion is on because it was stored, and colour aid because the
    // override still applies to this run.
    run.app.runtime().scenes().LoadScene(lockstep::TitleScene::NAME);
    run.app.Step();
    run.app.Step();
    EXPECT_TRUE(PlayerSettings::ReducedMotionOn());
    EXPECT_TRUE(PlayerSettings::ColourAidOn());
}

// Vibration restores from the store or comes on for the run (the page's ?vibrate), which is not
// written back.
TEST(PlayerSettings, VibrationComesFromTheStoreOrTheRun) {
    {  // one run at a time: the settings are one per process
        lockstep::SettingOverrides vibrate;
        vibrate.vibration = true;
        SettingsRun fromRun(std::nullopt, std::nullopt, vibrate);
        EXPECT_TRUE(PlayerSettings::VibrationOn());
        EXPECT_FALSE(fromRun.store().HasKey("VIBRATION_ON_BOOL"));
        // The player's choice is stored even when it contradicts the run's override; a result of
        // -1 would mean the key was still absent.
        PlayerSettings::I()->SetVibration(false);
        EXPECT_EQ(fromRun.store().GetInt("VIBRATION_ON_BOOL", -1), 0);
    }
    for (const bool stored : {false, true}) {
        // The lambda is called inside the constructor, so capturing the loop variable by reference
        // is sound.
        SettingsRun fromStore(std::nullopt, std::nullopt, {}, [&](engine::PreferenceStore& store) {
            store.SetInt("VIBRATION_ON_BOOL", stored ? 1 : 0);
        });
        EXPECT_EQ(PlayerSettings::VibrationOn(), stored);
    }
}

}  // namespace
