#pragma once

namespace engine {

/// How the simulated advertising behaves; tests and front ends change it through
/// AdService::settings(). Read when each load completes and each show begins.
struct AdSettings {
    /// What a load comes to once its latency has passed.
    enum class Fill {
        Always,  // loads
        Never,   // stays loading for ever, with no event
        Fail,    // raises failed to load
    };

    Fill fill = Fill::Always;
    /// Seconds of game time from a load request to its outcome.
    double loadLatency = 0.5;
    /// Seconds a full-screen advertisement stays up before it closes by itself; negative: until
    /// the player closes it. Runs without a player (tests, tools) keep the default.
    double autoCloseAfter = 1.0;
    /// Whether a rewarded video grants its reward when it closes.
    bool grantReward = true;
};

}  // namespace engine
