#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

/// The headless runs' opener: keeps every address it is asked to open and opens none.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url, MessageLog& log) override;

    /// The addresses asked for so far, in order.
    const std::vector<std::string>& opened() const { return urls; }

  private:
    std::vector<std::string> urls;
};

}  // namespace engine
