/*
 * Checks which folder DataDirectory::Resolve picks from an override, a program name and a lookup
 * of environment variables. The lookup is a lambda over each row's map, so the results don't
 * depend on the environment of the machine running the test. A last check uses another program
 * name to show where that name enters the path.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(DataDirectoryTest, ResolvesByOverrideThenXdgThenHome) {
    struct Case {
        // Only labels the row in failure messages, through SCOPED_TRACE.
        const char* name;
        const char* overrideDir;
        std::map<std::string, std::string> env;
        const char* folder;  // Empty when no folder can be found.
    };
    // An override is returned without the program's name added, while the other two sources get
    // "lockstep" below them. In the "empty home" row the relative XDG value is passed over first
    // and then the empty HOME is refused too, so no folder is left.
    const std::vector<Case> cases = {
        {"override wins",
         "/mnt/saves",
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
         "/mnt/saves"},
        {"relative override is kept as given", "saves", {{"HOME", "/home/ann"}}, "saves"},
        {"absolute xdg", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/lockstep"},
        {"xdg with trailing slash", "", {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/lockstep"},
        {"relative xdg is ignored",
         "",
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/lockstep"},
        {"empty xdg is ignored",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/lockstep"},
        {"no xdg", "", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/lockstep"},
        {"relative home", "", {{"HOME", "ann"}}, ""},
        {"empty home", "", {{"XDG_DATA_HOME", "rel"}, {"HOME", ""}}, ""},
        {"nothing set", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A variable that is missing gives nullopt, one that is set but empty gives "". The "no
        // xdg" and "empty xdg" rows therefore reach Resolve as different inputs and must still end
        // in the same folder.
        const auto env = [&c](const char* name) -> std::optional<std::string> {
            const auto found = c.env.find(name);
            if (found == c.env.end()) return std::nullopt;
            return found->second;
        };
        const DataDirectory::Result result = DataDirectory::Resolve(c.overrideDir, "lockstep", env);
        EXPECT_EQ(result.folder, std::filesystem::path(c.folder));
        // Exactly one of a folder or a reason.
        EXPECT_EQ(result.error.empty(), !result.folder.empty()) << result.error;
    }
    // The folder's name is the program's.
    const auto home = [](const char* name) -> std::optional<std::string> {
        // The std::string makes this a comparison of characters; two const char pointers would be
        // compared by address.
        if (std::string(name) == "HOME") return "/home/ann";
        return std::nullopt;
    };
    EXPECT_EQ(DataDirectory::Resolve("", "other", home).folder,
              std::filesystem::path("/home/ann/.local/share/other"));
}

}  // namespace
}  // namespace engine
