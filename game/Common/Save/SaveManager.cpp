#include "game/Common/Save/SaveManager.h"

#include <array>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"

namespace lockstep {

namespace {

using SaveKeyInt = SaveManager::SaveKeyInt;
using SaveKeyFloat = SaveManager::SaveKeyFloat;
using SaveKeyString = SaveManager::SaveKeyString;
using SaveKeyBool = SaveManager::SaveKeyBool;

template <class Key>
struct KeyName {
    Key key;
    const char* name;
};

// Every member of each key enumeration with its store key, in declaration order.
constexpr std::array<KeyName<SaveKeyInt>, 3> INT_KEYS{{
    {SaveKeyInt::STAGE_ID, "STAGE_ID"},
    {SaveKeyInt::UNLOCKED_STAGE, "UNLOCKED_STAGE"},
    {SaveKeyInt::AD_INTERSTITIAL_COUNT, "AD_INTERSTITIAL_COUNT"},
}};
// StoreKey indexes by the enumeration's value.
static_assert([] {
    for (size_t i = 0; i < INT_KEYS.size(); ++i) {
        if (static_cast<size_t>(INT_KEYS[i].key) != i) return false;
    }
    return true;
}());
constexpr std::array<KeyName<SaveKeyFloat>, 0> FLOAT_KEYS{};
constexpr std::array<KeyName<SaveKeyString>, 0> STRING_KEYS{};
constexpr std::array<KeyName<SaveKeyBool>, 7> BOOL_KEYS{{
    {SaveKeyBool::WAS_REVIEW, "WAS_REVIEW_BOOL"},
    {SaveKeyBool::SOUND_MUTED, "SOUND_MUTED_BOOL"},
    {SaveKeyBool::REDUCED_MOTION, "REDUCED_MOTION_BOOL"},
    {SaveKeyBool::COLOUR_AID, "COLOUR_AID_BOOL"},
    {SaveKeyBool::EFFECTS_ON, "EFFECTS_ON_BOOL"},
    {SaveKeyBool::MUSIC_ON, "MUSIC_ON_BOOL"},
    {SaveKeyBool::VIBRATION_ON, "VIBRATION_ON_BOOL"},
}};
static_assert(std::string_view("WAS_REVIEW_BOOL").ends_with(SaveManager::BOOL_SUFFIX));

// One per process, created before any instance and never replaced, so progress outlives
// every scene and every instance.
struct Tables {
    engine::Handle<SaveManager> instance;
    std::string progressKey;  // of the stage list playing; empty for the shipped one
    std::map<SaveKeyInt, int> intValues;
    std::map<SaveKeyFloat, float> floatValues;
    std::map<SaveKeyString, std::string> stringValues;
    std::map<SaveKeyBool, bool> boolValues;
};

Tables& T() {
    static auto* tables = new Tables();
    return *tables;
}

// The store key of a table key: the stage progress keys are the playing list's own.
template <class Key>
std::string StoreName(const KeyName<Key>& k) {
    if constexpr (std::is_same_v<Key, SaveKeyInt>) {
        const bool progress = k.key == SaveKeyInt::STAGE_ID || k.key == SaveKeyInt::UNLOCKED_STAGE;
        if (progress && !T().progressKey.empty()) return k.name + ("_" + T().progressKey);
    }
    return k.name;
}

engine::PreferenceStore& Store() {
    return engine::Runtime::Current().Service<engine::Preferences>().store();
}

// Reads each key the store holds with the expected type; `convert` turns the stored value
// into the table's.
template <class Stored, class Key, class Value, size_t N, class Convert>
void LoadKind(std::map<Key, Value>& table, const std::array<KeyName<Key>, N>& keys,
              Convert convert) {
    table.clear();
    const engine::PreferenceStore::Values& stored = Store().All();
    for (const KeyName<Key>& k : keys) {
        const auto found = stored.find(StoreName(k));
        if (found == stored.end()) continue;
        if (const Stored* value = std::get_if<Stored>(&found->second)) {
            table[k.key] = convert(*value);
        }
    }
}

template <class Key, class Value, size_t N, class Write>
void SaveKind(const std::map<Key, Value>& table, const std::array<KeyName<Key>, N>& keys,
              Write write) {
    for (const KeyName<Key>& k : keys) {
        const auto found = table.find(k.key);
        if (found != table.end()) write(StoreName(k), found->second);
    }
}

template <class Key, class Value>
Value Lookup(const std::map<Key, Value>& table, Key key, const Value& defaultValue) {
    const auto found = table.find(key);
    return found == table.end() ? defaultValue : found->second;
}

SaveManager* FindActive(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        for (SaveManager* candidate : root->GetComponentsInChildren<SaveManager>()) {
            if (candidate->isActiveAndEnabled()) return candidate;
        }
    }
    return nullptr;
}

}  // namespace

SaveManager* SaveManager::I() {
    Tables& t = T();
    if (SaveManager* registered = t.instance.Get()) return registered;
    if (!engine::Runtime::HasCurrent()) return nullptr;
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    SaveManager* found = FindActive(scenes.persistentScene());
    for (engine::Scene* scene : scenes.loadedScenes()) {
        if (found) break;
        found = FindActive(*scene);
    }
    t.instance = found;
    return found;
}

std::string SaveManager::StoreKey(SaveKeyInt key) {
    return StoreName(INT_KEYS[static_cast<size_t>(key)]);
}

void SaveManager::UseProgressOf(const std::string& listKey) {
    Tables& t = T();
    if (listKey == t.progressKey) return;
    SaveManager* live = t.instance.Get();
    if (live) live->Save();
    t.progressKey = listKey;
    // Without an instance the first one loads the tables, under the new keys.
    if (live) LoadKind<int>(t.intValues, INT_KEYS, [](int v) { return v; });
}

void SaveManager::Set(SaveKeyInt key, int value) {
    T().intValues[key] = value;
}
void SaveManager::Set(SaveKeyFloat key, float value) {
    T().floatValues[key] = value;
}
void SaveManager::Set(SaveKeyString key, const std::string& value) {
    T().stringValues[key] = value;
}
void SaveManager::Set(SaveKeyBool key, bool value) {
    T().boolValues[key] = value;
}

int SaveManager::Get(SaveKeyInt key, int defaultValue) const {
    return Lookup(T().intValues, key, defaultValue);
}
float SaveManager::Get(SaveKeyFloat key, float defaultValue) const {
    return Lookup(T().floatValues, key, defaultValue);
}
std::string SaveManager::Get(SaveKeyString key, const std::string& defaultValue) const {
    return Lookup(T().stringValues, key, defaultValue);
}
bool SaveManager::Get(SaveKeyBool key, bool defaultValue) const {
    return Lookup(T().boolValues, key, defaultValue);
}

void SaveManager::Save() {
    Tables& t = T();
    engine::PreferenceStore& store = Store();
    SaveKind(t.intValues, INT_KEYS, [&](const std::string& name, int v) { store.SetInt(name, v); });
    SaveKind(t.floatValues, FLOAT_KEYS,
             [&](const std::string& name, float v) { store.SetFloat(name, v); });
    SaveKind(t.stringValues, STRING_KEYS,
             [&](const std::string& name, const std::string& v) { store.SetString(name, v); });
    SaveKind(t.boolValues, BOOL_KEYS,
             [&](const std::string& name, bool v) { store.SetInt(name, v ? 1 : 0); });
}

void SaveManager::Load() {
    Tables& t = T();
    LoadKind<int>(t.intValues, INT_KEYS, [](int v) { return v; });
    LoadKind<float>(t.floatValues, FLOAT_KEYS, [](float v) { return v; });
    LoadKind<std::string>(t.stringValues, STRING_KEYS, [](const std::string& v) { return v; });
    // Only exactly 1 is true: anything else a store may hold reads as false.
    LoadKind<int>(t.boolValues, BOOL_KEYS, [](int v) { return v == 1; });
}

void SaveManager::Awake() {
    Tables& t = T();
    SaveManager* registered = t.instance.Get();
    if (!registered) {
        engine::GameObject::DontDestroyOnLoad(gameObject());
        t.instance = this;
        Load();
    } else if (registered != this) {
        engine::GameObject::Destroy(gameObject());
    } else {
        // I() found this component before its creation ran: whatever was set since is
        // replaced by the store's contents.
        engine::GameObject::DontDestroyOnLoad(gameObject());
        Load();
    }
}

void SaveManager::OnDisable() {
    Save();
}

void SaveManager::OnDestroy() {
    // Destroying an inactive object calls no OnDisable; its values must still reach the store.
    Save();
    if (T().instance.Get() == this) T().instance = nullptr;
}

}  // namespace lockstep
