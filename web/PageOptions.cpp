/*
 * Walks the arguments once, setting the page's own switches directly and leaving four shared
 * options to the inherited `Read`.
 */
#include "PageOptions.h"

#include "engine/platform/OptionReader.h"

namespace lockstep {

std::optional<PageOptions> PageOptions::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    PageOptions o;
    engine::OptionReader reader("lockstep", args);
    while (reader.Next()) {
        if (reader.Is("--mute")) {
            o.mute = true;
        } else if (reader.Is("--no-ads")) {
            o.noAds = true;
        } else if (reader.Is("--vibrate")) {
            o.vibrate = true;
        } else if (reader.Is("--stage") || reader.Is("--scene") || reader.Is("--reduced-motion") ||
                   reader.Is("--colour-aid")) {
            // The names are listed so that another shared option reaches `Unknown()` instead.
            o.Read(reader);
        } else {
            reader.Unknown();
        }
    }
    // Tested before returning, so a failed parse never hands out a partly filled `o`.
    if (reader.failed()) {
        error = reader.error();
        return std::nullopt;
    }
    return o;
}

}  // namespace lockstep
