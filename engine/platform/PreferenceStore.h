#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The player's saved settings: int, float and string values under string keys, in one file.
class PreferenceStore {
  public:
    /// What a save reports; on failure `error` names the file and the step that failed.
    struct SaveResult {
        bool ok = true;
        std::string error;
    };

    /// One stored value; the alternative it holds is its type.
    using Value = std::variant<int, float, std::string>;
    /// All values by key, sorted so the file comes out in a stable order.
    using Values = std::map<std::string, Value, std::less<>>;

    /// Name of the store file inside the data folder.
    static constexpr const char* FILE_NAME = "prefs.txt";
    /// Added to the store's path for the file a save writes before renaming it over the store.
    static constexpr const char* TEMP_SUFFIX = ".tmp";
    /// Added to the store's path, with a number, for an unreadable store moved out of the way.
    static constexpr const char* ASIDE_SUFFIX = ".corrupt-";

    /// Called once by the platform; touches no file until Load() or Save(). Problems reading the
    /// file are reported on `errors`, which must outlive the store.
    PreferenceStore(std::filesystem::path file, std::ostream& errors);

    /// Called at startup; replaces the values with the file's. A missing file gives an empty
    /// store silently; an unreadable one is moved aside, reported in one line, and the store
    /// starts empty.
    void Load();

    /// Called any time; true when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Called any time; the stored int, or `fallback` when the key is missing or not an int.
    int GetInt(std::string_view key, int fallback) const;
    /// Called any time; the stored float, or `fallback` when the key is missing or not a float.
    float GetFloat(std::string_view key, float fallback) const;
    /// Called any time; the stored string, or `fallback` when the key is missing or not a string.
    std::string GetString(std::string_view key, std::string_view fallback) const;

    /// Called any time; the key now holds this int, whatever it held before.
    void SetInt(std::string_view key, int value);
    /// Called any time; the key now holds this float bit for bit, whatever it held before.
    void SetFloat(std::string_view key, float value);
    /// Called any time; the key now holds these bytes, whatever it held before.
    void SetString(std::string_view key, std::string_view value);
    /// Called any time; the key is gone afterwards (no-op when it was missing).
    void DeleteKey(std::string_view key);
    /// Called any time; the store is empty afterwards.
    void DeleteAll();
    /// Called by tools that print the store; every key with its value, sorted by key.
    const Values& All() const { return values; }
    /// The file this store reads and writes.
    const std::filesystem::path& path() const { return file; }

    /// Called by the frame driver; true while some change has not reached the file.
    bool Dirty() const { return dirty; }
    /// Called at exit; writes a new file and renames it over the old one. On failure the old file,
    /// the values in memory and the dirty flag are all kept.
    SaveResult Save();
    /// Called at the end of every frame; saves only when Dirty(), so a failed save is retried on
    /// the next frame.
    SaveResult SaveIfChanged();

  private:
    static constexpr std::string_view HEADER_LINE = "lockstep-prefs 1";
    static constexpr std::string_view END_LINE = "end";
    static constexpr int MAX_ASIDE_FILES = 1000;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);

    std::string Serialize() const;
    std::string Parse(std::string_view text, Values& out) const;
    void MoveAside(const std::string& problem);

    std::filesystem::path file;
    std::ostream& errors;
    Values values;
    bool dirty = false;
    // Set when an unreadable file could not be moved aside: saving would destroy the only copy.
    bool protectFile = false;
};

}  // namespace engine
