/*
 * Turns the press flag into one shared tap stream, read once per update, while DebugTap publishes
 * on that stream directly.
 */
#include "game/Game/Input/InputListener.h"

#include "engine/rx/Sources.h"
#include "engine/rx/Subject.h"

namespace lockstep {

namespace {

engine::Subject<>& Taps() {
    static auto* taps = new engine::Subject<>();
    return *taps;
}

}  // namespace

engine::Observable<> InputListener::OnTapEvent() {
    return Taps().AsObservable();
}

void InputListener::DebugTap() {
    Taps().OnNext();
}

void InputListener::Awake() {
    engine::EveryUpdate()
        .Where([this] { return isTap; })
        .Subscribe([this] {
            // Cleared before publishing, so a press arriving while the handlers run is kept for
            // the next update.
            isTap = false;
            Taps().OnNext();
        })
        .AddTo(*this);
}

}  // namespace lockstep
