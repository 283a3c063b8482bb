#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace engine {

/// Runs code in a forked copy of the test, for what must not touch the test process itself
/// (resource limits, user ids, signals that kill).
class ChildProcess {
  public:
    /// Exit code a child uses to say the test cannot run here.
    static constexpr int SKIPPED = 77;

    /// Starts `body` in a child that exits with its result.
    explicit ChildProcess(const std::function<int()>& body) : pid(::fork()) {
        if (pid == 0) ::_exit(body());
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Waits for the child: "" when it exited with 0, otherwise how it ended.
    std::string Wait() {
        if (pid < 0) return std::string("fork failed: ") + std::strerror(errno);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) return std::string("waitpid failed: ") + std::strerror(errno);
        }
        if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
        skippedHere = WEXITSTATUS(status) == SKIPPED;
        if (WEXITSTATUS(status) == 0 || skippedHere) return {};
        return "exited with " + std::to_string(WEXITSTATUS(status));
    }
    /// After Wait(): the child exited with SKIPPED.
    bool skipped() const { return skippedHere; }

  private:
    pid_t pid;
    bool skippedHere = false;
};

}  // namespace engine
