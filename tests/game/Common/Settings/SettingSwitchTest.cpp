#include "game/Common/Settings/SettingSwitch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/SettingsTemplates.h"
#include "game/Assets/TitleScene.h"
#include "tests/game/GameTestSupport.h"

namespace {

using lockstep::SettingsTemplates;
using lockstep::SettingSwitch;

/// The game from its title, on a device with a motor or without.
class SettingsRun : public gametest::GameRig {
  public:
    explicit SettingsRun(bool motor) {
        if (motor) app.runtime().Service<engine::Vibration>().SetOutput([](int) {});
        app.runtime().scenes().LoadScene(lockstep::TitleScene::NAME);
        app.RunUntil(2.0);  // the info button is up
    }
    void OpenInfo() { Click(lockstep::TitleScene::INFO_BUTTON); }
    /// Into a stage and its pause screen, which opens while the stage waits.
    void OpenPause() {
        app.runtime().scenes().LoadScene(lockstep::GameScene::NAME);
        app.RunUntil(Now() + 1.5);
        app.input().Back();
        app.RunUntil(Now() + 0.5);
    }
    double Now() { return app.runtime().clock().time(); }
    static SettingSwitch* Row(const char* name) {
        engine::GameObject* row = engine::GameObject::Find(name);
        return row ? row->GetComponent<SettingSwitch>() : nullptr;
    }
    /// What the row shows: the word, and which side the knob is on.
    static std::string Shown(const char* name) {
        const SettingSwitch* row = Row(name);
        if (!row) return "missing";
        const float x = row->knob.Get()->anchoredPosition().x;
        return row->state.Get()->text() + (x > 0 ? " right" : x < 0 ? " left" : " middle");
    }
};

struct Row {
    const char* name;
    const char* key;
    bool byDefault;
};

const Row ROWS[] = {
    {SettingsTemplates::SOUND_SWITCH, "EFFECTS_ON_BOOL", true},
    {SettingsTemplates::MUSIC_SWITCH, "MUSIC_ON_BOOL", true},
    {SettingsTemplates::REDUCED_MOTION_SWITCH, "REDUCED_MOTION_BOOL", false},
    {SettingsTemplates::COLOUR_AID_SWITCH, "COLOUR_AID_BOOL", false},
    {SettingsTemplates::VIBRATION_SWITCH, "VIBRATION_ON_BOOL", false},
};

std::string Shows(bool on) {
    return on ? "ON right" : "OFF left";
}

// Each switch flips on the title, is stored at once, and the pause screen of a stage loaded
// after shows the same choice and flips it back.
TEST(SettingSwitch, TheTitleAndThePauseScreenFlipAndStoreTheSameSettings) {
    SettingsRun run(true);
    run.OpenInfo();
    for (const Row& row : ROWS) {
        ASSERT_EQ(SettingsRun::Shown(row.name), Shows(row.byDefault)) << row.name;
        run.Click(row.name);
        EXPECT_EQ(run.store().GetInt(row.key, -1), row.byDefault ? 0 : 1) << row.name;
        run.app.RunUntil(run.Now() + SettingSwitch::KNOB_SLIDE_DURATION + 0.05);
        EXPECT_EQ(SettingsRun::Shown(row.name), Shows(!row.byDefault)) << row.name;
    }
    run.OpenPause();
    for (const Row& row : ROWS) {
        EXPECT_EQ(SettingsRun::Shown(row.name), Shows(!row.byDefault)) << row.name;
        run.Click(row.name);
        EXPECT_EQ(run.store().GetInt(row.key, -1), row.byDefault ? 1 : 0) << row.name;
        EXPECT_EQ(SettingSwitch::IsOn(SettingsRun::Row(row.name)->setting), row.byDefault)
            << row.name;
    }
}

// With reduced motion on, the knob jumps to its side in the frame of the click; else it slides.
TEST(SettingSwitch, TheKnobSlidesUnlessMotionIsReduced) {
    SettingsRun run(false);
    run.OpenInfo();
    const char* aid = SettingsTemplates::COLOUR_AID_SWITCH;
    run.Click(aid);
    EXPECT_NE(SettingsRun::Shown(aid), "ON right") << "still on its way";
    run.Click(SettingsTemplates::REDUCED_MOTION_SWITCH);
    run.app.RunUntil(run.Now() + 0.5);
    run.Click(aid);
    EXPECT_EQ(SettingsRun::Shown(aid), "OFF left");
}

// Vibration is offered only where the device can vibrate; the rest everywhere, in one column.
TEST(SettingSwitch, TheVibrationSwitchShowsOnlyWhereTheDeviceCanVibrate) {
    for (const bool motor : {false, true}) {
        SettingsRun run(motor);
        run.OpenInfo();
        EXPECT_EQ(SettingsRun::Row(SettingsTemplates::VIBRATION_SWITCH) != nullptr, motor);
        float above = 1e9f;
        for (const Row& row : ROWS) {
            const SettingSwitch* s = SettingsRun::Row(row.name);
            if (!s) continue;
            const glm::vec2 at = s->GetComponent<engine::RectTransform>()->anchoredPosition();
            EXPECT_EQ(at.x, 0) << row.name;
            EXPECT_LE(at.y, above - SettingsTemplates::ROW_HEIGHT) << row.name;
            above = at.y;
        }
    }
}

}  // namespace
