#include "game/Game/Timer/GameTimer.h"

#include "engine/core/EventMoment.h"
#include "engine/core/Time.h"
#include "engine/rx/Sources.h"
#include "engine/rx/Subject.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/GameManager/GameStateHandler.h"

namespace lockstep {

namespace {

struct ClockStreams {
    engine::ObservableValue<float> time{0.0f};
    engine::Subject<int> timing;
    engine::Subject<int> halfTiming;
};

ClockStreams& Clock() {
    static ClockStreams* streams = new ClockStreams();
    return *streams;
}

}  // namespace

const engine::ObservableValue<float>& GameTimer::Time() {
    return Clock().time;
}
engine::Observable<int> GameTimer::Timing() {
    return Clock().timing.AsObservable();
}
engine::Observable<int> GameTimer::HalfTiming() {
    return Clock().halfTiming.AsObservable();
}
const uint64_t& GameTimer::TimingSubscriptions() {
    return Clock().timing.subscriptionsMade();
}
const uint64_t& GameTimer::HalfTimingSubscriptions() {
    return Clock().halfTiming.subscriptionsMade();
}

void GameTimer::Awake() {
    tickLength = Parameter::TIMING_DURATION;
    // Continue from the phase a previous clock left until the next initialize resets it.
    phase = Clock().time.Value();
    GameStateHandler::OnInitializeEvent()
        .Subscribe([this] {
            Clock().time.SetValue(0.0f);
            phase = 0;
            resetFrame = engine::Time::frameCount();
            count = 0;
            isHalfDone = false;
        })
        .AddTo(*this);
    engine::EveryUpdate().Subscribe([this] { Step(); }).AddTo(*this);
}

void GameTimer::Step() {
    ClockStreams& clock = Clock();
    // Like a timer, the clock counts only the frames after the one that reset it, also when
    // the reset came earlier in this frame (the first stage loads before the clock steps).
    const double delta = engine::Time::frameCount() == resetFrame ? 0 : engine::Time::deltaTime();
    double v = phase + delta / tickLength;
    // When the phase crossed a mark inside this frame: what the tick sets off (its sound) can
    // then keep the clock's rhythm at any frame rate.
    const double now = engine::Time::time();
    auto crossed = [&](double mark) { return now - (v - mark) * tickLength; };
    if (v + PHASE_EPSILON >= 0.5 && !isHalfDone) {
        isHalfDone = true;
        engine::EventMoment at(crossed(0.5));
        clock.halfTiming.OnNext(count);
    }
    if (v + PHASE_EPSILON >= 1.0) {
        isHalfDone = false;
        {
            engine::EventMoment at(crossed(1.0));
            clock.timing.OnNext(count);
        }
        v -= 1.0;
        if (v < 0) v = 0;  // a rounding error short of the tick
        const GameState state = GameStateHandler::Current();
        if (state == GameState::Play || state == GameState::Clear) ++count;
    }
    phase = v;
    clock.time.SetValue(static_cast<float>(v));
}

}  // namespace lockstep
