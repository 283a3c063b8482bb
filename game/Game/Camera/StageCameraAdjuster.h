#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/rx/Subscription.h"

namespace engine {
class Camera;
}

namespace lockstep {

class CameraController;

/// Frames each stage: fades the background to the stage's colour at initialize, and moves and
/// zooms the rig so that every tile of both lanes is on screen. The framing follows the
/// window's aspect when it changes, until a pause or a scene change puts the camera elsewhere;
/// the waiting that ends a pause frames the stage again.
class StageCameraAdjuster : public engine::Component {
  public:
    /// Length of the background colour fade, in seconds.
    static constexpr float BACK_COLOR_FADE_DURATION = 1.0f;
    /// The size is the stage's extent times the screen's height over width times this.
    static constexpr float FIT_SCALE = 0.6f;

    /// Called right after a stage is built, with every tile's world position (never empty):
    /// centres the tiles' u = x + z, v = z − x box on screen and zooms to fit, both over 1 s.
    void AdjustForStage(const std::vector<glm::vec3>& positions);

  protected:
    void Awake() override;

  private:
    float FitSize() const;
    /// Moves and zooms the rig onto the stage framed last, both over 1 s.
    void Frame();

    engine::Handle<CameraController> controller;
    // What the last stage framed needs when the aspect changes; no scene means nothing framed.
    float framedExtent = 0;
    glm::vec3 framedCentre{0};
    engine::Handle<engine::Scene> framedScene;
    // The watch for the resume after a pause; each pause replaces the last. The camera rig
    // outlives every scene, so one bound to it per pause would pile up for the whole run.
    engine::Subscription resumeWatch;
};

}  // namespace lockstep
