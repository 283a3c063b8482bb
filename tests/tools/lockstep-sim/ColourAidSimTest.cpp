#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SimTestSupport.h"

namespace fs = std::filesystem;

namespace {

/// A data folder whose store holds only the colour aid, on.
fs::path AidOnStore(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("lockstep-aid-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.txt")
        << R"({"format":"lockstep-prefs","version":2,"entries":[{"key":"COLOUR_AID_BOOL","int":1}]})"
        << "\n";
    return dir;
}

}  // namespace

// The aid changes only what is drawn: on stages with check points, hover check points, swaps,
// game overs and retries, every line is the same but the store's own record of the choice.
TEST(ColourAidSim, TheRunnersLinesAreTheSameWithTheAidOn) {
    for (const char* stage : {"7", "36", "43"}) {
        SCOPED_TRACE(stage);
        std::vector<std::string> args = {"--stages", LOCKSTEP_SOURCE_DIR "/assets/stages.json",
                                         "--stage",  stage,
                                         "--until",  "12"};
        for (const char* tap : {"0.6", "1.2", "1.75", "2.5", "3.1", "4.0", "5.25", "7.0"}) {
            args.insert(args.end(), {"--tap", tap});
        }
        const fs::path plainDir = AidOnStore(std::string(stage) + "-plain");
        fs::remove(plainDir / "prefs.txt");
        std::vector<std::string> plainArgs = args, aidArgs = args;
        plainArgs.insert(plainArgs.end(), {"--data-dir", plainDir.string()});
        aidArgs.insert(aidArgs.end(), {"--data-dir", AidOnStore(stage).string()});
        const SimResult plain = Sim(plainArgs);
        SimResult aid = Sim(aidArgs);
        ASSERT_EQ(aid.status, 0) << aid.err;
        const std::string record = R"("COLOUR_AID_BOOL":1,)";
        const size_t at = aid.out.rfind(record);
        ASSERT_NE(at, std::string::npos) << "the store kept the choice";
        aid.out.erase(at, record.size());
        EXPECT_EQ(aid.out, plain.out);
    }
}
