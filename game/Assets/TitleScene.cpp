#include "game/Assets/TitleScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/MuteButtonTemplates.h"
#include "game/Assets/Palette.h"
#include "game/Assets/SettingsTemplates.h"
#include "game/Assets/UiElements.h"
#include "game/Assets/WhiteSprite.h"
#include "game/Common/Camera/SceneBackground.h"
#include "game/Common/Link/LinkSettings.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Game/Player/PlayerViewer.h"
#include "game/Game/Stage/StageGenerator.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Title/TitleCanvasController.h"
#include "game/Title/TitlePlayerJumper.h"
#include "game/Title/UI/InfoController.h"
#include "game/Title/UI/TitleCubeButton.h"

namespace lockstep {

namespace {

using engine::Color;
using engine::Image;

// The front end's palette: the cream ground, the game's ink and its purple.
const Color CREAM = CommonObjects::FRONT_END_BACKGROUND;
const Color INK = Palette::INK;
const Color MUTED{0.16f, 0.17f, 0.2f, 0.6f};
const Color PURPLE = Palette::ACCENT;
const Color WHITE{1, 1, 1, 1};
const Color TILE{0.95f, 0.95f, 0.95f, 1};
const Color VEIL{0.05f, 0.06f, 0.1f, 0.55f};
const Color RULE{0.16f, 0.17f, 0.2f, 0.12f};

// Wider than the cube, so the tile it hops on shows around it.
constexpr float TILE_WIDTH = 1.5f;
constexpr float TILE_THICKNESS = 2 * StageGenerator::FLOOR_DEPTH;
// The name's place below the top edge, under the info button; it rises into it as the cover
// goes and lifts off a little as the canvas closes.
constexpr float LOGO_Y = -420;
constexpr float LOGO_RISE = 230;
constexpr float LOGO_LIFT = 80;
constexpr int ICON_SIZE = 64;
constexpr const char* PLAY_ICON = "titlePlayIcon";
// The info window's link buttons.
constexpr float LINK_HEIGHT = 130;
constexpr float LINK_GAP = 30;

/// A white play triangle pointing right, its edges smoothed over a pixel.
std::shared_ptr<const engine::Sprite> PlayIcon() {
    constexpr float n = ICON_SIZE;
    return WhiteSprite::Draw(PLAY_ICON, ICON_SIZE, 100.0f, [](float x, float y) {
        // Inside the upright left edge and the two slanted ones, as distances in pixels.
        const float left = x + 0.38f * n;
        const float slanted = ((0.4f * n - x) * (0.5f / 0.78f) - std::abs(y)) / 1.2f;
        return std::min(left, slanted) + 0.5f;
    });
}

std::shared_ptr<const engine::AnimationClip> ShowClip() {
    using namespace engine::Property;
    auto clip = std::make_shared<engine::AnimationClip>(TitleScene::SHOW_LENGTH);
    clip->Track<GraphicAlpha>("Cover").Key(0, 1.0f).Key(0.7, 1.0f).Key(1.1, 0.0f);
    clip->Track<Active>("Cover").Key(0, true).Key(1.1, false).Step();
    clip->Track<LocalScale>("Logo")
        .FullMotionOnly()
        .Key(0.1, {0, 0, 1})
        .Key(0.4, {1.12f, 1.12f, 1})
        .Key(0.55, {1, 1, 1});
    clip->Track<CanvasGroupAlpha>("Logo").Key(0.1, 0.0f).Key(0.3, 1.0f);
    clip->Track<AnchoredPosition>("Logo")
        .FullMotionOnly()
        .Key(0.7, {0, LOGO_Y - LOGO_RISE})
        .Key(1.1, {0, LOGO_Y});
    // Still: the name fades in where it stays.
    clip->Track<LocalScale>("Logo").ReducedMotionOnly().Key(0, {1, 1, 1});
    clip->Track<AnchoredPosition>("Logo").ReducedMotionOnly().Key(0, {0, LOGO_Y});
    clip->Track<GraphicAlpha>("Logo/Tagline").Key(0, 0.0f).Key(1.1, 0.0f).Key(1.4, MUTED.a);
    clip->Track<Active>("InfoButton").Key(0, false).Key(1.2, true).Step();
    clip->Track<CanvasGroupAlpha>("InfoButton").Key(1.2, 0.0f).Key(1.5, 1.0f);
    clip->AddEvent(0.1, "OnPlayInSE");
    clip->AddEvent(0.7, "OnPlayCoverHideSE");
    clip->AddEvent(1.2, "OnPlayFinishSE");
    clip->AddEvent(TitleScene::SHOW_LENGTH, "OnShowFinished");
    return clip;
}

std::shared_ptr<const engine::AnimationClip> HideClip() {
    using namespace engine::Property;
    auto clip = std::make_shared<engine::AnimationClip>(TitleScene::HIDE_LENGTH);
    clip->Track<CanvasGroupAlpha>("Logo").Key(0, 1.0f).Key(0.3, 0.0f);
    clip->Track<AnchoredPosition>("Logo")
        .FullMotionOnly()
        .Key(0, {0, LOGO_Y})
        .Key(0.3, {0, LOGO_Y + LOGO_LIFT});
    clip->Track<AnchoredPosition>("Logo").ReducedMotionOnly().Key(0, {0, LOGO_Y});
    // Gone at once: the info window cannot open on the way out.
    clip->Track<Active>("InfoButton").Key(0, false).Step();
    return clip;
}

/// A rounded panel button with a centred label, its middle `y` below the parent's top edge,
/// clicked through `onClick`.
engine::GameObject& LinkButton(engine::GameObject& parent, const char* name, const char* label,
                               float y, Color fill, Color ink, std::function<void()> onClick) {
    engine::GameObject& object = parent.AddChild(name);
    UiElements::Place(object, {0.5f, 1}, {0, y}, {640, LINK_HEIGHT});
    UiElements::Panel(object, Image::Shape::RoundedRect, fill, LINK_HEIGHT / 2);
    engine::GameObject& text = object.AddChild("Label");
    MenuCanvas::Stretch(text);
    UiElements::Label(text, label, 58, ink, true);
    object.AddComponent<engine::Button>().SetOnClick(std::move(onClick));
    return object;
}

/// Calls `op` on the info controller if it is still there.
std::function<void()> Call(engine::Handle<InfoController> info, void (InfoController::*op)()) {
    return [info, op] {
        if (InfoController* c = info.Get()) (c->*op)();
    };
}

engine::GameObject& BuildPlayButton(engine::GameObject& canvas) {
    engine::GameObject& button = canvas.AddChild(TitleScene::PLAY_BUTTON);
    UiElements::Place(button, {0.5f, 0.2f}, {0, 0}, {560, 190});
    UiElements::Panel(button, Image::Shape::RoundedRect, INK, 95);
    // Fades the button as one when it leaves with reduced motion.
    button.AddComponent<engine::CanvasGroup>();
    // The fill that sweeps in from the middle at the release, over the label.
    engine::GameObject& fill = button.AddChild("Fill");
    auto& fillRect = MenuCanvas::Stretch(fill);
    UiElements::Panel(fill, Image::Shape::RoundedRect, PURPLE, 95);
    engine::GameObject& icon = button.AddChild("Icon");
    UiElements::Place(icon, {0.5f, 0.5f}, {-110, 0}, {84, 84});
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.SetSprite(PLAY_ICON);
    iconImage.SetColor(WHITE);
    engine::GameObject& label = button.AddChild("Label");
    UiElements::Place(label, {0.5f, 0.5f}, {40, 0}, {300, 150});
    UiElements::Label(label, "Play", 88, WHITE, true);

    auto& controller = button.AddComponent<ButtonController>();
    controller.normalTextImage = &iconImage;
    controller.unmaskBack = &fillRect;
    return button;
}

void BuildInfoWindow(engine::GameObject& canvas, engine::Handle<InfoController> info,
                     InfoController& controller) {
    engine::GameObject& window = canvas.AddChild("InfoWindow");
    MenuCanvas::Stretch(window);
    engine::GameObject& veil = window.AddChild("Veil");
    MenuCanvas::Stretch(veil);
    // A pointer target: nothing under the window takes a press while it is open.
    UiElements::Panel(veil, Image::Shape::Plain, VEIL, 0).SetRaycastTarget(true);

    // Top to bottom: what the game is, the settings, the links; as tall as the settings
    // this device offers make it.
    constexpr float SETTINGS_TOP = -400;
    const float linksTop = SETTINGS_TOP - SettingsTemplates::Height() - 40;
    const float height = -linksTop + 2 * LINK_HEIGHT + LINK_GAP + 70;
    engine::GameObject& panel = window.AddChild("Panel");
    UiElements::Place(panel, {0.5f, 0.5f}, {0, 0}, {900, height});
    UiElements::Panel(panel, Image::Shape::RoundedRect, CREAM, 60).SetRaycastTarget(true);
    engine::GameObject& heading = panel.AddChild("Heading");
    UiElements::Place(heading, {0.5f, 1}, {0, -120}, {680, 130});
    UiElements::Label(heading, "About", 88, INK, true);
    engine::GameObject& body = panel.AddChild("Body");
    UiElements::Place(body, {0.5f, 1}, {0, -290}, {740, 170});
    UiElements::Label(body,
                      "Two cubes hop to one beat.\nTap to swap them, and land each\non the colour "
                      "waiting for it.",
                      44, MUTED, false);
    engine::GameObject& rule = panel.AddChild("Rule");
    UiElements::Place(rule, {0.5f, 1}, {0, SETTINGS_TOP + 10}, {SettingsTemplates::ROW_WIDTH, 4});
    UiElements::Panel(rule, Image::Shape::RoundedRect, RULE, 2);

    SettingsTemplates::AddTo(panel, {0.5f, 1}, {0, SETTINGS_TOP}, SettingsTemplates::OnCream());

    LinkButton(panel, TitleScene::POLICY_BUTTON, "Privacy policy", linksTop - LINK_HEIGHT / 2, INK,
               WHITE, Call(info, &InfoController::LinkPolicy));
    LinkButton(panel, TitleScene::STORE_BUTTON, "More from us",
               linksTop - LINK_HEIGHT * 1.5f - LINK_GAP, PURPLE, WHITE,
               Call(info, &InfoController::LinkStore));

    engine::GameObject& close = panel.AddChild(TitleScene::CLOSE_INFO_BUTTON);
    UiElements::Place(close, {1, 1}, {-80, -80}, {120, 120});
    UiElements::Panel(close, Image::Shape::Circle, INK, 0);
    engine::GameObject& cross = close.AddChild("Label");
    MenuCanvas::Stretch(cross);
    UiElements::Label(cross, "\u00d7", 90, WHITE, true);
    close.AddComponent<engine::Button>().SetOnClick(Call(info, &InfoController::CloseInfo));

    controller.infoWindow = &window;
}

void BuildCanvas(engine::Scene& scene, TitlePlayerJumper& jumper) {
    engine::GameObject& canvas = scene.CreateObject("TitleCanvas");
    canvas.AddComponent<engine::Canvas>();
    MenuCanvas::Stretch(canvas);
    canvas.AddComponent<engine::Animator>().SetController(TitleScene::CanvasController());

    // First, so it hides the cube and the background but not the name popping in over it.
    engine::GameObject& cover = canvas.AddChild("Cover");
    MenuCanvas::Stretch(cover);
    UiElements::Panel(cover, Image::Shape::Plain, CREAM, 0);

    // Over the cube: presses there are presses on play.
    engine::GameObject& cube = canvas.AddChild(TitleScene::CUBE_BUTTON);
    UiElements::Place(cube, {0.5f, 0.5f}, {0, 60}, {420, 520});
    auto& cubeButton = cube.AddComponent<TitleCubeButton>();

    engine::GameObject& logo = canvas.AddChild("Logo");
    UiElements::Place(logo, {0.5f, 1}, {0, LOGO_Y}, {1000, 330});
    logo.AddComponent<engine::CanvasGroup>();
    engine::GameObject& name = logo.AddChild("Name");
    UiElements::Place(name, {0.5f, 0.5f}, {0, 50}, {1000, 200});
    UiElements::Label(name, "LOCKSTEP", 150, INK, true);
    engine::GameObject& bar = logo.AddChild("Bar");
    UiElements::Place(bar, {0.5f, 0.5f}, {0, -65}, {220, 16});
    UiElements::Panel(bar, Image::Shape::RoundedRect, PURPLE, 8);
    engine::GameObject& tagline = logo.AddChild("Tagline");
    UiElements::Place(tagline, {0.5f, 0.5f}, {0, -130}, {1000, 80});
    UiElements::Label(tagline, "two cubes, one beat", 54, MUTED, false);

    engine::GameObject& play = BuildPlayButton(canvas);
    auto& playController = *play.GetComponent<ButtonController>();
    cubeButton.playButton = &playController;

    engine::GameObject& infoButton = canvas.AddChild(TitleScene::INFO_BUTTON);
    // Clear of a tall phone's notch and rounded corner.
    UiElements::Place(infoButton, {1, 1}, {-130, -210}, {130, 130});
    infoButton.AddComponent<engine::CanvasGroup>();
    UiElements::Panel(infoButton, Image::Shape::Ring, INK, 0).SetRingThickness(10);
    engine::GameObject& mark = infoButton.AddChild("Label");
    MenuCanvas::Stretch(mark);
    UiElements::Label(mark, "i", 80, INK, true);

    // Opposite the info button, as clear of the notch; sound can be switched off at once.
    MuteButtonTemplates::AddTo(canvas, {0, 1}, {130, -210});

    // The window last: it draws over everything else.
    auto& info = canvas.AddComponent<InfoController>();
    info.playButton = &playController;
    info.policyURL = LinkSettings::PolicyURL();
    info.storeURL = LinkSettings::DeveloperURL();
    const engine::Handle<InfoController> infoHandle = &info;
    infoButton.AddComponent<engine::Button>().SetOnClick(
        Call(infoHandle, &InfoController::OpenInfo));
    BuildInfoWindow(canvas, infoHandle, info);

    // Added after the children it animates and the play button it hides at creation.
    auto& title = canvas.AddComponent<TitleCanvasController>();
    title.playButton = play.GetComponent<engine::RectTransform>();
    const engine::Handle<TitlePlayerJumper> player = &jumper;
    const engine::Handle<TitleCanvasController> titleHandle = &title;
    // One press: the cube leaves (and with it, in time, the scene), the canvas closes and the
    // play button slides away.
    playController.preEvent = [player, titleHandle] {
        if (TitlePlayerJumper* p = player.Get()) p->OnClick();
        if (TitleCanvasController* t = titleHandle.Get()) {
            t->OnHideCanvas();
            t->OnHideScene();
        }
    };
}

TitlePlayerJumper& BuildPlayer(engine::Scene& scene) {
    engine::GameObject& floor = scene.CreateObject("TitleFloor");
    floor.transform().SetPosition({0, -StageGenerator::FLOOR_DEPTH, 0});
    floor.transform().SetLocalScale({TILE_WIDTH, TILE_THICKNESS, TILE_WIDTH});
    auto& tile = floor.AddComponent<engine::MeshRenderer>();
    tile.material().SetColor(TILE);

    engine::GameObject& player = scene.CreateObject("TitlePlayer");
    engine::GameObject& model = player.AddChild("Model");
    model.transform().SetLocalPosition({0, 0.5f, 0});
    model.AddComponent<engine::MeshRenderer>().material().SetColor(PURPLE);
    player.AddComponent<PlayerViewer>().PlayerColor = PURPLE;
    auto& jumper = player.AddComponent<TitlePlayerJumper>();
    jumper.floor = &tile;
    return jumper;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> TitleScene::CanvasController() {
    static const std::shared_ptr<const engine::AnimatorController> graph = [] {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddTrigger(TitleCanvasController::CLOSE_TRIGGER);
        controller->AddState(SHOW_STATE, ShowClip());
        controller->AddState(SHOWN_STATE, nullptr);
        controller->AddState(HIDE_STATE, HideClip());
        controller->AddTransition(SHOW_STATE, SHOWN_STATE).AtEnd();
        controller->AddTransition(SHOW_STATE, HIDE_STATE)
            .OnTrigger(TitleCanvasController::CLOSE_TRIGGER);
        controller->AddTransition(SHOWN_STATE, HIDE_STATE)
            .OnTrigger(TitleCanvasController::CLOSE_TRIGGER);
        return controller;
    }();
    return graph;
}

void TitleScene::Build(engine::Scene& scene) {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
    if (!library.Find(PLAY_ICON)) library.Register(PlayIcon());
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);
    // Coming back from a stage, the camera still clears to that stage's colour.
    scene.CreateObject("Background").AddComponent<SceneBackground>().color = CREAM;
    // The clock the cube hops to.
    scene.CreateObject("GameManager").AddComponent<GameTimer>();
    BuildCanvas(scene, BuildPlayer(scene));
}

}  // namespace lockstep
