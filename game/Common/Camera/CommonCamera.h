#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lockstep {

/// The camera rig every scene shares: the first rig created survives every scene load and sets
/// the default framing; a rig arriving with a later scene removes its own object.
class CommonCamera : public engine::Component {
  public:
    /// Default orthographic size: half the view height in world units.
    static constexpr float DEFAULT_CAMERA_SIZE = 7.0f;

    /// The rig's default position, (0, 0.64, 0).
    static glm::vec3 GetCameraDefaultPos();

    /// The rig that survives scene loads, or null before the first one is created.
    static CommonCamera* Instance();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static constexpr float DEFAULT_CAMERA_POS_X = 0.0f;
    static constexpr float DEFAULT_CAMERA_POS_Y = 0.64f;
    static constexpr float DEFAULT_CAMERA_POS_Z = 0.0f;
};

}  // namespace lockstep
