/*
 * Runs the preference service against real files and checks when changed values reach the disk,
 * what comes back from it, and what happens to a file that cannot be used. The fixture supplies a
 * temporary folder, a path in it and a stream for error messages. Open connects a service to that
 * path, while OnDisk reads the same path through a second service, so its answer comes from the
 * file and not from memory. Tests about frames or quitting drive a HeadlessApp; the others call
 * the save methods themselves.
 */
#include "engine/platform/Preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/file/PreferenceFile.h"
#include "engine/platform/headless/HeadlessApp.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The fixture's store was written under this format name.
const Preferences::Names NAMES{"game", "lockstep-prefs"};

// The count is tested first, so back() is not reached for an empty string.
bool IsOneLine(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n';
}

/// Writes a value in its OnDestroy, as a save service does at quit.
class SavesOnQuit : public Component {
  protected:
    void OnDestroy() override {
        // This value is set during teardown, after the last Step, so it reaches the file only if a
        // save follows the destruction of the objects.
        Runtime::Current().Service<Preferences>().store().SetInt("QUIT", 1);
    }
};

class PreferencesTest : public ::testing::Test {
  protected:
    void Open(Preferences& prefs) {
        prefs.Open(std::make_unique<PreferenceFile>(file), NAMES, errors);
    }
    // What a fresh start would find in the file.
    PreferenceStore::Values OnDisk() {
        Preferences prefs;
        std::ostringstream quiet;
        // Messages go to a local stream so that they do not mix with `errors`, which the tests
        // compare. A complaint fails the test here instead of passing as an empty store.
        prefs.Open(std::make_unique<PreferenceFile>(file), NAMES, quiet);
        EXPECT_EQ(quiet.str(), "");
        return prefs.store().All();
    }

    // Must stay above `file`, which is built from it; members are initialised in the order of
    // declaration.
    TempFolder folder;
    fs::path file = folder / PreferenceFile::FILE_NAME;
    std::ostringstream errors;
};

TEST_F(PreferencesTest, ChangesReachTheFileAtTheEndOfTheFrameAndAtQuit) {
    {
        HeadlessApp app;
        app.OpenPreferences(file, NAMES);
        auto& prefs = app.runtime().Service<Preferences>();
        GameObject::Create("Service").AddComponent<SavesOnQuit>();
        app.Step();
        EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";
        prefs.store().SetInt("STAGE_ID", 3);
        app.Step();
        // QUIT is still absent here, which shows that it comes from the teardown below and not
        // from a frame.
        EXPECT_EQ(OnDisk(), (PreferenceStore::Values{{"STAGE_ID", 3}}));
    }  // the app quits here
    EXPECT_EQ(OnDisk(), (PreferenceStore::Values{{"STAGE_ID", 3}, {"QUIT", 1}}))
        << "values written while quitting are saved";
}

TEST_F(PreferencesTest, AFailingDiskIsReportedOncePerStreak) {
    HeadlessApp app;
    auto& prefs = app.runtime().Service<Preferences>();
    Open(prefs);
    // Puts a folder with something in it at the file's own path, which can be neither opened for
    // writing nor replaced by renaming a file over it. Open has to run first, while the path is
    // still free, or the service would meet the folder at reading.
    const auto breakDisk = [&] { fs::create_directories(file / "occupied"); };
    const auto count = [&] {
        const std::string text = errors.str();
        int lines = 0;
        // Counts occurrences of the message; ++at moves past the start of the last match so that
        // the search does not find it again.
        for (std::size_t at = 0;
             (at = text.find("game: could not save preferences: ", at)) != std::string::npos;
             ++at) {
            ++lines;
        }
        return lines;
    };
    breakDisk();
    prefs.store().SetInt("A", 1);
    for (int i = 0; i < 5; ++i) app.Step();
    EXPECT_EQ(count(), 1) << errors.str();
    EXPECT_EQ(prefs.store().GetInt("A", 0), 1) << "the game goes on with its values";
    // The store stays dirty after a failed save, and that is what makes a later frame try again.
    EXPECT_TRUE(prefs.store().Dirty());

    fs::remove_all(file);
    app.Step();
    EXPECT_FALSE(prefs.store().Dirty()) << "the next frame retried and saved";
    EXPECT_EQ(count(), 1);

    // The successful save left a regular file here, and create_directories cannot build a folder
    // beneath one, so it goes first.
    fs::remove(file);
    breakDisk();
    // The save in between ended the first streak, so five more failing frames add one message: 1 +
    // 1 = 2.
    prefs.store().SetInt("A", 2);
    for (int i = 0; i < 5; ++i) app.Step();
    EXPECT_EQ(count(), 2) << "a new streak is reported again";
}

TEST_F(PreferencesTest, AnOldStoreIsReadAndTheNextSaveWritesTheNewFormat) {
    // Works on a copy, because SaveNow below overwrites the file it was opened on.
    fs::copy_file(std::string(LOCKSTEP_SOURCE_DIR) + "/tests/engine/platform/fixtures/prefs-v1.txt",
                  file);
    Preferences prefs;
    Open(prefs);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(prefs.store().GetInt("STAGE_ID", -1), 4);
    EXPECT_EQ(prefs.store().GetString("invalid utf-8", ""), "\xff\xfe\x80 \xc3");
    prefs.SaveNow();
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(TempFolder::ReadBytes(file).front(), '{');
    // Written out and read back, every value keeps its exact bytes and bits.
    const PreferenceFormat format(NAMES.format);
    EXPECT_EQ(format.Write(OnDisk()), format.Write(prefs.store().All()));
    // The comparison above would also hold if reading the old file had dropped entries, as both
    // sides would lack them; the fixed count rules that out.
    EXPECT_EQ(OnDisk().size(), 34u);
}

TEST_F(PreferencesTest, AStoreThatDoesNotParseIsMovedAsideWithOneLine) {
    // The closing brace is missing, so the text breaks off before the JSON is complete.
    TempFolder::WriteBytes(file, "{\"volume\": 3");
    Preferences prefs;
    Open(prefs);
    const std::string line = errors.str();
    EXPECT_TRUE(IsOneLine(line)) << line;
    EXPECT_NE(line.find(file.string() + ": not valid JSON"), std::string::npos) << line;
    const std::string aside = file.string() + PreferenceFile::ASIDE_SUFFIX + "1";
    EXPECT_NE(line.find("moved it to " + aside), std::string::npos) << line;
    EXPECT_EQ(TempFolder::ReadBytes(aside), "{\"volume\": 3");
    EXPECT_TRUE(prefs.store().All().empty());

    // Moving the bad file away frees the path, so saving stays on, unlike for a file that cannot
    // be read.
    EXPECT_TRUE(prefs.isSaving());
    prefs.store().SetInt("volume", 5);
    prefs.SaveIfChanged();
    EXPECT_EQ(OnDisk(), (PreferenceStore::Values{{"volume", 5}}));
}

// Expects a service that has just been opened on an unreadable file. The message is captured
// first, then a value is changed and both ways of saving are tried, and the stream must still hold
// that same single line. Callers check the file itself afterwards.
void ExpectLeftAloneAndNotSaved(Preferences& prefs, std::ostringstream& errors,
                                const std::string& reason) {
    const std::string line = errors.str();
    EXPECT_TRUE(IsOneLine(line)) << line;
    EXPECT_NE(line.find(": cannot be read: " + reason), std::string::npos) << line;
    EXPECT_NE(line.find("without saving"), std::string::npos) << line;
    EXPECT_TRUE(prefs.store().All().empty());
    EXPECT_FALSE(prefs.isSaving());
    prefs.store().SetInt("volume", 5);
    prefs.SaveIfChanged();
    prefs.SaveNow();
    EXPECT_EQ(errors.str(), line) << "said once";
    EXPECT_EQ(prefs.store().GetInt("volume", 0), 5) << "the game goes on";
}

TEST_F(PreferencesTest, AStoreThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"folder", [&] { fs::create_directories(file / "keep"); }, "it is a folder"},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "it is a named pipe"},
        {"link to an endless device", [&] { fs::create_symlink("/dev/zero", file); },
         "it is a device"},
        {"200 MB file",
         [&] {
             // 200 << 20 is 209715200, the size named in the expected message; growing the file by
             // resize_file saves writing those bytes out.
             TempFolder::WriteBytes(file, "x");
             fs::resize_file(file, 200 << 20);
         },
         "it has 209715200 bytes, more than the 1048576"},
        {"link to a folder not there",
         [&] { fs::create_symlink(folder / "unmounted" / "x", file); },
         "it is a symbolic link to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // symlink_status describes a link itself, not its target, so a link replaced by a regular
        // file would show as a changed type. The size is taken for regular files alone and stays 0
        // otherwise, which skips the size check below.
        const fs::file_status before = fs::symlink_status(file);
        const std::uintmax_t size = fs::is_regular_file(before) ? fs::file_size(file) : 0;

        // The cases share one stream, and the check for a single line needs it empty at the start.
        errors.str("");
        Preferences prefs;
        Open(prefs);
        ExpectLeftAloneAndNotSaved(prefs, errors, c.reason);
        // A lone name means that nothing was moved aside and no temporary file was left.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceFile::FILE_NAME});
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        if (size != 0) {
            EXPECT_EQ(fs::file_size(file), size);
        }
        // Frees the path for the next case; for a link this removes the link and not what it
        // points to.
        fs::remove_all(file);
    }
}

TEST_F(PreferencesTest, AStoreWithoutReadPermissionIsLeftAloneAndNeverSavedOver) {
    // The content is an empty store in the current format, so missing permission is the one reason
    // to refuse it.
    TempFolder::WriteBytes(file, "{\"format\":\"lockstep-prefs\",\"version\":2,\"entries\":[]}");
    const std::string bytes = TempFolder::ReadBytes(file);
    // The folder takes anyone's writes, so only the game's own rule can stop a save.
    fs::permissions(folder.path(), fs::perms::all);
    fs::permissions(file, fs::perms::none);
    ChildProcess child([&] {
        // Permissions do not stop root: read as nobody instead.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return ChildProcess::SKIPPED;
        }
        Preferences prefs;
        Open(prefs);
        ExpectLeftAloneAndNotSaved(prefs, errors, "Permission denied");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceFile::FILE_NAME});
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(child.Wait(), "");
    if (child.skipped()) GTEST_SKIP() << "cannot drop root to test permissions";
    // ReadBytes gives "" for a file it cannot open, so reading has to be allowed again before the
    // bytes are compared.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(TempFolder::ReadBytes(file), bytes);
}

TEST_F(PreferencesTest, ABadStoreThatCannotBeMovedAsideIsNeverSavedOver) {
    // The numbered name gets longer than the file system allows, so the rename cannot happen.
    const long nameMax = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when there is no limit or the query fails, and then no name can be made
    // too long.
    if (nameMax <= 0 || nameMax > 1000) GTEST_SKIP() << "file names here may be " << nameMax;
    // With a limit of 255 the name has 251 characters: it fits, but leaves room for only four
    // more, fewer than the suffix and number need.
    file = folder / std::string(static_cast<std::size_t>(nameMax) - 4, 'p');
    TempFolder::WriteBytes(file, "garbage");
    Preferences prefs;
    Open(prefs);

    EXPECT_TRUE(IsOneLine(errors.str())) << errors.str();
    EXPECT_NE(errors.str().find("could not move it aside"), std::string::npos) << errors.str();
    EXPECT_FALSE(prefs.isSaving());
    prefs.store().SetInt("volume", 1);
    prefs.SaveNow();
    EXPECT_EQ(TempFolder::ReadBytes(file), "garbage");
}

}  // namespace
}  // namespace engine
