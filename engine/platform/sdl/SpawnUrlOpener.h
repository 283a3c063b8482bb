#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

/// The desktop's opener: starts the desktop's URL opener program with the address as its one
/// argument (no shell, so nothing in the address is ever run), and collects the finished
/// program once a frame without waiting for it.
class SpawnUrlOpener : public UrlOpener {
  public:
    /// The program looked up on PATH.
    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";

    explicit SpawnUrlOpener(std::string program = DEFAULT_PROGRAM) : program(std::move(program)) {}

    /// Spawns the program; false, with one line, when it cannot be started.
    bool Open(const std::string& url, MessageLog& log) override;
    /// Collects the programs that have ended; one that failed is one line.
    void Poll(MessageLog& log) override;

    /// Programs started and not yet collected.
    size_t running() const { return children.size(); }

  private:
    struct Child {
        pid_t pid;
        std::string url;
    };

    std::string program;
    std::vector<Child> children;
};

}  // namespace engine
