#include "game/Assets/SelectScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/DigitSprites.h"
#include "game/Assets/Palette.h"
#include "game/Assets/UiElements.h"
#include "game/Common/Audio/FrontEndMusic.h"
#include "game/Common/Camera/SceneBackground.h"
#include "game/Common/StageLists/StageLists.h"
#include "game/Common/UI/BackActionButton.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Select/GridLayouter.h"
#include "game/Select/NumberImageShower.h"
#include "game/Select/SelectSceneManager.h"
#include "game/Select/StageButtonController.h"
#include "game/Select/StageButtonGenerator.h"

namespace lockstep {

namespace {

// The game scene's flat palette: its cream ground, tile faces and sides, dark ink.
constexpr engine::Color BACKGROUND = CommonObjects::FRONT_END_BACKGROUND;
constexpr engine::Color DIVIDER{0.89f, 0.855f, 0.78f, 1};
constexpr engine::Color FACE{1, 1, 1, 1};
constexpr engine::Color SIDE{0.74f, 0.72f, 0.69f, 1};
constexpr engine::Color INK = Palette::INK;
constexpr engine::Color ACCENT = Palette::ACCENT;

// Canvas pixels. The header's contents sit low enough to clear a tall phone's notch.
constexpr float HEADER_HEIGHT = 370;
constexpr float HEADER_LINE_Y = -215;
// The custom list's name, between the heading and the divider, clear of both buttons.
constexpr float LIST_NAME_Y = -318;
constexpr float LIST_NAME_WIDTH = 700;
constexpr float SIDE_MARGIN = 30;
constexpr float CELL_MIN_WIDTH = 200;
constexpr glm::vec2 CELL_SPACING{42, 48};
// Room below the full rows for a part-filled last one and the thumb.
constexpr float GRID_BOTTOM_PADDING = 320;
constexpr float BUTTON_RADIUS = 40;
constexpr float BUTTON_DEPTH = 16;  // the darker side showing below the face
constexpr float DIGIT_HEIGHT = 104;
constexpr float DIGIT_GAP = 8;

engine::RectTransform& Stretch(engine::GameObject& object, glm::vec2 offset = {0, 0}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition(offset);
    return rect;
}

// Two digits centred above the border strip; the shower finds them in this order.
void BuildNumber(engine::GameObject& button, std::shared_ptr<const NumberImageHolder> holder) {
    const float digitWidth = DIGIT_HEIGHT * DigitSprites::ASPECT;
    engine::GameObject& number = button.AddChild("Number");
    UiElements::Place(number, {0.5f, 0.5f}, {0, BUTTON_DEPTH / 2 + 10},
                      {2 * digitWidth + DIGIT_GAP, DIGIT_HEIGHT});
    for (const char* name : {"Tens", "Units"}) {
        engine::GameObject& digit = number.AddChild(name);
        const bool units = name[0] == 'U';
        UiElements::Place(digit, {units ? 1.0f : 0.0f, 0.5f},
                          {units ? -digitWidth / 2 : digitWidth / 2, 0},
                          {digitWidth, DIGIT_HEIGHT});
        UiElements::Panel(digit, engine::Image::Shape::Plain, INK, 0);
    }
    number.AddComponent<NumberImageShower>().holder = std::move(holder);
}

// A tile-like button: a white face over a darker side, its number, and an accent strip
// below the number that slides away when the stage is chosen.
engine::Template StageButton(std::shared_ptr<const NumberImageHolder> holder) {
    return engine::Template("StageButton", [holder](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& group = root.AddComponent<engine::CanvasGroup>();
        UiElements::Panel(root.AddChild("Side"), engine::Image::Shape::RoundedRect, SIDE,
                          BUTTON_RADIUS);
        Stretch(root.GetChild(0), {0, -BUTTON_DEPTH / 2});
        engine::GameObject& face = root.AddChild("Face");
        Stretch(face, {0, BUTTON_DEPTH / 2});
        UiElements::Panel(face, engine::Image::Shape::RoundedRect, FACE, BUTTON_RADIUS);
        engine::GameObject& strip = root.AddChild("Border");
        auto& border = UiElements::Place(strip, {0.5f, 0.5f}, {0, -56}, {96, 16});
        UiElements::Panel(strip, engine::Image::Shape::RoundedRect, ACCENT, 8);
        BuildNumber(root, holder);

        auto& button = root.AddComponent<engine::Button>();
        auto& controller = root.AddComponent<StageButtonController>();
        controller.group = &group;
        controller.button = &button;
        controller.border = &border;
        const engine::Handle<StageButtonController> handle = &controller;
        button.SetOnClick([handle] {
            if (StageButtonController* c = handle.Get()) c->OnClick();
        });
    });
}

// One of the header's round buttons: a disc with a white glyph, its plate of the other
// colour filling in at the release, which calls `pre` of the manager; the end of the fill-in
// lets the loaded scene in.
engine::GameObject& BuildHeaderDisc(engine::GameObject& header, const char* name, glm::vec2 anchor,
                                    float x, engine::Color disc, engine::Color fill,
                                    const char* glyph, SelectSceneManager& manager,
                                    void (SelectSceneManager::*pre)()) {
    engine::GameObject& button = header.AddChild(name);
    UiElements::Place(button, anchor, {x, HEADER_LINE_Y}, {150, 150});
    UiElements::Panel(button, engine::Image::Shape::Circle, disc, 0);
    engine::GameObject& plate = button.AddChild("Fill");
    auto& plateRect = Stretch(plate);
    UiElements::Panel(plate, engine::Image::Shape::Circle, fill, 0);
    engine::GameObject& icon = button.AddChild("Glyph");
    Stretch(icon, {0, 6});
    UiElements::Label(icon, glyph, 96, {1, 1, 1, 1}, true);

    auto& controller = button.AddComponent<ButtonController>();
    controller.unmaskBack = &plateRect;
    const engine::Handle<SelectSceneManager> handle = &manager;
    controller.preEvent = [handle, pre] {
        if (SelectSceneManager* m = handle.Get()) (m->*pre)();
    };
    controller.postEvent = [handle] {
        if (SelectSceneManager* m = handle.Get()) m->OnPostTitleBack();
    };
    return button;
}

// The way back to the title, at the header's left: an ink disc with an arrow.
void BuildTitleBackButton(engine::GameObject& header, SelectSceneManager& manager) {
    BuildHeaderDisc(header, SelectScene::TITLE_BACK_BUTTON, {0, 1}, 130, INK, ACCENT, "\u2190",
                    manager, &SelectSceneManager::OnPreTitleBack)
        .AddComponent<BackActionButton>();
}

// The way back to the shipped list, at the header's right while a custom list plays: an
// accent disc with a house.
void BuildShippedListButton(engine::GameObject& header, SelectSceneManager& manager) {
    BuildHeaderDisc(header, SelectScene::SHIPPED_LIST_BUTTON, {1, 1}, -130, ACCENT, INK, "\u2302",
                    manager, &SelectSceneManager::OnPreShippedList);
}

// While a custom list plays: its name under the heading and the way back to the shipped list.
void BuildCustomListLine(engine::GameObject& header, SelectSceneManager& manager) {
    const StageLists& lists = engine::Runtime::Current().Service<StageLists>();
    if (!lists.customPlaying()) return;
    engine::GameObject& name = header.AddChild(SelectScene::LIST_NAME);
    UiElements::Place(name, {0.5f, 1}, {0, LIST_NAME_Y}, {LIST_NAME_WIDTH, 60});
    UiElements::Label(name, lists.playing().name, 44, ACCENT, true);
    BuildShippedListButton(header, manager);
}

// Drawn after the grid and opaque, so buttons scrolled up pass under it; it stops presses too.
void BuildHeader(engine::GameObject& canvas, SelectSceneManager& manager) {
    engine::GameObject& header = canvas.AddChild("Header");
    auto& rect = header.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, HEADER_HEIGHT});
    rect.SetAnchoredPosition({0, 0});
    UiElements::Panel(header, engine::Image::Shape::Plain, BACKGROUND, 0).SetRaycastTarget(true);
    engine::GameObject& line = header.AddChild("Divider");
    UiElements::Place(line, {0.5f, 0}, {0, 3}, {1080 - 2 * SIDE_MARGIN, 6});
    UiElements::Panel(line, engine::Image::Shape::RoundedRect, DIVIDER, 3);
    engine::GameObject& title = header.AddChild("Heading");
    UiElements::Place(title, {0.5f, 1}, {0, HEADER_LINE_Y}, {640, 130});
    UiElements::Label(title, "STAGES", 88, INK, true);
    BuildTitleBackButton(header, manager);
    BuildCustomListLine(header, manager);
}

}  // namespace

void SelectScene::Build(engine::Scene& scene, const StageListData& stages) {
    std::shared_ptr<const NumberImageHolder> digits = DigitSprites::Register();
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);
    scene.CreateObject("Music").AddComponent<FrontEndMusic>();

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Stretch(canvas);
    canvas.AddComponent<SceneBackground>().color = BACKGROUND;

    engine::GameObject& scroll = canvas.AddChild(STAGE_SCROLL);
    auto& viewport = Stretch(scroll, {0, -HEADER_HEIGHT / 2});
    viewport.SetSizeDelta({0, -HEADER_HEIGHT});
    auto& scrollRect = scroll.AddComponent<engine::ScrollRect>();
    engine::GameObject& grid = scroll.AddChild("StageGrid");
    auto& gridRect = grid.AddComponent<engine::RectTransform>();
    gridRect.SetAnchorMin({0, 1});
    gridRect.SetAnchorMax({1, 1});
    gridRect.SetPivot({0.5f, 1});
    gridRect.SetSizeDelta({-2 * SIDE_MARGIN, 0});
    gridRect.SetAnchoredPosition({0, 0});
    scrollRect.content = &gridRect;
    auto& layouter = grid.AddComponent<GridLayouter>();
    layouter.minCellWidth = CELL_MIN_WIDTH;
    layouter.spacing = CELL_SPACING;
    layouter.paddingBottom = GRID_BOTTOM_PADDING;
    // The buttons are built twice in the first frame: the grid follows the second set.
    layouter.autoLayout = true;

    // Both on the canvas, an ancestor of every button, so the manager's borrowed list lives
    // exactly as long as the generator that owns it.
    auto& generator = canvas.AddComponent<StageButtonGenerator>();
    generator.stageButtonParent = &grid.transform();
    generator.stageListData = &stages;
    generator.stageButtonTemplate = StageButton(digits);
    auto& manager = canvas.AddComponent<SelectSceneManager>();
    manager.generator = &generator;

    BuildHeader(canvas, manager);
}

}  // namespace lockstep
