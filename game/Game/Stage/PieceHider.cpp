/*
 * Ties a piece's hide and rise callbacks to the game over and pause events, with subscriptions
 * bound to the piece.
 */
#include "game/Game/Stage/PieceHider.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/rx/Sources.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void PieceHider::Bind(engine::Component& piece, std::function<void()> hide,
                      std::function<void()> rise) {
    engine::Component* owner = &piece;
    GameStateHandler::OnGameOverEvent()
        .Subscribe([owner, hide] {
            engine::Timer(Parameter::RETRY_HIDE_DELAY).Subscribe(hide).AddTo(*owner);
        })
        .AddTo(piece);
    GameStateHandler::OnPauseEvent()
        .Subscribe([owner, hide, rise = std::move(rise)] {
            hide();
            // Subscribed anew at each pause and ended by First, so a waiting state without a pause
            // before it does not call rise.
            GameStateHandler::OnWaitingEvent().First().Subscribe(rise).AddTo(*owner);
        })
        .AddTo(piece);
}

}  // namespace lockstep
