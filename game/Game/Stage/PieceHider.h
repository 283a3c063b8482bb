#pragma once

#include "engine/core/Component.h"
#include "engine/rx/Sources.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Stage/PieceFanOut.h"

namespace lockstep {

/// The hiding rule every stage piece shares: out of sight RETRY_HIDE_DELAY seconds after each
/// game over, and at once on pause; back in place when the game resumes waiting after a pause,
/// so a resumed stage has its board again.
class PieceHider {
  public:
    /// Called from a piece's Initialize; runs piece.Hide() after every game over (one timer per
    /// event) and on every pause, and piece.Rise() at the first waiting after each pause, for as
    /// long as the piece exists, even while it is deactivated. The pieces of a build share one
    /// subscription to each of the two events.
    template <class Piece>
    static void Bind(Piece& piece) {
        static constexpr PieceFanOut::Kind kind{HideAfterGameOver<Piece>(), HideOnPause<Piece>()};
        PieceFanOut::Join(kind, piece, piece.fanOuts);
    }

    /// Bind's two reactions, for a kind of piece that joins them together with its own.
    template <class Piece>
    static constexpr PieceFanOut::Reaction HideAfterGameOver() {
        return {PieceFanOut::Stream::GameOver, [](engine::Component& joined) {
                    Piece* bound = &static_cast<Piece&>(joined);
                    engine::Timer(Parameter::RETRY_HIDE_DELAY)
                        .Subscribe([bound] { bound->Hide(); })
                        .AddTo(*bound);
                }};
    }
    template <class Piece>
    static constexpr PieceFanOut::Reaction HideOnPause() {
        return {PieceFanOut::Stream::Pause, [](engine::Component& joined) {
                    Piece* bound = &static_cast<Piece&>(joined);
                    bound->Hide();
                    GameStateHandler::OnWaitingEvent()
                        .First()
                        .Subscribe([bound] { bound->Rise(); })
                        .AddTo(*bound);
                }};
    }
};

}  // namespace lockstep
