#pragma once

#include "engine/core/Component.h"

namespace lockstep {

/// The music of the title, stage select and thanks scenes, one in each: starts the front-end
/// loop before the scene's first frame unless it is already playing, so it runs on unbroken
/// from one of these scenes to the next. The game scene's music player stops it.
class FrontEndMusic : public engine::Component {
  public:
    /// The music clip it plays.
    static constexpr const char* MUSIC_CLIP = "menu";

  protected:
    void Start() override;
};

}  // namespace lockstep
