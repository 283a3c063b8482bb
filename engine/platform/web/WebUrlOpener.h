#pragma once

#include <string>

#include "engine/platform/UrlOpener.h"

namespace engine {

/// The browser's opener: web addresses open in a new tab that cannot reach back into the
/// page. The browser has no app store, so any other address is refused with one line.
class WebUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url, MessageLog& log) override;
};

}  // namespace engine
