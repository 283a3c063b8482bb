#include "game/Assets/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/ClearCanvasTemplates.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/GameSprites.h"
#include "game/Assets/PauseCanvasTemplates.h"
#include "game/Assets/PlayerTemplates.h"
#include "game/Assets/PopperTemplates.h"
#include "game/Assets/RetryCanvasTemplates.h"
#include "game/Assets/StageTemplates.h"
#include "game/Common/UI/BackgroundParticleHider.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Game/Debug/AutoPlayManager.h"
#include "game/Game/Debug/DebugStageController.h"
#include "game/Game/GameManager/GameMusicPlayer.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Player/PlayerGenerator.h"
#include "game/Game/Player/PlayerManager.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Stage/StageChecker.h"
#include "game/Game/Stage/StageGenerator.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/Stage/StageShower.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Game/UI/BackActionController.h"
#include "game/Game/UI/GameStateUIController.h"
#include "game/Game/UI/SelectBackButton.h"
#include "game/Game/UI/TapToStart.h"

namespace lockstep {

namespace {

/// A UI element stretched over the whole canvas.
engine::RectTransform& FullScreen(engine::GameObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// The back-to-select button in the top left corner, clear of the play area's middle: a dark
// disc with a white arrow that reads on every stage's light background. Neither image is a
// pointer target, so while the button is hidden and disabled a tap there reaches the play area.
void BuildBackButton(engine::GameObject& canvas) {
    const engine::Color ink{0.16f, 0.17f, 0.2f, 1};
    const engine::Color fill{0.494f, 0.447f, 0.890f, 1};
    engine::GameObject& button = canvas.AddChild(GameScene::BACK_BUTTON);
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetSizeDelta({150, 150});
    rect.SetAnchoredPosition({115, -115});
    auto& disc = button.AddComponent<engine::Image>();
    disc.SetShape(engine::Image::Shape::Circle);
    disc.SetColor(ink);
    engine::GameObject& plate = button.AddChild("Fill");
    auto& plateRect = plate.AddComponent<engine::RectTransform>();
    plateRect.SetAnchorMin({0, 0});
    plateRect.SetAnchorMax({1, 1});
    plateRect.SetSizeDelta({0, 0});
    auto& plateImage = plate.AddComponent<engine::Image>();
    plateImage.SetShape(engine::Image::Shape::Circle);
    plateImage.SetColor(fill);
    engine::GameObject& label = button.AddChild("Arrow");
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    labelRect.SetSizeDelta({0, 0});
    labelRect.SetAnchoredPosition({0, 6});
    auto& arrow = label.AddComponent<engine::Text>();
    arrow.SetText("\u2190");
    arrow.SetFontSize(96);
    arrow.SetBold(true);
    arrow.SetColor({1, 1, 1, 1});

    auto& controller = button.AddComponent<ButtonController>();
    controller.unmaskBack = &plateRect;
    auto& back = button.AddComponent<SelectBackButton>();
    back.backButtonImage = &disc;
    back.backTextImage = &arrow;
    const engine::Handle<SelectBackButton> handle = &back;
    controller.preEvent = [handle] {
        if (SelectBackButton* b = handle.Get()) b->OnPreBackButton();
    };
    controller.postEvent = [handle] {
        if (SelectBackButton* b = handle.Get()) b->OnPostBackButton();
    };
}

/// The scene's canvas; returns the canvas parent, the node open overlays go under.
engine::GameObject& BuildCanvas(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    FullScreen(canvas);
    engine::GameObject& playArea = canvas.AddChild(GameScene::PLAY_AREA);
    FullScreen(playArea);
    playArea.AddComponent<engine::Image>().SetColor({1, 1, 1, 0});  // catches taps, draws nothing
    playArea.AddComponent<InputListener>();

    engine::GameObject& prompt = canvas.AddChild("TapToStart");
    auto& rect = prompt.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.2f});
    rect.SetAnchorMax({0.5f, 0.2f});
    rect.SetSizeDelta({220, 220});
    // A ring that pulses where the thumb goes; its alpha is the prompt's visibility.
    auto& ring = prompt.AddComponent<engine::Image>();
    ring.SetShape(engine::Image::Shape::Ring);
    ring.SetRingThickness(18);
    ring.SetColor({1, 1, 1, 0});
    prompt.AddComponent<TapToStart>();

    BuildBackButton(canvas);
    canvas.AddComponent<BackActionController>().pauseCanvasTemplate =
        PauseCanvasTemplates::PauseCanvas();

    // Last, so an overlay opened here draws over the play area and takes its presses. The
    // scene puts nothing here itself: the clear and retry screens are held back only while
    // another screen is open in it.
    engine::GameObject& overlays = canvas.AddChild(GameScene::CANVAS_PARENT);
    FullScreen(overlays);
    return overlays;
}

void BuildGameStateUI(engine::Scene& scene, const StageListData& stages,
                      engine::GameObject& canvasParent) {
    auto& ui = scene.CreateObject("GameStateUI").AddComponent<GameStateUIController>();
    ui.canvasParent = &canvasParent.transform();
    ui.popperTemplate = PopperTemplates::Popper();
    ui.clearCanvas = ClearCanvasTemplates::ClearCanvas(stages);
    ui.retryCanvas = RetryCanvasTemplates::RetryCanvas();
    ui.pauseCanvas = PauseCanvasTemplates::PauseCanvas();
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const StageListData& stages) {
    GameSprites::Register();
    PopperTemplates::RegisterSprites();
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);
    // The stages play on their own colours: no drifting shapes behind them.
    scene.CreateObject("HideBackground").AddComponent<BackgroundParticleHider>();

    engine::GameObject& stage = scene.CreateObject("Stage");
    auto& generator = stage.AddComponent<StageGenerator>();
    generator.floorTemplate = StageTemplates::Floor();
    generator.checkPointTemplate = StageTemplates::CheckPoint();
    generator.hoverCheckPointTemplate = StageTemplates::HoverCheckPoint();
    generator.goalTemplate = StageTemplates::Goal();
    stage.AddComponent<StageShower>();
    stage.AddComponent<StageChecker>();

    engine::GameObject& manager = scene.CreateObject("GameManager");
    manager.AddComponent<GameTimer>();
    manager.AddComponent<GameMusicPlayer>();
    manager.AddComponent<StageManager>().stageListData = &stages;

    engine::GameObject& players = scene.CreateObject("Players");
    auto& swapper = players.AddComponent<PlayerSwapper>();
    swapper.swapTemplate = PlayerTemplates::SwapEffect();
    auto& playerGenerator = players.AddChild("PlayerGenerator").AddComponent<PlayerGenerator>();
    playerGenerator.playerTemplate = PlayerTemplates::Player();
    auto& playerManager = players.AddComponent<PlayerManager>();
    playerManager.generator = &playerGenerator;
    playerManager.swapper = &swapper;

    BuildGameStateUI(scene, stages, BuildCanvas(scene));

    engine::GameObject& debug = scene.CreateObject("DebugStage");
    debug.AddComponent<DebugStageController>();
    debug.AddChild("DebugMarkers");
    scene.CreateObject("AutoPlay").AddComponent<AutoPlayManager>();
}

}  // namespace lockstep
