/*
 * Sets the main camera's background colour at start, if there is such a camera.
 */
#include "game/Common/Camera/SceneBackground.h"

#include "engine/render/Camera.h"

namespace lockstep {

void SceneBackground::Start() {
    if (engine::Camera* camera = engine::Camera::main()) camera->SetBackgroundColor(color);
}

}  // namespace lockstep
