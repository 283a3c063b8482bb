#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SimTestSupport.h"
#include "game/Common/StageLists/StageLists.h"
#include "game/Game/Stage/Data/StageFileLoader.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Two stages of four Forward steps per lane with nothing on them: a tap 0.3 s before a tick
// starts play there, and the goals clear each stage two seconds later.
fs::path TwoStages(const std::string& name, const std::string& background) {
    const fs::path file = fs::temp_directory_path() / ("lockstep-custom-" + name + ".json");
    std::ofstream(file) << gametest::StageFileText(2, gametest::StraightJson(4, background));
    return file;
}

std::string KeyOf(const fs::path& file) {
    return lockstep::StageLists::KeyOf(
        lockstep::StageFileLoader::Canonical(lockstep::StageFileLoader::LoadFile(file).text));
}

bool Has(const std::string& out, const std::string& text) {
    return out.find(text) != std::string::npos;
}

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("lockstep-custom-" + name);
    fs::remove_all(dir);
    return dir;
}

}  // namespace

// The run's own list (--stages here) stands for the shipped one. A dropped list's clear moves
// only its own keys on; the shipped progress stays as the shipped play left it, and the
// header's button leads back to it.
TEST(CustomListSim, ADroppedListKeepsItsProgressApartAndLeadsBackToTheShippedOne) {
    const fs::path shipped = TwoStages("shipped", "#FFF3E0");
    const fs::path custom = TwoStages("dropped", "#E0F3FF");
    const std::string key = KeyOf(custom);
    const fs::path dir = FreshDir("progress");
    const auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--stages", shipped.string(), "--data-dir", dir.string()};
        args.insert(args.end(), more.begin(), more.end());
        const SimResult result = Sim(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };

    // The shipped list's first stage cleared: its unlock is on the plain keys.
    ASSERT_TRUE(Has(run({"--stage", "0", "--tap", "1.2", "--until", "6"}),
                    R"("prefs":{"AD_INTERSTITIAL_COUNT":-2,"STAGE_ID":1,"UNLOCKED_STAGE":1})"));

    // Dropped on the title: the select of the custom list, where stage 2 is still locked.
    const std::string locked = run({"--scene", "Title", "--drop", custom.string() + "@0.5",
                                    "--click", "StageButton2@1.5", "--until", "3"});
    EXPECT_TRUE(Has(locked, R"({"t":0.5000,"frame":30,"ev":"scene","name":"Select"})")) << locked;
    EXPECT_FALSE(Has(locked, R"("name":"Game")")) << locked;

    // Its first stage played from the select and cleared.
    const std::string cleared =
        run({"--scene", "Title", "--drop", custom.string() + "@0.5", "--click", "StageButton1@1.5",
             "--tap", "3.6", "--until", "8"});
    EXPECT_TRUE(Has(cleared, R"("ev":"state","state":"Clear")")) << cleared;
    EXPECT_TRUE(Has(cleared, R"("prefs":{"AD_INTERSTITIAL_COUNT":-1,"STAGE_ID":1,"STAGE_ID_)" +
                                 key + R"(":1,"UNLOCKED_STAGE":1,"UNLOCKED_STAGE_)" + key +
                                 R"(":1})"))
        << cleared;

    // Dropped again, its stage 2 is open; the header's button goes back to the shipped list,
    // where stage 2 is open from the shipped play.
    const std::string back =
        run({"--scene", "Title", "--drop", custom.string() + "@0.5", "--click",
             "ShippedListButton@1.5", "--click", "StageButton2@3", "--until", "4.5"});
    EXPECT_TRUE(Has(back, R"({"t":1.8667,"frame":112,"ev":"scene","name":"Select"})")) << back;
    EXPECT_TRUE(Has(back, R"("ev":"state","state":"Loading","id":1})")) << back;
}

// A list with the shipped list's stages, in any layout, is the shipped list: no keys of its
// own, no header line.
TEST(CustomListSim, ACopyOfTheShippedListPlaysAsTheShippedList) {
    const fs::path shipped = TwoStages("own", "#FFF3E0");
    const fs::path copy = fs::temp_directory_path() / "lockstep-custom-copy.json";
    {
        std::ifstream in(shipped);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(copy) << "\n\n  " << text << "\n";
    }
    const SimResult run =
        Sim({"--stages", shipped.string(), "--scene", "Title", "--drop", copy.string() + "@0.5",
             "--click", "ShippedListButton@1.5", "--click", "StageButton1@2", "--until", "3.5",
             "--data-dir", FreshDir("copy").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // No button back: the stage button's click is the one that plays.
    EXPECT_TRUE(Has(run.out, R"("ev":"state","state":"Loading","id":0})")) << run.out;
    EXPECT_TRUE(Has(run.out, R"("prefs":{"STAGE_ID":0})")) << run.out;
}
