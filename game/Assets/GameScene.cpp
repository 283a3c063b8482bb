#include "game/Assets/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/GameSprites.h"
#include "game/Assets/PlayerTemplates.h"
#include "game/Assets/StageTemplates.h"
#include "game/Game/Debug/AutoPlayManager.h"
#include "game/Game/Debug/DebugStageController.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Player/PlayerGenerator.h"
#include "game/Game/Player/PlayerManager.h"
#include "game/Game/Player/PlayerSwapper.h"
#include "game/Game/Stage/StageChecker.h"
#include "game/Game/Stage/StageGenerator.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/Stage/StageShower.h"
#include "game/Game/Timer/GameTimer.h"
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

void BuildCanvas(engine::Scene& scene) {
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
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const StageListData& stages) {
    GameSprites::Register();
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);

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
    manager.AddComponent<StageManager>().stageListData = &stages;

    engine::GameObject& players = scene.CreateObject("Players");
    auto& swapper = players.AddComponent<PlayerSwapper>();
    swapper.swapTemplate = PlayerTemplates::SwapEffect();
    auto& playerGenerator = players.AddChild("PlayerGenerator").AddComponent<PlayerGenerator>();
    playerGenerator.playerTemplate = PlayerTemplates::Player();
    auto& playerManager = players.AddComponent<PlayerManager>();
    playerManager.generator = &playerGenerator;
    playerManager.swapper = &swapper;

    BuildCanvas(scene);

    engine::GameObject& debug = scene.CreateObject("DebugStage");
    debug.AddComponent<DebugStageController>();
    debug.AddChild("DebugMarkers");
    scene.CreateObject("AutoPlay").AddComponent<AutoPlayManager>();
}

}  // namespace lockstep
