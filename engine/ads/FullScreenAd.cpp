/*
 * Drives one advertisement through its states, with one timer for the load and another for the
 * automatic close. Show takes the service's single screen slot; Close, Destroy or the destructor
 * gives it back. Of these, only Close announces the closing and raises the closed event.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdService.h"
#include "engine/core/Runtime.h"

namespace engine {

FullScreenAd::FullScreenAd() : runtime(Runtime::Current()) {}

FullScreenAd::~FullScreenAd() {
    CancelClose();
    runtime.Service<AdService>().EndShow(*this, false);
}

void FullScreenAd::StartLoad(const std::string& unitId) {
    if (current == State::Showing || current == State::Destroyed) return;
    // A loaded advertisement goes back to Loading too, and cannot be shown until the new load
    // fills.
    current = State::Loading;
    load.Start(unitId, [this](bool filled) {
        if (filled) {
            current = State::Loaded;
            return;
        }
        current = State::Failed;
        runtime.Service<AdService>().Publish(AdService::Event::Failed);
        failed.OnNext();  // last: a handler may destroy this advertisement
    });
}

void FullScreenAd::Show() {
    if (current != State::Loaded) return;
    AdService& service = runtime.Service<AdService>();
    // A refusal leaves the state Loaded, so Show can be tried again later.
    if (!service.BeginShow(*this)) return;
    current = State::Showing;
    const double after = service.settings().autoCloseAfter;
    // Zero still closes through a timer, not inside Show; a negative value sets none.
    if (after >= 0) {
        closeTimer = runtime.timers().Schedule(after, [this] {
            closeTimer = 0;
            Close();
        });
    }
}

void FullScreenAd::Destroy() {
    load.Cancel();
    CancelClose();
    runtime.Service<AdService>().EndShow(*this, false);
    current = State::Destroyed;
}

void FullScreenAd::Close() {
    if (current != State::Showing) return;
    CancelClose();
    // Changed before any handler runs, so a nested Close stops at the check above.
    current = State::Closed;
    runtime.Service<AdService>().EndShow(*this, true);
    BeforeClosed();
    closed.OnNext();  // last: a handler may destroy this advertisement
}

void FullScreenAd::CancelClose() {
    if (closeTimer != 0) runtime.timers().Cancel(closeTimer);
    closeTimer = 0;
}

}  // namespace engine
