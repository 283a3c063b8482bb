#pragma once

#include <string>

#include "engine/core/Component.h"

namespace lockstep {

/// The game's progress in four process-wide tables, loaded from the preference store when the
/// first instance is created and written back by Save (and whenever the instance is
/// deactivated or destroyed). Survives scene loads; a later copy removes itself.
class SaveManager : public engine::Component {
  public:
    enum class SaveKeyInt { STAGE_ID = 0, UNLOCKED_STAGE = 1, AD_INTERSTITIAL_COUNT = 2 };
    enum class SaveKeyFloat {};
    enum class SaveKeyString {};
    enum class SaveKeyBool {
        WAS_REVIEW = 0,
        SOUND_MUTED = 1,
        REDUCED_MOTION = 2,
        COLOUR_AID = 3,
        EFFECTS_ON = 4,
        MUSIC_ON = 5,
        VIBRATION_ON = 6,
    };

    /// Appended to a boolean key's name to make its store key.
    static constexpr const char* BOOL_SUFFIX = "_BOOL";

    /// The registered instance; if none is registered yet, the first active SaveManager of
    /// the loaded scenes (registered then), or null.
    static SaveManager* I();
    /// The preference store's key for `key`: for a front end that sets a value (the stage to
    /// play) before the first scene, so that the first instance loads it. The stage progress
    /// keys carry the progress key of the list playing.
    static std::string StoreKey(SaveKeyInt key);
    /// Keeps the stage progress (STAGE_ID, UNLOCKED_STAGE) of each stage list apart: empty is
    /// the shipped list's, under the plain store keys; any other key is appended to them
    /// ("UNLOCKED_STAGE_" + key). Called any time: the progress so far is saved under the old
    /// keys first, and the tables take the new list's from the store. The other values stay.
    static void UseProgressOf(const std::string& listKey);

    /// Called any time; puts the value in the table only (the store sees it at the next Save).
    void Set(SaveKeyInt key, int value);
    void Set(SaveKeyFloat key, float value);
    void Set(SaveKeyString key, const std::string& value);
    void Set(SaveKeyBool key, bool value);
    /// Called any time; the table's value, or the caller's default (which is not stored).
    int Get(SaveKeyInt key, int defaultValue) const;
    float Get(SaveKeyFloat key, float defaultValue) const;
    std::string Get(SaveKeyString key, const std::string& defaultValue) const;
    bool Get(SaveKeyBool key, bool defaultValue) const;

    /// Writes every table entry to the preference store; nothing is ever deleted there.
    void Save();
    /// Called at creation; replaces the tables with the preference store's contents. A store
    /// entry holding another type than its key's counts as missing.
    void Load();

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace lockstep
