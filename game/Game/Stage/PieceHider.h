#pragma once

#include "engine/core/Component.h"
#include "engine/rx/Sources.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

/// The hiding rule every stage piece shares: out of sight RETRY_HIDE_DELAY seconds after each
/// game over, and at once on pause; back in place when the game resumes waiting after a pause,
/// so a resumed stage has its board again.
class PieceHider {
  public:
    /// Called from a piece's Initialize; runs piece.Hide() after every game over (one timer per
    /// event) and on every pause, and piece.Rise() at the first waiting after each pause, for as
    /// long as the piece exists, even while it is deactivated. Every callback holds just the
    /// piece, small enough that a stage's thousands of pieces bind theirs without closures on
    /// the heap.
    template <class Piece>
    static void Bind(Piece& piece) {
        Piece* bound = &piece;
        GameStateHandler::OnGameOverEvent()
            .Subscribe([bound] {
                engine::Timer(Parameter::RETRY_HIDE_DELAY)
                    .Subscribe([bound] { bound->Hide(); })
                    .AddTo(*bound);
            })
            .AddTo(piece);
        GameStateHandler::OnPauseEvent()
            .Subscribe([bound] {
                bound->Hide();
                GameStateHandler::OnWaitingEvent()
                    .First()
                    .Subscribe([bound] { bound->Rise(); })
                    .AddTo(*bound);
            })
            .AddTo(piece);
    }
};

}  // namespace lockstep
