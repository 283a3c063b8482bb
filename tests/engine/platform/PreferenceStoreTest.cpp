#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool IsOneLine(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n';
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return path.string() + suffix;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder = pattern;
        file = folder / PreferenceStore::FILE_NAME;
        temp = WithSuffix(file, PreferenceStore::TEMP_SUFFIX);
    }

    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    // A fresh store on `file` that reads whatever is on disk now.
    PreferenceStore LoadedStore(std::ostream& errorsOut) {
        PreferenceStore store(file, errorsOut);
        store.Load();
        return store;
    }

    // Leaves volume 3 on disk and 4 in memory, so a failed save has something to lose.
    void SaveThreeThenSetFour(PreferenceStore& store) {
        store.SetInt("volume", 3);
        ASSERT_TRUE(store.Save().ok);
        store.SetInt("volume", 4);
        oldBytes = ReadBytes(file);
    }

    void ExpectFailureKeptOldFileAndValues(const PreferenceStore::SaveResult& result,
                                           const PreferenceStore& store) {
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(folder.string()), std::string::npos) << result.error;
        EXPECT_EQ(ReadBytes(file), oldBytes);
        EXPECT_EQ(store.GetInt("volume", -1), 4);
        EXPECT_TRUE(store.Dirty());
    }

    void ExpectOnDisk(int volume) {
        std::ostringstream reloadErrors;
        EXPECT_EQ(LoadedStore(reloadErrors).GetInt("volume", -1), volume);
        EXPECT_EQ(reloadErrors.str(), "");
    }

    fs::path folder;
    fs::path file;
    fs::path temp;
    std::string oldBytes;
    std::ostringstream errors;
};

TEST_F(PreferenceStoreTest, RoundTripsEveryTypeExactly) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0},      {"negative", -42}, {"min", INT_MIN},
        {"max", INT_MAX}, {"", 7},           {"key with \"quotes\", spaces and a\nnewline", 8},
        {"clé", 9},
    };
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"nan with payload", FromBits(0x7fc12345)},
        {"negative nan", FromBits(0xffc00001)},
    };
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"quotes", "say \"hi\" and \"\""},
        {"backslashes", "C:\\games\\"},
        {"escape lookalike", "\\n is not a newline, \\x41 is not A"},
        {"line breaks", "one\ntwo\r\nthree\tfour\n"},
        {"nul and control bytes", std::string("a\0b\x01\x1f\x7f", 6)},
        {"utf-8", "héllo, 日本語, 🎮"},
        {"invalid utf-8", "\xff\xfe\x80 \xc3"},
        {"file syntax", "lockstep-prefs 1\nend\n# not a comment"},
        {"padding", "  spaced  "},
    };
    {
        PreferenceStore store(file, errors);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
        const PreferenceStore::SaveResult result = store.Save();
        ASSERT_TRUE(result.ok) << result.error;
    }

    const PreferenceStore loaded = LoadedStore(errors);
    EXPECT_EQ(errors.str(), "");
    for (const auto& [key, value] : ints) {
        SCOPED_TRACE("int " + key);
        EXPECT_EQ(loaded.GetInt(key, -1), value);
        EXPECT_EQ(loaded.GetFloat(key, -1.0f), -1.0f);
    }
    for (const auto& [key, value] : floats) {
        SCOPED_TRACE("float " + key);
        EXPECT_EQ(Bits(loaded.GetFloat(key, 1.0f)), Bits(value));
        EXPECT_EQ(loaded.GetInt(key, -1), -1);
    }
    for (const auto& [key, value] : strings) {
        SCOPED_TRACE("string " + key);
        EXPECT_EQ(loaded.GetString(key, "<missing>"), value);
    }
}

// Written by hand, so a fault shared by the writer and the reader cannot hide here.
TEST_F(PreferenceStoreTest, ReadsAHandWrittenFile) {
    WriteBytes(file,
               "lockstep-prefs 1\n"
               "# the player's settings\n"
               "int \"volume\" -7\n"
               "\n"
               "float \"look sensitivity\" 0x3fc00000 # 1.5\n"
               "string \"name\" \"Ann \\\"A\\\" \\x41\\n\"   # trailing note\n"
               "end\n");
    const PreferenceStore store = LoadedStore(errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(store.GetInt("volume", 0), -7);
    EXPECT_EQ(store.GetFloat("look sensitivity", 0.0f), 1.5f);
    EXPECT_EQ(store.GetString("name", ""), "Ann \"A\" A\n");
    EXPECT_FALSE(store.Dirty());
}

TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
    PreferenceStore store(file, errors);
    store.SetInt("level", 5);
    store.SetString("level", "five");
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(store.GetString("level", "-"), "five");
    EXPECT_EQ(store.GetInt("level", -1), -1);

    store.SetFloat("level", 2.0f);
    store.SetInt("count", 2);
    EXPECT_EQ(store.GetString("level", "-"), "-");
    ASSERT_TRUE(store.Save().ok);

    // Whole-valued floats and ints must not turn into each other on disk.
    const PreferenceStore loaded = LoadedStore(errors);
    EXPECT_EQ(loaded.GetFloat("level", -1.0f), 2.0f);
    EXPECT_EQ(loaded.GetInt("level", -1), -1);
    EXPECT_EQ(loaded.GetInt("count", -1), 2);
    EXPECT_EQ(loaded.GetFloat("count", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheCallersDefaultAndDeletionsPersist) {
    PreferenceStore store(file, errors);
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
    ASSERT_TRUE(store.Save().ok);
    {
        const PreferenceStore loaded = LoadedStore(errors);
        EXPECT_FALSE(loaded.HasKey("volume"));
        EXPECT_TRUE(loaded.HasKey("music"));
    }

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("music"));
    ASSERT_TRUE(store.Save().ok);
    EXPECT_FALSE(LoadedStore(errors).HasKey("music"));
    EXPECT_EQ(errors.str(), "");
}

TEST_F(PreferenceStoreTest, MissingFileLoadsEmptyAndSilently) {
    const PreferenceStore store = LoadedStore(errors);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideWithOneLineAndDefaults) {
    const std::string header = "lockstep-prefs 1\n";
    const std::string good = "int \"volume\" 3\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;  // Part of the message that says what was wrong.
    };
    const std::vector<Case> cases = {
        {"not a store at all", "\x89PNG\r\n\x1a\n\0\0", "line 1"},
        {"empty", "", "empty"},
        {"other format", "{\"volume\": 3}\n", "line 1"},
        {"cut after an entry", header + good, "truncated"},
        {"cut inside a line", header + good + "string \"name\" \"An", "line 3"},
        {"string where an int belongs", header + "int \"volume\" \"loud\"\nend\n", "line 2"},
        {"int out of range", header + "int \"volume\" 2147483648\nend\n", "line 2"},
        {"float as decimal", header + good + "float \"look\" 1.5\nend\n", "line 3"},
        {"unknown type", header + good + "bool \"on\" 1\nend\n", "line 3"},
        {"unknown escape", header + good + "string \"name\" \"a\\qb\"\nend\n", "line 3"},
        {"unclosed quote", header + good + "string \"name\" \"abc\nend\n", "line 3"},
        {"backslash at line end", header + good + "string \"name\" \"abc\\\nend\n", "line 3"},
        {"raw control byte", header + good + "string \"name\" \"a\tb\"\nend\n", "line 3"},
        {"junk after value", header + good + "int \"lives\" 3 4\nend\n", "line 3"},
        {"duplicate key", header + good + good + "end\n", "line 3"},
        {"entries after end", header + "end\n" + good, "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        std::ostringstream caseErrors;
        PreferenceStore store = LoadedStore(caseErrors);

        const std::string line = caseErrors.str();
        EXPECT_TRUE(IsOneLine(line)) << line;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        // Nothing from before the fault may leak in.
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_FALSE(store.Dirty());

        const fs::path aside = WithSuffix(file, std::string(PreferenceStore::ASIDE_SUFFIX) + "1");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;

        store.SetInt("volume", 5);
        EXPECT_TRUE(store.Save().ok);
        ExpectOnDisk(5);
        fs::remove(aside);
        fs::remove(file);
    }
}

TEST_F(PreferenceStoreTest, EarlierBadCopiesAreNeverOverwritten) {
    const fs::path first = WithSuffix(file, std::string(PreferenceStore::ASIDE_SUFFIX) + "1");
    const fs::path second = WithSuffix(file, std::string(PreferenceStore::ASIDE_SUFFIX) + "2");
    WriteBytes(file, "first bad copy");
    LoadedStore(errors);
    WriteBytes(file, "second bad copy");
    LoadedStore(errors);
    EXPECT_EQ(ReadBytes(first), "first bad copy");
    EXPECT_EQ(ReadBytes(second), "second bad copy");
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAside) {
    // Permissions do not stop root, but nobody can read a folder as a file.
    fs::create_directory(file);
    WriteBytes(file / "keep.txt", "player data");
    PreferenceStore store = LoadedStore(errors);

    EXPECT_TRUE(IsOneLine(errors.str())) << errors.str();
    EXPECT_NE(errors.str().find("cannot read"), std::string::npos) << errors.str();
    const fs::path aside = WithSuffix(file, std::string(PreferenceStore::ASIDE_SUFFIX) + "1");
    EXPECT_EQ(ReadBytes(aside / "keep.txt"), "player data");
    store.SetInt("volume", 2);
    EXPECT_TRUE(store.Save().ok);
    ExpectOnDisk(2);
}

TEST_F(PreferenceStoreTest, BadFileThatCannotBeMovedAsideIsNeverSavedOver) {
    // The numbered name gets longer than the file system allows, so the rename cannot happen.
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0 || nameMax > 1000) GTEST_SKIP() << "file names here may be " << nameMax;
    file = folder / std::string(static_cast<std::size_t>(nameMax) - 4, 'p');
    WriteBytes(file, "garbage");
    PreferenceStore store = LoadedStore(errors);

    EXPECT_TRUE(IsOneLine(errors.str())) << errors.str();
    EXPECT_NE(errors.str().find("could not move it aside"), std::string::npos) << errors.str();
    store.SetInt("volume", 1);
    const PreferenceStore::SaveResult result = store.Save();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    EXPECT_EQ(ReadBytes(file), "garbage");
}

TEST_F(PreferenceStoreTest, StrayTempFileFromACrashDoesNotConfuseLoading) {
    {
        PreferenceStore store(file, errors);
        store.SetInt("volume", 3);
        store.SetString("name", "Ann");
        ASSERT_TRUE(store.Save().ok);
    }
    // What a kill between writing the temp file and renaming it leaves behind.
    WriteBytes(temp, "lockstep-prefs 1\nint \"volume\" 9\nstring \"name\" \"Bo");

    PreferenceStore store = LoadedStore(errors);
    EXPECT_EQ(store.GetInt("volume", -1), 3);
    EXPECT_EQ(store.GetString("name", ""), "Ann");
    EXPECT_EQ(errors.str(), "");
    EXPECT_FALSE(fs::exists(WithSuffix(file, std::string(PreferenceStore::ASIDE_SUFFIX) + "1")));

    store.SetInt("volume", 4);
    ASSERT_TRUE(store.Save().ok);
    EXPECT_FALSE(fs::exists(temp));
    ExpectOnDisk(4);
}

TEST_F(PreferenceStoreTest, FailedSaveInReadOnlyFolderKeepsOldFileAndValues) {
    PreferenceStore store(file, errors);
    SaveThreeThenSetFour(store);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path probe = folder / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) {
        ::close(fd);
        fs::remove(probe);
        GTEST_SKIP() << "folder permissions are not enforced for this user (root); the disk-full "
                        "and blocked-temp-file tests force the failure another way";
    }

    ExpectFailureKeptOldFileAndValues(store.Save(), store);
    EXPECT_FALSE(fs::exists(temp));

    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_TRUE(store.Save().ok);
    ExpectOnDisk(4);
}

TEST_F(PreferenceStoreTest, FailedSaveOnFullDiskKeepsOldFileAndRemovesTemp) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand in for a full disk";
    PreferenceStore store(file, errors);
    SaveThreeThenSetFour(store);
    fs::create_symlink("/dev/full", temp);

    ExpectFailureKeptOldFileAndValues(store.Save(), store);
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));

    // The failed attempt cleaned up after itself, so the next one just works.
    ASSERT_TRUE(store.Save().ok);
    ExpectOnDisk(4);
}

TEST_F(PreferenceStoreTest, FailedSaveWhenTempNameIsTakenKeepsOldFileAndRetriesNextFrame) {
    PreferenceStore store(file, errors);
    SaveThreeThenSetFour(store);
    fs::create_directory(temp);
    WriteBytes(temp / "not ours", "x");

    ExpectFailureKeptOldFileAndValues(store.SaveIfChanged(), store);
    EXPECT_TRUE(fs::exists(temp / "not ours"));

    fs::remove_all(temp);
    ASSERT_TRUE(store.SaveIfChanged().ok);
    EXPECT_FALSE(store.Dirty());
    ExpectOnDisk(4);
}

TEST_F(PreferenceStoreTest, FailedRenameRemovesTempAndLeavesTargetAlone) {
    fs::create_directory(file);
    WriteBytes(file / "keep.txt", "x");
    PreferenceStore store(file, errors);
    store.SetInt("volume", 4);

    const PreferenceStore::SaveResult result = store.Save();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(ReadBytes(file / "keep.txt"), "x");
    EXPECT_EQ(store.GetInt("volume", -1), 4);
    EXPECT_TRUE(store.Dirty());
}

TEST_F(PreferenceStoreTest, SaveIfChangedWritesOnlyAfterARealChange) {
    PreferenceStore store = LoadedStore(errors);
    ASSERT_TRUE(store.SaveIfChanged().ok);
    EXPECT_FALSE(fs::exists(file));

    store.SetInt("volume", 1);
    store.SetFloat("zero", 0.0f);
    store.SetFloat("nan", FromBits(0x7fc00001));
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.SaveIfChanged().ok);
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(fs::exists(file));

    // With the file gone, any write shows up as the file coming back.
    fs::remove(file);
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool changes;
    };
    const std::vector<Step> steps = {
        {"same int again", [&] { store.SetInt("volume", 1); }, false},
        {"same nan again", [&] { store.SetFloat("nan", FromBits(0x7fc00001)); }, false},
        {"deleting a missing key", [&] { store.DeleteKey("missing"); }, false},
        {"zero to negative zero", [&] { store.SetFloat("zero", -0.0f); }, true},
        {"another nan payload", [&] { store.SetFloat("nan", FromBits(0x7fc00002)); }, true},
        {"same number as a string", [&] { store.SetString("volume", "1"); }, true},
        {"deleting a key", [&] { store.DeleteKey("volume"); }, true},
        {"deleting everything", [&] { store.DeleteAll(); }, true},
        {"deleting everything again", [&] { store.DeleteAll(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply();
        EXPECT_EQ(store.Dirty(), step.changes);
        ASSERT_TRUE(store.SaveIfChanged().ok);
        EXPECT_EQ(fs::exists(file), step.changes);
        fs::remove(file);
    }
}

TEST_F(PreferenceStoreTest, SaveCreatesMissingFolders) {
    file = folder / "a" / "b" / PreferenceStore::FILE_NAME;
    PreferenceStore store(file, errors);
    store.SetString("name", "Ann");
    const PreferenceStore::SaveResult result = store.Save();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(LoadedStore(errors).GetString("name", ""), "Ann");
}

}  // namespace
}  // namespace engine
