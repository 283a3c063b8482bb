#pragma once

#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace lockstep {

/// The confetti burst that greets a clear: its pieces fly out in the screen's plane, in the
/// players' colours, while its animation plays; the clip's last event removes it.
class PopperEffect : public engine::Component, public engine::AnimationEventReceiver {
  public:
    /// World units in front of the camera the burst plays at, past its near plane and in
    /// front of every stage.
    static constexpr float BURST_DEPTH = 2.0f;

    /// Setting: the node holding the pieces, turned to face the camera.
    engine::Handle<engine::Transform> burst;
    /// Setting: the colours used when the scene has no players to take them from.
    std::vector<engine::Color> colors;

  protected:
    void Awake() override;
    void Start() override;

  private:
    /// The players' colours, or the fallback ones.
    std::vector<engine::Color> PieceColors() const;
};

}  // namespace lockstep
