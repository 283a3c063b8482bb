// Any bytes as the store file, read the way the game reads it at start-up: the storage hands
// back exactly what is on disk, and the format either takes it, as values that survive a save
// and a load unchanged, or refuses it in one short line.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "engine/platform/PreferenceFormat.h"
#include "engine/platform/file/PreferenceFile.h"

using engine::PreferenceFile;
using engine::PreferenceStorage;
using lockstep::fuzz::Require;

namespace {

// One folder per fuzzing process, removed at its exit.
const std::filesystem::path& StoreFile() {
    static const std::filesystem::path file = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "lockstep-fuzz-XXXXXX");
        Require(::mkdtemp(folder.data()) != nullptr, "no temp folder for the store");
        static std::string removed = folder;
        std::atexit([] { std::filesystem::remove_all(removed); });
        return std::filesystem::path(folder) / PreferenceFile::FILE_NAME;
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PreferenceFile file(StoreFile());
    {
        FILE* out = std::fopen(StoreFile().c_str(), "wb");
        Require(out != nullptr, "cannot write the store file");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    const PreferenceStorage::ReadResult read = file.Read();
    if (size > PreferenceStorage::MAX_BYTES) {
        Require(read.found == PreferenceStorage::Found::UNREADABLE, "a store over the limit read");
        return 0;
    }
    Require(read.found == PreferenceStorage::Found::BYTES && read.bytes == bytes,
            "the storage changed the bytes", read.error);

    const engine::PreferenceFormat format("lockstep-prefs");
    engine::PreferenceStore::Values values;
    const std::string error = format.Read(read.bytes, values);
    if (!error.empty()) {
        lockstep::fuzz::RequireOneMessage(error, "");
        return 0;
    }
    // What was accepted is saved and loaded as the same values, bit for bit.
    const std::string saved = format.Write(values);
    engine::PreferenceStore::Values again;
    const std::string reread = format.Read(saved, again);
    Require(reread.empty(), "a saved store that does not load", reread);
    Require(format.Write(again) == saved, "a store that changes on a save and a load", saved);
    return 0;
}
