#include "game/Game/Stage/PieceHider.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/rx/Sources.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

void PieceHider::Bind(engine::Component& piece, std::function<void()> hide) {
    engine::Component* owner = &piece;
    GameStateHandler::OnGameOverEvent()
        .Subscribe([owner, hide] {
            engine::Timer(Parameter::RETRY_HIDE_DELAY).Subscribe(hide).AddTo(*owner);
        })
        .AddTo(piece);
    GameStateHandler::OnPauseEvent().Subscribe(std::move(hide)).AddTo(piece);
}

}  // namespace lockstep
