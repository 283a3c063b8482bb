#pragma once

#include "engine/core/Template.h"

namespace lockstep {

/// A notice over every screen: a dark banner across the middle with a message that wraps, taken
/// away by a tap on it ("NoticeBanner") or after a few seconds.
class NoticeTemplates {
  public:
    NoticeTemplates() = delete;

    /// Name of the banner, which players, tests and tools tap.
    static constexpr const char* BANNER = "NoticeBanner";
    /// Above every other canvas, the house advertisement's too.
    static constexpr int SORTING_ORDER = 200;

    static engine::Template Notice();
};

}  // namespace lockstep
