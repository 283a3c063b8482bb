#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "engine/core/RuntimeService.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

/// The runtime's preference store. Until the platform opens a file it holds values in memory
/// only; once opened it is written at the end of any frame in which it changed and at exit.
class Preferences : public RuntimeService {
  public:
    Preferences();
    ~Preferences() override;

    /// The store the game reads and writes.
    PreferenceStore& store() { return *current; }
    /// Called by the platform at startup: loads the store file (moving a bad one aside).
    void Open(const std::filesystem::path& file, std::ostream& errors);
    bool isOpen() const { return opened; }
    /// Called at the end of every frame; a failed write is reported once until a write succeeds.
    void SaveIfChanged();
    /// Called at exit.
    void SaveNow();

  private:
    void Report(const PreferenceStore::SaveResult& result);

    std::unique_ptr<PreferenceStore> current;
    std::ostream* errors;
    bool opened = false;
    bool failing = false;
};

}  // namespace engine
