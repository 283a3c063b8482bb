/*
 * Lays out the settings list from a fixed table, keeping the rows whose setting the switch
 * component says is offered. AddTo stacks those rows below a parent and Height tells a caller how
 * much room they take; both count through the same filter, so the two agree. Each row wires its
 * knob, track and word into a SettingSwitch, and a button over the row flips it.
 */
#include "game/Assets/SettingsTemplates.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/Palette.h"
#include "game/Assets/UiElements.h"
#include "game/Common/Settings/SettingSwitch.h"

namespace lockstep {

namespace {

using Setting = SettingSwitch::Setting;

struct Row {
    Setting setting;
    const char* name;
    const char* label;
};

// The order here is the order on screen, from the top down. The names become the rows' object
// names.
constexpr Row ROWS[] = {
    {Setting::Effects, SettingsTemplates::SOUND_SWITCH, "Sound"},
    {Setting::Music, SettingsTemplates::MUSIC_SWITCH, "Music"},
    {Setting::ReducedMotion, SettingsTemplates::REDUCED_MOTION_SWITCH, "Reduced motion"},
    {Setting::ColourAid, SettingsTemplates::COLOUR_AID_SWITCH, "Colour aid"},
    {Setting::Vibration, SettingsTemplates::VIBRATION_SWITCH, "Vibration"},
};

const engine::Color WHITE{1, 1, 1, 1};
constexpr float LABEL_SIZE = 52;
constexpr float WORD_SIZE = 40;
constexpr glm::vec2 TRACK_SIZE{164, 84};
constexpr float KNOB_SIDE = 66;

std::vector<Row> Offered() {
    std::vector<Row> rows;
    for (const Row& row : ROWS) {
        if (SettingSwitch::Offered(row.setting)) rows.push_back(row);
    }
    return rows;
}

// `y` is the row's middle measured from the list's top edge, so it is negative for rows inside the
// list.
void BuildRow(engine::GameObject& list, const Row& row, float y,
              const SettingsTemplates::Look& look) {
    engine::GameObject& object = list.AddChild(row.name);
    UiElements::Place(object, {0.5f, 1}, {0, y},
                      {SettingsTemplates::ROW_WIDTH, SettingsTemplates::ROW_HEIGHT});

    engine::GameObject& label = object.AddChild("Label");
    // Positions are of middles: 230 with a width of 440 puts the text's left edge 10 pixels inside
    // the row.
    UiElements::Place(label, {0, 0.5f}, {230, 0}, {440, SettingsTemplates::ROW_HEIGHT});
    UiElements::Label(label, row.label, LABEL_SIZE, look.ink, false)
        .SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::GameObject& word = object.AddChild("State");
    // The word's right edge lies 190 pixels from the row's right edge and the track's left edge
    // 172, which leaves a gap of 18.
    UiElements::Place(word, {1, 0.5f}, {-250, 0}, {120, SettingsTemplates::ROW_HEIGHT});
    auto& state = UiElements::Label(word, "OFF", WORD_SIZE, look.ink, true);
    state.SetAlignment(engine::TextAnchor::MiddleRight);

    engine::GameObject& track = object.AddChild("Track");
    UiElements::Place(track, {1, 0.5f}, {-TRACK_SIZE.x / 2 - 8, 0}, TRACK_SIZE);
    auto& trackImage = UiElements::Panel(track, engine::Image::Shape::RoundedRect, look.trackOff,
                                         TRACK_SIZE.y / 2);
    engine::GameObject& knob = track.AddChild("Knob");
    auto& knobRect = UiElements::Place(knob, {0.5f, 0.5f}, {0, 0}, {KNOB_SIDE, KNOB_SIDE});
    UiElements::Panel(knob, engine::Image::Shape::Circle, WHITE, 0);

    auto& toggle = object.AddComponent<SettingSwitch>();
    toggle.setting = row.setting;
    toggle.knob = &knobRect;
    // The middle of the track's rounded end: (164 - 84) / 2 = 40 from the centre. There the knob,
    // 66 wide in a track 84 high, keeps a rim of 9 pixels.
    toggle.knobOnX = (TRACK_SIZE.x - TRACK_SIZE.y) / 2;
    toggle.track = &trackImage;
    toggle.trackOn = look.trackOn;
    toggle.trackOff = look.trackOff;
    toggle.state = &state;
    // The click holds a handle rather than a pointer, and a press does nothing once the handle
    // yields null.
    const engine::Handle<SettingSwitch> handle = &toggle;
    object.AddComponent<engine::Button>().SetOnClick([handle] {
        if (SettingSwitch* s = handle.Get()) s->Flip();
    });
}

}  // namespace

SettingsTemplates::Look SettingsTemplates::OnCream() {
    // The ink itself, thinned to 0.28 alpha so that the ground shows through the track when off.
    engine::Color off = Palette::INK;
    off.a = 0.28f;
    return {Palette::INK, Palette::ACCENT, off};
}

SettingsTemplates::Look SettingsTemplates::OnNight() {
    return {WHITE, Palette::ACCENT, {1, 1, 1, 0.22f}};
}

// Five rows give 580 pixels, four give 464.
float SettingsTemplates::Height() {
    return ROW_PITCH * static_cast<float>(Offered().size());
}

engine::GameObject& SettingsTemplates::AddTo(engine::GameObject& parent, glm::vec2 anchor,
                                             glm::vec2 top, const Look& look) {
    const std::vector<Row> rows = Offered();
    const float height = ROW_PITCH * static_cast<float>(rows.size());
    engine::GameObject& list = parent.AddChild(SETTINGS_LIST);
    // `top` is the top edge but the list is placed by its middle, hence the half height: with five
    // rows and top.y at 0 the middle is at -290.
    UiElements::Place(list, anchor, {top.x, top.y - height / 2}, {ROW_WIDTH, height});
    for (size_t i = 0; i < rows.size(); ++i) {
        // Half a pitch puts the first row's middle at -58 and the second's at -174, leaving 6
        // pixels free above and below each row.
        BuildRow(list, rows[i], -ROW_PITCH * (static_cast<float>(i) + 0.5f), look);
    }
    return list;
}

}  // namespace lockstep
