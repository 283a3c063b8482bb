#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SimTestSupport.h"

namespace fs = std::filesystem;

// Ten minutes of game time played round and round through the whole loop (pauses, game overs,
// retries, clears, the back button, the front end from the title to the stage select and from
// the thanks scene back to the title, advertisements that fill, never load and fail): after the
// first loop nothing the engine keeps alive may grow.

namespace {

const std::string SHIPPED = (fs::path(LOCKSTEP_SOURCE_DIR) / "assets" / "stages.json").string();

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

const char* const COUNTERS[] = {"objects",  "components", "subscriptions", "timers",
                                "routines", "tweens",     "residentKiB"};

/// The named whole numbers of each line that has `ev`, in order.
std::vector<std::map<std::string, long>> Lines(const std::string& out, const std::string& ev) {
    std::vector<std::map<std::string, long>> lines;
    const std::regex field("\"([A-Za-z]+)\":(-?[0-9]+)");
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"ev\":\"" + ev + "\"") == std::string::npos) continue;
        std::map<std::string, long>& values = lines.emplace_back();
        for (std::sregex_iterator it(line.begin(), line.end(), field), end; it != end; ++it) {
            values[(*it)[1]] = std::stol((*it)[2]);  // a peak's fields follow the tallies'
        }
    }
    return lines;
}

/// The names of the scenes in the order they became active, cut into loops at each thanks
/// scene; what follows the last one is left out.
std::vector<std::vector<std::string>> Roads(const std::string& out) {
    std::vector<std::vector<std::string>> roads(1);
    const std::regex scene("\"ev\":\"scene\",\"name\":\"([A-Za-z]+)\"");
    for (std::sregex_iterator it(out.begin(), out.end(), scene), end; it != end; ++it) {
        roads.back().push_back((*it)[1]);
        if (roads.back().back() == "Thanks") roads.emplace_back();
    }
    roads.pop_back();
    return roads;
}

}  // namespace

TEST(Soak, NothingAliveGrowsAfterTheFirstLoop) {
    const fs::path data = fs::temp_directory_path() / "lockstep-soak-test";
    fs::remove_all(data);
    const SimResult run = Sim({"--stages", SHIPPED, "--stage", "39", "--soak", "10", "--scene",
                               "Title", "--data-dir", data.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out, "soak").size(), 10u) << "a line every minute";

    const auto loops = Lines(run.out, "loop");
    ASSERT_GE(loops.size(), 3u) << run.out.substr(run.out.size() - 2000);
    const auto& first = loops.front();
    const auto& last = loops.back();
    // Every loop went all the way round, and the soak met each thing it is meant to.
    const long n = static_cast<long>(loops.size());
    EXPECT_EQ(last.at("clears"), 5 * n);
    EXPECT_EQ(last.at("gameOvers"), 5 * n);
    EXPECT_EQ(last.at("pauses"), 5 * n);
    EXPECT_EQ(last.at("backButtons"), n);
    EXPECT_GE(last.at("adsShown"), n);
    EXPECT_GE(last.at("adsFailed"), n);
    // Each loop from the title through the select, the first stage's detour back to the
    // select, the stages and the thanks scene, whose title button starts the next.
    const std::vector<std::string> road = {"Title", "Select", "Game", "Select", "Game", "Thanks"};
    const auto roads = Roads(run.out);
    EXPECT_EQ(roads.size(), loops.size());
    for (size_t i = 0; i < roads.size(); ++i) EXPECT_EQ(roads[i], road) << "loop " << i + 1;
    for (size_t i = 1; i < loops.size(); ++i) {
        for (const char* counter : COUNTERS) {
            const bool memory = std::string(counter) == "residentKiB";
            // AddressSanitizer holds freed memory back in its quarantine, so resident memory
            // grows there by design; the counts still hold.
            if (memory && SANITIZED) continue;
            // Memory settles into its pages over the first loops (by 300-550 KiB, depending on
            // where the allocator's arenas fall); a leak goes on growing.
            const long slack = memory ? 1024 : 0;
            EXPECT_LE(loops[i].at(counter), first.at(counter) + slack)
                << counter << " in loop " << i + 1;
        }
    }
    fs::remove_all(data);
}

TEST(Soak, TakesNoScriptOfItsOwn) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--soak", "1", "--tap", "2"},
          {"--until", "5", "--soak", "1"},
          {"--soak", "1", "--pad", "a@2"},
          {"--soak", "1", "--ad-fill", "fail"},
          {"--soak", "0"},
          {"--soak", "2000"}}) {
        std::string error;
        EXPECT_FALSE(lockstep::SimOptions::Parse(args, error)) << args[0] << " " << args[1];
        EXPECT_EQ(error.rfind("lockstep-sim: ", 0), 0u) << error;
    }
}
