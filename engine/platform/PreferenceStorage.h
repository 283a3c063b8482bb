#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Where the preference store's bytes are kept: a file on the desktop, the browser's storage on
/// the web. Preferences decides what to read and write; a storage only moves bytes, all or none.
class PreferenceStorage {
  public:
    /// Largest store any storage reads; far above any real store.
    static constexpr std::size_t MAX_BYTES = 1 << 20;

    /// What Read() found.
    enum class Found {
        BYTES,       ///< `bytes` holds the whole store
        NOTHING,     ///< nothing was ever saved
        UNREADABLE,  ///< something is there but could not be read; `error` says why
    };
    /// What Read() returns.
    struct ReadResult {
        Found found = Found::NOTHING;
        std::string bytes;
        std::string error;
    };
    /// What a change to the storage returns; on failure `error` names the place and the step.
    struct Outcome {
        bool ok = true;
        std::string error;
    };
    /// What MoveAside() returns: on success `copy` names where the bytes went.
    struct MovedAside {
        bool ok = true;
        std::string copy;
        std::string error;
    };

    virtual ~PreferenceStorage() = default;

    /// Names the storage in messages (for a file, its path).
    virtual std::string Name() const = 0;
    /// Called once at startup; never blocks and reads at most MAX_BYTES. A failure is a whole
    /// line but for its end: the name, "cannot be read" and the reason.
    virtual ReadResult Read() = 0;
    /// Called on every save: afterwards the store is exactly `bytes`, or on failure exactly what
    /// it was before, even if the program is killed part way.
    virtual Outcome Write(std::string_view bytes) = 0;
    /// Called after the stored bytes failed to parse: keeps them under a name no earlier copy
    /// holds, so the next Write starts afresh without destroying them.
    virtual MovedAside MoveAside() = 0;
};

}  // namespace engine
