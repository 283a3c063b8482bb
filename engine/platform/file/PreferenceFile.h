#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStorage.h"

namespace engine {

/// The desktop's preference storage: one file, replaced whole on every save by a temp file of
/// its own that is flushed and renamed over it, so a kill or a second copy of the program never
/// leaves a half-written store.
class PreferenceFile : public PreferenceStorage {
  public:
    /// Name of the store file inside the data folder.
    static constexpr const char* FILE_NAME = "prefs.txt";
    /// Between the store's path and a unique part, for the temp file each save writes.
    static constexpr const char* TEMP_INFIX = ".tmp-";
    /// Added to the store's path, with a number, for a bad store moved out of the way.
    static constexpr const char* ASIDE_SUFFIX = ".corrupt-";

    /// Touches no file. The first one made ignores SIGXFSZ for the whole process, so passing a
    /// file-size limit fails a save instead of killing the program.
    explicit PreferenceFile(std::filesystem::path file);

    /// The store file's path.
    std::string Name() const override { return file.string(); }
    /// Follows a symbolic link, as a player may link the file or its folder elsewhere; reads
    /// only a regular file of at most MAX_BYTES, never waiting on a pipe or a device.
    ReadResult Read() override;
    /// Creates the folders on the way, then writes a temp file created exclusively (never
    /// through a link) beside the store, flushes it and renames it over the store, which
    /// replaces a link rather than writing through it.
    Outcome Write(std::string_view bytes) override;
    /// Renames the store to the first free `.corrupt-N`.
    MovedAside MoveAside() override;

  private:
    static constexpr int MAX_ASIDE_FILES = 1000;
    static constexpr int MAX_TEMP_ATTEMPTS = 100;

    std::filesystem::path file;
};

}  // namespace engine
