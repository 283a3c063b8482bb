/*
 * Keeps typed values under string keys and tracks whether they changed since the last load or
 * save. The typed setters go through Set, which marks a change only when a key is new or its value
 * or type differs; the typed getters go through Get, which hands back the fallback instead of
 * converting. Replace swaps in a loaded set and clears the mark, so a load by itself leaves
 * nothing to save.
 */
#include "engine/platform/PreferenceStore.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Floats compare by bits so that -0, 0 and NaN payloads count as distinct values.
bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        // With == a stored NaN would differ from itself, so setting it every frame would count as
        // a change each time.
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

template <class T>
T PreferenceStore::Get(std::string_view key, T fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    // Null when the key holds another type: an int 3 read through GetFloat gives the fallback, not
    // 3.0.
    const T* stored = std::get_if<T>(&found->second);
    return stored ? *stored : fallback;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else if (!SameValue(found->second, value)) {
        // Also reached when only the type changes, as when SetFloat stores 1 over an int 1.
        found->second = std::move(value);
    } else {
        // Games often write the same setting every frame; that must not cost a save.
        return;
    }
    dirty = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

void PreferenceStore::Replace(Values loaded) {
    values = std::move(loaded);
    dirty = false;
}

}  // namespace engine
