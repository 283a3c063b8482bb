#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The player's saved settings in memory: int, float and string values under string keys, and
/// whether they changed since they were last read or written. Files are the business of
/// Preferences, PreferenceFormat and a PreferenceStorage.
class PreferenceStore {
  public:
    /// One stored value; the alternative it holds is its type.
    using Value = std::variant<int, float, std::string>;
    /// All values by key, sorted so the file comes out in a stable order.
    using Values = std::map<std::string, Value, std::less<>>;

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
    /// Called by tools that print the store and by the writer; every key with its value, sorted.
    const Values& All() const { return values; }

    /// Called after a load: these are the values, and nothing is left to save.
    void Replace(Values loaded);
    /// True while some change has not reached the storage.
    bool Dirty() const { return dirty; }
    /// Called after the values reached the storage.
    void MarkSaved() { dirty = false; }

  private:
    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);

    Values values;
    bool dirty = false;
};

}  // namespace engine
