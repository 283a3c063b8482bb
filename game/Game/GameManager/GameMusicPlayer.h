#pragma once

#include "engine/core/Component.h"

namespace lockstep {

/// The music of play: started on a timing tick while the players hop, so the loop's beats
/// land on the ticks' own samples, and stopped by whatever ends the hopping (a new stage, the
/// clear, game over, pause); the next hopping tick starts it in step again.
class GameMusicPlayer : public engine::Component {
  public:
    /// The music clip it plays.
    static constexpr const char* MUSIC_CLIP = "play";

  protected:
    void Awake() override;
};

}  // namespace lockstep
