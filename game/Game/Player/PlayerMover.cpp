#include "game/Game/Player/PlayerMover.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/Game/Common/DirectionManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Timer/GameTimer.h"
#include "game/Utilities/TransformExtensions.h"

namespace lockstep {

namespace {

// Progress of a motion that holds still for `rest` of the tick at each end.
float Ratio(float t, float rest) {
    const float span = 1.0f - 2.0f * rest;
    return std::clamp(t - rest, 0.0f, span) / span;
}

}  // namespace

void PlayerMover::Initialize(const std::vector<Direction>& lane) {
    directions = lane;
    prePos = transform().position();
    isEnded = directions.empty();
    if (!isEnded) currentDirection = directions[0];

    // Phase first: within a frame the tick comes before the new phase, so the snap and the
    // switch to the next step happen before the pose at its start.
    GameTimer::Time()
        .AsObservable()
        .Where([this] { return IsWalking(); })
        .Subscribe([this](float t) { SetPosition(t); })
        .AddTo(*this);
    GameTimer::Timing()
        .Where([this] { return IsWalking(); })
        .Subscribe([this](int count) { OnTiming(count); })
        .AddTo(*this);
}

void PlayerMover::SetPosition(float t) {
    const glm::vec3 d = DirectionManager::GetVector3(currentDirection);
    const glm::vec3 p = glm::mix(prePos, prePos + d, Ratio(t, DONT_MOVE_RATIO));
    TransformExtensions::SetPosX(transform(), p.x);
    TransformExtensions::SetPosZ(transform(), p.z);

    // Roll about the horizontal axis square to the step, so the top tips toward it.
    const glm::vec3 axis = engine::Transform::FromEuler({0.0f, 90.0f, 0.0f}) * d;
    const glm::vec3 euler = axis * (90.0f * Ratio(t, DONT_ROT_RATIO));
    if (engine::Transform* model = modelTrans.Get()) {
        model->SetRotation(engine::Transform::FromEuler(euler));
    }
}

bool PlayerMover::IsWalking() const {
    return GameStateHandler::Current() == GameState::Play && !isEnded;
}

void PlayerMover::OnTiming(int count) {
    SetPosition(1.0f);
    prePos = transform().position();
    if (count < static_cast<int>(directions.size())) {
        currentDirection = directions[static_cast<size_t>(count)];
    } else {
        isEnded = true;
    }
}

}  // namespace lockstep
