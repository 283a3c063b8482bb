#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/ScriptOptions.h"

namespace lockstep {

/// The page's options, from its address's query (`?stage=2&mute` is `--stage 2 --mute`;
/// `?reduced-motion&colour-aid` turn those on for the visit),
/// checked as they are read. Only the start-up ones of the shared options apply: a page is
/// played by hand, and keeps its progress in the browser.
struct PageOptions : ScriptOptions {
    bool mute = false;
    bool noAds = false;    // the interstitial switched off
    bool vibrate = false;  // the vibration setting on for the visit; off by default

    /// Parses the query's options; on a bad one returns nothing and sets `error` to one line
    /// naming it and the rule.
    static std::optional<PageOptions> Parse(const std::vector<std::string>& args,
                                            std::string& error);
};

}  // namespace lockstep
