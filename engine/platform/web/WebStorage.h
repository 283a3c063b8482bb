#pragma once

#include <string>
#include <string_view>

#include "engine/platform/PreferenceStorage.h"

namespace engine {

/// The browser's preference storage: the whole store under one localStorage key, replaced by
/// one setItem on every save, so a reload in the middle of a save finds the old store or the
/// new one. Bytes are kept one to a character, so any store survives unchanged.
class WebStorage : public PreferenceStorage {
  public:
    /// Added to the key, with a number, for a bad store moved out of the way.
    static constexpr const char* ASIDE_SUFFIX = ".corrupt-";

    /// Touches nothing yet.
    explicit WebStorage(std::string key) : key(std::move(key)) {}

    /// "localStorage[KEY]".
    std::string Name() const override;
    /// Unreadable when the browser refuses storage (private modes, a blocked site) or the
    /// value holds characters that are not bytes (changed by hand).
    ReadResult Read() override;
    /// One setItem: afterwards the key holds exactly `bytes`, or what it held before when the
    /// browser refuses (storage full or blocked).
    Outcome Write(std::string_view bytes) override;
    /// Copies the value to the first free `KEY.corrupt-N` and removes the key.
    MovedAside MoveAside() override;

  private:
    static constexpr int MAX_ASIDE_KEYS = 1000;

    std::string key;
};

}  // namespace engine
