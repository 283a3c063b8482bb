#include "game/Assets/ThanksScene.h"

#include "engine/core/GameObject.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/SceneButton.h"
#include "game/Common/Transition/TransitionManager.h"

namespace lockstep {

void ThanksScene::Build(engine::Scene& scene) {
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);
    engine::GameObject& canvas = MenuCanvas::Build(scene, "Thank you for playing!");
    MenuCanvas::AddText(canvas, "Message", "You have cleared every stage.", 0.62f, 56);
    SceneButton& button =
        SceneButton::Create(canvas, SELECT_BUTTON, "Select", {0.5f, 0.4f}, {0, 0}, {420, 160});
    button.onClick = [&button] {
        TransitionManager* transition = TransitionManager::I();
        if (!transition) return;
        // One transition per visit: a second click would queue a second load.
        button.SetEnabled(false);
        transition->PreLoad(SceneName::Select, false);
        transition->AllowTransition();
    };
}

}  // namespace lockstep
