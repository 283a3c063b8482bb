/*
 * Exercises the file-backed preference storage against a real temporary folder: reading,
 * replacing, size limits, failed writes and setting bad stores aside. The rule behind most checks
 * is that the store's path holds either the old bytes or the new ones in full, and that a finished
 * write leaves no other file beside it. Checks that could harm the test process, or that need real
 * concurrency, run in a ChildProcess whose Wait() is expected to give an empty string. Folder
 * listings are compared whole, so a stray temp file fails a test.
 */
#include "engine/platform/file/PreferenceFile.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "engine/platform/PreferenceFormat.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Found = PreferenceStorage::Found;

TEST(PreferenceFileTest, WritesWholeStoresAndLeavesNoTempFiles) {
    TempFolder folder;
    // Neither "a" nor "b" exists yet: Read must report NOTHING without an error, and the first
    // Write has to create both folders.
    const fs::path path = folder / "a" / "b" / PreferenceFile::FILE_NAME;
    PreferenceFile file(path);
    const PreferenceStorage::ReadResult nothing = file.Read();
    EXPECT_EQ(nothing.found, Found::NOTHING);
    EXPECT_EQ(nothing.error, "");
    EXPECT_FALSE(fs::exists(folder / "a")) << "reading creates nothing";

    // The sizes go down to zero and then up, so leftovers of a longer store or a wrongly kept
    // empty one would show. An empty store still reads as BYTES, not as NOTHING.
    for (const std::string bytes : {"first", "", "third, longer than the first"}) {
        const PreferenceStorage::Outcome wrote = file.Write(bytes);
        ASSERT_TRUE(wrote.ok) << wrote.error;
        const PreferenceStorage::ReadResult read = file.Read();
        EXPECT_EQ(read.found, Found::BYTES);
        EXPECT_EQ(read.bytes, bytes);
        EXPECT_EQ(TempFolder::Names(path.parent_path()),
                  std::vector<std::string>{PreferenceFile::FILE_NAME});
    }
}

TEST(PreferenceFileTest, ReadsUpToTheLimitAndNoFurther) {
    TempFolder folder;
    const fs::path path = folder / PreferenceFile::FILE_NAME;
    PreferenceFile file(path);
    // Exactly MAX_BYTES is still accepted; the limit is inclusive.
    TempFolder::WriteBytes(path, std::string(PreferenceStorage::MAX_BYTES, 'x'));
    EXPECT_EQ(file.Read().bytes.size(), PreferenceStorage::MAX_BYTES);

    TempFolder::WriteBytes(path, std::string(PreferenceStorage::MAX_BYTES + 1, 'x'));
    const PreferenceStorage::ReadResult read = file.Read();
    EXPECT_EQ(read.found, Found::UNREADABLE);
    EXPECT_EQ(read.bytes, "");
    // 1048577 is MAX_BYTES plus one, so this text has to change along with the limit. The
    // oversized file is refused outright with empty bytes, not cut down to the limit.
    EXPECT_NE(read.error.find(path.string() + ": cannot be read: it has 1048577 bytes"),
              std::string::npos)
        << read.error;
}

// Each writer is a separate process, as two copies of the game are; a reader checks every
// store it finds while they run.
TEST(PreferenceFileTest, CopiesWritingOneFolderAlwaysLeaveOneCompleteStore) {
    constexpr int WRITERS = 4;
    constexpr int SAVES = 150;
    constexpr int KEYS = 200;
    TempFolder folder;
    const fs::path path = folder / PreferenceFile::FILE_NAME;
    const PreferenceFormat format("test-prefs");
    std::vector<std::unique_ptr<ChildProcess>> writers;
    for (int writer = 0; writer < WRITERS; ++writer) {
        // The writer number is captured by value because the loop variable changes while the
        // children are being started; everything else is by reference.
        writers.push_back(std::make_unique<ChildProcess>([&, writer] {
            PreferenceFile file(path);
            for (int save = 0; save < SAVES; ++save) {
                PreferenceStore::Values values;
                for (int key = 0; key < KEYS; ++key) {
                    // All keys of one save share one number, which marks who wrote it: writer 2 at
                    // save 17 stores 200017 under all 200 keys. Saves stay below 100000, so two
                    // writers can't produce the same number, and a mix of two stores shows up as
                    // differing values.
                    values.emplace("key " + std::to_string(key), writer * 100000 + save);
                }
                const PreferenceStorage::Outcome wrote = file.Write(format.Write(values));
                if (!wrote.ok) std::cerr << wrote.error << "\n";
            }
            return 0;
        }));
    }

    // Every store on disk, during and after, is one whole store that one writer wrote.
    const auto check = [&](const char* when) {
        const PreferenceStorage::ReadResult read = PreferenceFile(path).Read();
        // Before the first writer finishes there is no store yet, which is a valid state and keeps
        // the reading loop going.
        if (read.found == Found::NOTHING) return true;
        EXPECT_EQ(read.error, "") << when;
        PreferenceStore::Values values;
        const std::string problem = format.Read(read.bytes, values);
        EXPECT_EQ(problem, "") << when;
        EXPECT_EQ(values.size(), static_cast<std::size_t>(KEYS)) << when;
        // The -1 only avoids dereferencing an empty map; the size check above has already reported
        // that case.
        const int first = values.empty() ? -1 : std::get<int>(values.begin()->second);
        for (const auto& [key, value] : values) EXPECT_EQ(std::get<int>(value), first) << when;
        // A store that fails to parse ends the polling loop, so one fault isn't reported up to
        // 2000 times.
        return problem.empty();
    };
    // The condition does the work and the body stays empty. The number of reads is capped, so the
    // loop ends whether or not the writers are still busy.
    for (int reads = 0; reads < 2000 && check("while writing"); ++reads) {
    }
    // All writers must have finished before the last checks, or a temp file still in use would
    // look like a leftover.
    for (auto& writer : writers) EXPECT_EQ(writer->Wait(), "");
    // Once the writers are done a store has to exist; without this line the check below would
    // accept NOTHING.
    ASSERT_EQ(PreferenceFile(path).Read().found, Found::BYTES);
    check("after writing");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{PreferenceFile::FILE_NAME});
}

TEST(PreferenceFileTest, NeverWritesThroughASymbolicLink) {
    TempFolder folder;
    const fs::path path = folder / PreferenceFile::FILE_NAME;
    const fs::path victim = folder / "victim";
    const fs::path linked = folder / "linked store";
    TempFolder::WriteBytes(victim, "the player's other file");
    TempFolder::WriteBytes(linked, "old store");
    // Today's fixed temp name, planted by someone who may write into the folder.
    const fs::path oldTemp = path.string() + ".tmp";
    // Opening this name for writing without care would go through the link and overwrite the
    // victim file.
    fs::create_symlink(victim, oldTemp);
    fs::create_symlink(linked, path);

    PreferenceFile file(path);
    EXPECT_EQ(file.Read().bytes, "old store") << "a linked store is read";
    const PreferenceStorage::Outcome wrote = file.Write("new store");
    ASSERT_TRUE(wrote.ok) << wrote.error;

    // Three things must hold after the write: both link targets keep their bytes, the planted link
    // is still there, and the store's path has become a regular file with the new bytes.
    EXPECT_EQ(TempFolder::ReadBytes(victim), "the player's other file");
    EXPECT_EQ(TempFolder::ReadBytes(linked), "old store") << "the link is replaced, not followed";
    EXPECT_TRUE(fs::is_symlink(oldTemp));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(TempFolder::ReadBytes(path), "new store");
}

TEST(PreferenceFileTest, AFailedWriteKeepsTheOldStoreAndRemovesItsTempFile) {
    TempFolder folder;
    TempFolder::WriteBytes(folder / "plain file", "x");
    // The step is a piece of the error text that tells at which point the write gave up.
    struct Case {
        const char* name;
        fs::path path;
        const char* step;
    };
    const std::vector<Case> cases = {
        // Nobody can rename a file over a folder that holds something, root included.
        {"store name taken by a folder", folder / "taken" / PreferenceFile::FILE_NAME, "replace"},
        {"folder under a plain file", folder / "plain file" / PreferenceFile::FILE_NAME,
         "cannot create"},
    };
    // Putting "keep" inside makes the folder at the store's path non-empty, so the final rename
    // fails after the temp file was written. That is the case in which cleaning up matters.
    fs::create_directories(folder / "taken" / PreferenceFile::FILE_NAME / "keep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreferenceStorage::Outcome wrote = PreferenceFile(c.path).Write("store");
        EXPECT_FALSE(wrote.ok);
        EXPECT_NE(wrote.error.find(c.step), std::string::npos) << wrote.error;
        // The message must also name the place, so that a player can find the folder that caused
        // it.
        EXPECT_NE(wrote.error.find(folder.path().string()), std::string::npos) << wrote.error;
    }
    // One name in the listing proves that the temp file of the failed replace is gone.
    EXPECT_EQ(TempFolder::Names(folder / "taken"),
              std::vector<std::string>{PreferenceFile::FILE_NAME});
    EXPECT_TRUE(fs::exists(folder / "taken" / PreferenceFile::FILE_NAME / "keep"));
}

TEST(PreferenceFileTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheProgram) {
    TempFolder folder;
    const fs::path path = folder / PreferenceFile::FILE_NAME;
    // The limit applies to the whole process, and a lowered hard limit can't be raised again
    // without privileges, so it is set in a child. The different return codes tell which step
    // failed.
    ChildProcess child([&] {
        PreferenceFile file(path);
        if (!file.Write("old store").ok) return 1;
        // The limit falls inside the new store, so the first write is cut short.
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        // 512 KiB against a limit of 64 KiB. Passing the limit raises SIGXFSZ, which ends a
        // process by default; the write can report "File too large" only if that signal doesn't
        // kill it.
        const PreferenceStorage::Outcome wrote = file.Write(std::string(512 * 1024, 'x'));
        if (wrote.ok) return 3;
        std::cerr << wrote.error << "\n";
        if (wrote.error.find("File too large") == std::string::npos) return 4;
        // The old store was written before the limit was set, so it must come back unchanged.
        if (file.Read().bytes != "old store") return 5;
        if (folder.Names() != std::vector<std::string>{PreferenceFile::FILE_NAME}) return 6;
        return 0;
    });
    EXPECT_EQ(child.Wait(), "");
}

TEST(PreferenceFileTest, BadStoresMovedAsideNeverOverwriteEarlierOnes) {
    TempFolder folder;
    const fs::path path = folder / PreferenceFile::FILE_NAME;
    PreferenceFile file(path);
    // Both rounds use the same path, so the second bad store would replace the first copy if the
    // name given to it were fixed.
    for (const std::string bytes : {"first bad store", "second bad store"}) {
        TempFolder::WriteBytes(path, bytes);
        const PreferenceStorage::MovedAside aside = file.MoveAside();
        ASSERT_TRUE(aside.ok) << aside.error;
        EXPECT_EQ(TempFolder::ReadBytes(aside.copy), bytes);
        // The bad store is moved, not copied, which leaves the path free for a fresh one.
        EXPECT_FALSE(fs::exists(path));
    }
    // The suffix counts up from 1, and the earlier copy keeps its name.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{std::string(PreferenceFile::FILE_NAME) + ".corrupt-1",
                                        std::string(PreferenceFile::FILE_NAME) + ".corrupt-2"}));
}

}  // namespace
}  // namespace engine
