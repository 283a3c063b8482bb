/*
 * Starts a helper program for each address and keeps its process id and address in a list until
 * the process has ended. Open reports a failure to start at once; a failure of the running program
 * shows only when a later Poll collects it, which is why the address is kept beside the id.
 */
#include "engine/platform/sdl/SpawnUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>

#include "engine/core/Utf8.h"
#include "engine/platform/Links.h"

extern char** environ;

namespace engine {

bool SpawnUrlOpener::Open(const std::string& url, MessageLog& log) {
    Poll(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv wants writable characters, so it points into local copies, which live until the spawn
    // has returned.
    std::string name = program;
    std::string address = url;
    char* argv[] = {name.data(), address.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value here, not errno.
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        log.Line() << "could not open " << Utf8::Quote(url, Links::MAX_QUOTED) << ": " << program
                   << ": " << std::strerror(error) << "\n";
        return false;
    }
    children.push_back({pid, url});
    return true;
}

void SpawnUrlOpener::Poll(MessageLog& log) {
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        // WNOHANG returns 0 at once while the child runs; its id once collected, which also frees
        // the zombie.
        const pid_t done = waitpid(children[i].pid, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++i;  // still running: asked again next frame
            continue;
        }
        // done < 0 otherwise: nothing left to collect.
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            std::ostream& line = log.Line() << "could not open "
                                            << Utf8::Quote(children[i].url, Links::MAX_QUOTED)
                                            << ": " << program;
            if (WIFEXITED(status)) {
                line << " exited with status " << WEXITSTATUS(status) << "\n";
            } else {
                line << " ended by signal " << WTERMSIG(status) << "\n";
            }
        }
        // The next child moves into slot i, so i stays as it is.
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace engine
