#include "engine/platform/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::optional<std::string> DataDirectory::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

DataDirectory::Result DataDirectory::Resolve(const std::filesystem::path& overrideDir,
                                             std::string_view appFolder, const Environment& env) {
    if (!overrideDir.empty()) return {overrideDir, {}};
    // A relative XDG_DATA_HOME is invalid and must be ignored, as the XDG base-directory rules say;
    // an empty path is never absolute, so an empty variable falls through too.
    if (const auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return {std::filesystem::path(*xdg) / appFolder, {}};
    }
    // A relative HOME would put the files wherever the game happened to be started.
    if (const auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute()) {
        return {std::filesystem::path(*home) / ".local" / "share" / appFolder, {}};
    }
    return {{},
            "no data folder: neither XDG_DATA_HOME nor HOME is an absolute path; pass --data-dir"};
}

}  // namespace engine
