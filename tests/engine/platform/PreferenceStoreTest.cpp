/*
 * Checks the in-memory preference store, which maps each key to one int, float or string and
 * tracks whether there is something to save. Getters are typed: a missing key and a value of
 * another type both give the caller's default, with no conversion. The last test runs a chain of
 * edits on one store and checks the changed flag after each.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Builds NaNs with an exact payload, which the store must tell apart.
float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
    PreferenceStore store;
    store.SetInt("level", 5);
    store.SetString("level", "five");
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(store.GetString("level", "-"), "five");
    // The key exists, yet the int default comes back, as the string has replaced the earlier 5.
    EXPECT_EQ(store.GetInt("level", -1), -1);

    store.SetFloat("level", 2.0f);
    EXPECT_EQ(store.GetString("level", "-"), "-");
    EXPECT_EQ(store.GetFloat("level", -1.0f), 2.0f);
    EXPECT_EQ(store.GetInt("level", -1), -1) << "a whole float is not an int";
}

TEST(PreferenceStoreTest, MissingKeysGiveTheCallersDefault) {
    PreferenceStore store;
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetInt("volume", 11), 11);
    EXPECT_EQ(store.GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("volume", "loud"), "loud");

    store.SetInt("volume", 3);
    store.SetInt("music", 4);
    store.DeleteKey("volume");
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetInt("volume", 11), 11);
    EXPECT_EQ(store.GetInt("music", 11), 4);
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
}

TEST(PreferenceStoreTest, OnlyARealChangeMarksTheStoreChanged) {
    PreferenceStore store;
    // 0x7fc00001 is a NaN, which never equals itself; the steps below need floats compared by
    // their bits.
    store.Replace({{"volume", 1}, {"zero", 0.0f}, {"nan", FromBits(0x7fc00001)}});
    EXPECT_FALSE(store.Dirty()) << "loaded values are not a change";
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool changes;
    };
    // The order matters, because the steps share one store: "volume" is an int, then a string,
    // then deleted, and the final DeleteAll finds nothing left to remove.
    const std::vector<Step> steps = {
        {"same int again", [&] { store.SetInt("volume", 1); }, false},
        {"same nan again", [&] { store.SetFloat("nan", FromBits(0x7fc00001)); }, false},
        {"deleting a missing key", [&] { store.DeleteKey("missing"); }, false},
        {"zero to negative zero", [&] { store.SetFloat("zero", -0.0f); }, true},
        {"another nan payload", [&] { store.SetFloat("nan", FromBits(0x7fc00002)); }, true},
        {"same number as a string", [&] { store.SetString("volume", "1"); }, true},
        {"a new key", [&] { store.SetInt("lives", 3); }, true},
        {"deleting a key", [&] { store.DeleteKey("volume"); }, true},
        {"deleting everything", [&] { store.DeleteAll(); }, true},
        {"deleting everything again", [&] { store.DeleteAll(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply();
        EXPECT_EQ(store.Dirty(), step.changes);
        // Resets the flag, so the next step's result shows its own effect and not an earlier one.
        store.MarkSaved();
    }
}

}  // namespace
}  // namespace engine
