#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using engine::FocusNavigator;
using engine::GameObject;
using Direction = engine::FocusNavigator::Direction;

namespace {

// Takes the pad's face buttons while nothing covers it, as the game's play area does.
class PlayArea : public engine::Component, public engine::PointerHandler {
  public:
    FocusRole focusRole() const override { return FocusRole::PlayArea; }
};

GameObject& AddButton(GameObject& parent, const std::string& name, glm::vec2 at) {
    GameObject& o = ui_test::Element(parent, name.c_str(), at, {200, 150}).gameObject();
    o.AddComponent<engine::Button>();
    return o;
}

// A raycast-target image over `at`: presses there stop on it.
GameObject& AddOverlay(GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
    GameObject& o = ui_test::Element(parent, name, at, size).gameObject();
    o.AddComponent<engine::Image>().SetRaycastTarget(true);
    return o;
}

std::string NameOf(const GameObject* o) {
    return o ? o->name() : "none";
}

// Three rows of three buttons, 300 canvas pixels apart round the middle of the screen, and a
// lone one below and left of them.
class FocusGrid : public testing::Test {
  protected:
    FocusGrid() : canvas(ui_test::MakeCanvas()) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const std::string name = "R" + std::to_string(row) + "C" + std::to_string(column);
                buttons[name] =
                    &AddButton(canvas, name, {300.0f * (column - 1), 300.0f * (1 - row)});
            }
        }
        buttons["Far"] = &AddButton(canvas, "Far", {-400, -700});
    }

    std::string From(const std::string& name, Direction direction) const {
        return NameOf(
            FocusNavigator::Nearest(FocusNavigator::MiddleOf(*buttons.at(name)), direction));
    }

    engine::HeadlessApp app;
    GameObject& canvas;
    std::map<std::string, GameObject*> buttons;
};

}  // namespace

TEST_F(FocusGrid, MovesToTheNearestButtonInThePressedDirectionOrNowhere) {
    const struct {
        const char* from;
        Direction direction;
        const char* to;
    } cases[] = {
        {"R1C1", Direction::Up, "R0C1"},
        {"R1C1", Direction::Down, "R2C1"},
        {"R1C1", Direction::Left, "R1C0"},
        {"R1C1", Direction::Right, "R1C2"},
        {"R0C0", Direction::Up, "none"},
        {"R0C0", Direction::Left, "none"},
        {"R0C2", Direction::Right, "none"},
        {"R2C2", Direction::Left, "R2C1"},
        // Below the grid only the lone button, reached from the columns within 45 degrees.
        {"R2C0", Direction::Down, "Far"},
        {"R2C1", Direction::Down, "Far"},
        {"R2C2", Direction::Down, "none"},
        {"R0C0", Direction::Left, "none"},
        // Across counts twice what along does: nearly straight up beats the diagonal.
        {"Far", Direction::Up, "R2C0"},
        {"Far", Direction::Right, "R2C1"},
        {"Far", Direction::Down, "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(From(c.from, c.direction), c.to)
            << c.from << " moving " << static_cast<int>(c.direction);
    }
}

TEST_F(FocusGrid, PassesOverButtonsThatAPressCouldNotReach) {
    // Each case spoils R1C1 one way; moving right from R1C0 then lands on R1C2.
    GameObject& front = ui_test::MakeCanvas(5);
    const std::vector<std::pair<const char*, std::function<void(GameObject&)>>> spoilers = {
        {"inactive", [](GameObject& b) { b.SetActive(false); }},
        {"not interactable",
         [](GameObject& b) { b.GetComponent<engine::Button>()->SetInteractable(false); }},
        {"button disabled",
         [](GameObject& b) { b.GetComponent<engine::Button>()->SetEnabled(false); }},
        {"in a transparent group",
         [](GameObject& b) { b.AddComponent<engine::CanvasGroup>().SetAlpha(0); }},
        {"in a group that takes no input",
         [](GameObject& b) { b.AddComponent<engine::CanvasGroup>().SetInteractable(false); }},
        {"popped away",
         [](GameObject& b) {
             b.transform().SetLocalScale({0, 0, 1});
         }},
        {"off the screen",
         [](GameObject& b) {
             b.transform().SetPosition({2400, 960, 0});
         }},
        {"under a later overlay",
         [this](GameObject&) {
             AddOverlay(canvas, "Veil", {0, 0}, {250, 250});
         }},
        {"under a higher canvas",
         [&front](GameObject&) {
             AddOverlay(front, "Veil", {0, 0}, {250, 250});
         }},
    };
    ASSERT_EQ(From("R1C0", Direction::Right), "R1C1");
    for (const auto& [what, spoil] : spoilers) {
        GameObject& spoilt = AddButton(canvas, "Spoilt", {0, 0});
        buttons["R1C1"]->SetActive(false);
        spoil(spoilt);
        EXPECT_EQ(From("R1C0", Direction::Right), "R1C2") << what;
        GameObject::Destroy(spoilt);
        if (GameObject* veil = GameObject::Find("Veil")) GameObject::Destroy(*veil);
        app.Step();
    }
}

TEST_F(FocusGrid, ShowsOnlyWhenAskedStartsNearestTheMiddleAndStaysAtTheEdge) {
    FocusNavigator& focus = FocusNavigator::Current();
    EXPECT_FALSE(focus.shown());
    EXPECT_EQ(focus.focused(), nullptr) << "nothing is focused before a pad or key is used";
    focus.Move(Direction::Right);
    EXPECT_EQ(NameOf(focus.focused()), "R1C1") << "the first move only shows the focus";
    focus.Move(Direction::Right);
    focus.Move(Direction::Right);
    EXPECT_EQ(NameOf(focus.focused()), "R1C2");
    focus.Hide();
    EXPECT_EQ(focus.focused(), nullptr);
    focus.Show();
    EXPECT_EQ(NameOf(focus.focused()), "R1C1") << "hiding forgets where the focus stood";
}

TEST_F(FocusGrid, FollowsAScreenComingInUntilMovedAndLeavesAButtonThatGoes) {
    FocusNavigator& focus = FocusNavigator::Current();
    buttons["R1C1"]->SetActive(false);
    focus.Show();
    EXPECT_EQ(NameOf(focus.focused()), "R0C1");
    buttons["R1C1"]->SetActive(true);  // scaled in, say
    focus.Refresh();
    EXPECT_EQ(NameOf(focus.focused()), "R1C1");
    focus.Move(Direction::Up);
    buttons["R1C1"]->SetActive(false);
    buttons["R1C1"]->SetActive(true);
    focus.Refresh();
    EXPECT_EQ(NameOf(focus.focused()), "R0C1") << "a focus the player moved stays put";
    buttons["R0C1"]->SetActive(false);
    focus.Refresh();
    EXPECT_EQ(NameOf(focus.focused()), "R1C1") << "off a button that went, back to the middle";
}

TEST_F(FocusGrid, NothingIsFocusedWhileThePlayAreaTakesTheMiddleOfTheScreen) {
    GameObject& area = canvas.AddChild("PlayArea");
    area.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
    area.AddComponent<PlayArea>();
    // Drawn after the grid, the area is what a press at the middle reaches.
    FocusNavigator::Current().Show();
    EXPECT_TRUE(FocusNavigator::PlayAreaLive());
    EXPECT_FALSE(FocusNavigator::IsCandidate(*buttons["R1C1"]));
    EXPECT_EQ(FocusNavigator::Current().focused(), nullptr);

    // A screen on top: only its own button is a candidate, and it takes the focus.
    GameObject& screen = ui_test::MakeCanvas(5);
    AddOverlay(screen, "Veil", {0, 0}, {1080, 1920});
    AddButton(screen, "Resume", {0, 100});
    EXPECT_FALSE(FocusNavigator::PlayAreaLive());
    EXPECT_FALSE(FocusNavigator::IsCandidate(*buttons["R1C1"])) << "under the screen";
    FocusNavigator::Current().Refresh();
    EXPECT_EQ(NameOf(FocusNavigator::Current().focused()), "Resume");
}

// A scroll view below a header, holding a column of ten buttons 300 canvas pixels apart: the
// focus walks down it and back up, and each button it lands on is scrolled into the view.
TEST(FocusNavigator, ScrollsTheFocusedButtonIntoItsViewBothWays) {
    engine::HeadlessApp app;
    GameObject& canvas = ui_test::MakeCanvas();
    auto& viewport = ui_test::Element(canvas, "View", {0, -200}, {1080, 1200});
    auto& view = viewport.gameObject().AddComponent<engine::ScrollRect>();
    auto& content = ui_test::Element(viewport.gameObject(), "Content", {0, 0}, {1000, 3000});
    content.SetAnchorMin({0.5f, 1});
    content.SetAnchorMax({0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    view.content = &content;
    for (int i = 0; i < 10; ++i) {
        GameObject& b = AddButton(content.gameObject(), "B" + std::to_string(i), {0, 0});
        auto* rect = b.GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetAnchoredPosition({0, -150.0f - 300.0f * i});
    }
    // Over everything above the view, as the select's header is: drawn later, it covers the
    // buttons scrolled up under it.
    AddOverlay(canvas, "Header", {0, 760}, {1080, 400});
    const auto [viewLow, viewHigh] = viewport.WorldBounds();

    FocusNavigator& focus = FocusNavigator::Current();
    auto moveTo = [&](Direction direction, int i) {
        focus.Move(direction);
        ASSERT_EQ(NameOf(focus.focused()), "B" + std::to_string(i));
        const auto [low, high] =
            focus.focused()->GetComponent<engine::RectTransform>()->WorldBounds();
        EXPECT_GE(low.y, viewLow.y) << "B" << i << " shows";
        EXPECT_LE(high.y, viewHigh.y) << "B" << i << " shows";
    };
    focus.Show();
    moveTo(Direction::Up, 0);
    for (int i = 1; i < 10; ++i) moveTo(Direction::Down, i);
    EXPECT_GT(view.position(), 1500) << "the view scrolled down to the last button";
    // Back up past the buttons scrolled off under the header.
    for (int i = 8; i >= 0; --i) moveTo(Direction::Up, i);
    EXPECT_LT(view.position(), 100);
}

// Two buttons as near the middle as each other, on canvases made in one order and drawn in
// the other: the focus starts on the one drawn first.
TEST(FocusNavigator, ATieGoesToTheButtonDrawnFirst) {
    engine::HeadlessApp app;
    GameObject& front = ui_test::MakeCanvas(5);
    GameObject& back = ui_test::MakeCanvas(0);
    AddButton(front, "Right", {300, 0});
    AddButton(back, "Left", {-300, 0});
    FocusNavigator::Current().Show();
    EXPECT_EQ(NameOf(FocusNavigator::Current().focused()), "Left");
}
