#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/RuntimeService.h"
#include "engine/platform/PreferenceFormat.h"
#include "engine/platform/PreferenceStorage.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

/// The runtime's preference store. Until the platform opens a storage it holds values in memory
/// only; once opened it is written at the end of any frame in which it changed and at exit.
class Preferences : public RuntimeService {
  public:
    /// What the program calls itself and its store's format; the engine names no program.
    struct Names {
        /// Starts the line that reports a failing save ("NAME: could not save preferences").
        std::string program;
        /// The store's format name (see PreferenceFormat).
        std::string format;
    };

    Preferences();
    ~Preferences() override;

    /// The store the game reads and writes.
    PreferenceStore& store() { return values; }
    /// Called by the platform at startup: loads the store from `storage`. A store that does not
    /// parse is moved aside; one that cannot be read, or moved aside, is left as it is and never
    /// saved over. Either is said in one line on `errors`, which must outlive this service.
    void Open(std::unique_ptr<PreferenceStorage> storage, const Names& names, std::ostream& errors);
    /// False when there is nowhere to save or the storage holds a store this run must not
    /// overwrite.
    bool isSaving() const { return saving; }
    /// Called at the end of every frame; a failed write is reported once until a write succeeds,
    /// and retried on the next frame.
    void SaveIfChanged();
    /// Called at exit.
    void SaveNow();

  private:
    void Load();
    void Save();

    PreferenceStore values;
    std::unique_ptr<PreferenceStorage> storage;
    std::optional<PreferenceFormat> format;
    std::string program;
    std::ostream* errors = nullptr;
    bool saving = false;
    bool failing = false;
};

}  // namespace engine
