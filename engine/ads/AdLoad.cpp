/*
 * Turns a load request into one timer whose callback picks the outcome. A nonzero timer id is the
 * sole mark of a load in flight.
 */
#include "engine/ads/AdLoad.h"

#include "engine/ads/AdService.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Reachability.h"

namespace engine {

AdLoad::AdLoad() : runtime(Runtime::Current()) {}

AdLoad::~AdLoad() {
    // The timer's callback captures this, so it must not outlive the object.
    Cancel();
}

void AdLoad::Start(const std::string& unitId, std::function<void(bool filled)> done) {
    Cancel();
    const double latency = runtime.Service<AdService>().settings().loadLatency;
    timer = runtime.timers().Schedule(latency, [this, unitId, done = std::move(done)] {
        // Cleared before done runs, so a done that starts another load keeps the new id.
        timer = 0;
        const AdSettings::Fill fill = runtime.Service<AdService>().settings().fill;
        const bool failed = unitId.empty() || fill == AdSettings::Fill::Fail ||
                            !runtime.Service<Reachability>().IsReachable();
        if (failed) {
            done(false);
        } else if (fill == AdSettings::Fill::Always) {
            // With Fill::Never neither branch runs, so done is dropped uncalled.
            done(true);
        }
    });
}

void AdLoad::Cancel() {
    if (timer != 0) runtime.timers().Cancel(timer);
    timer = 0;
}

}  // namespace engine
