#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Decides which folder holds the player's files (the preference store among them).
class DataDirectory {
  public:
    /// Looks up one environment variable by name; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    /// The chosen folder, or an empty folder and a one-line `error` saying why there is none.
    struct Result {
        std::filesystem::path folder;
        std::string error;
    };

    /// Called by the game to read the real process environment; tests pass their own lookup.
    static std::optional<std::string> ProcessEnvironment(const char* name);

    /// Called once at startup, before the store is loaded; touches no file. `overrideDir` is the
    /// --data-dir argument (empty when not given) and wins over the environment; otherwise the
    /// folder is the program's `appFolder` inside the base data directory.
    static Result Resolve(const std::filesystem::path& overrideDir, std::string_view appFolder,
                          const Environment& env);
};

}  // namespace engine
