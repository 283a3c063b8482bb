#pragma once

#include <string>

#include "engine/core/MessageLog.h"

namespace engine {

/// The platform's way of opening an address (a web page, an app store's page): one per
/// backend, handed to Links. Only addresses that Links accepted reach it.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    /// Starts opening `url` and returns at once, never waiting on what opens it. False when it
    /// could not be started, with one line on `log`.
    virtual bool Open(const std::string& url, MessageLog& log) = 0;
    /// Called once a frame: finishes what earlier opens left behind without waiting; a failure
    /// found now is one line on `log`.
    virtual void Poll(MessageLog& log) { (void)log; }
};

}  // namespace engine
