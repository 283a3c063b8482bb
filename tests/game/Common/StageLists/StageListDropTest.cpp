/*
 * Offers stage files to a running title screen and checks whether they open the select scene or
 * are refused, then checks the key that identifies a list. DropRun sets up the message log, the
 * shipped list and the scenes, and reads back the scene, header and notice a player would see.
 * Files arrive either through StageListDrop::Open or through the input queue, and the result is
 * examined after a Step.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Text.h"
#include "game/Assets/NoticeTemplates.h"
#include "game/Assets/Scenes.h"
#include "game/Assets/SelectScene.h"
#include "game/Assets/TitleScene.h"
#include "game/Common/StageLists/StageListDrop.h"
#include "game/Common/StageLists/StageLists.h"
#include "game/Common/UI/NoticeBanner.h"
#include "game/Game/Stage/Data/StageFileLoader.h"
#include "tests/game/GameTestSupport.h"

namespace {

using lockstep::StageListDrop;
using lockstep::StageLists;

// The stages in a list are all alike, so two lists differ just by their count and background
// colour.
std::string Stages(int count, const std::string& background) {
    return gametest::StageFileText(count, gametest::StraightJson(2, background));
}

const std::string SHIPPED = Stages(3, "#FFF3E0");

/// The title of a game whose shipped list is SHIPPED, its messages kept.
class DropRun {
  public:
    // The order matters: messages are directed to the log before anything can be reported, and the
    // shipped list and scene builders are in place before the title loads.
    DropRun() {
        app.runtime().messages().SetProgram("test", log);
        const lockstep::StageFileLoader::Result shipped =
            lockstep::StageFileLoader::Parse(SHIPPED, "shipped.json");
        app.runtime().Service<StageLists>().SetShipped(shipped.stages, shipped.text);
        lockstep::RegisterGameScenes(app.runtime().scenes());
        app.runtime().scenes().LoadScene(lockstep::TitleScene::NAME);
        app.Step();
    }
    std::string scene() { return app.runtime().scenes().GetActiveScene()->name(); }
    /// The select header's list name, or "" when it shows none.
    std::string listName() {
        // The header line may be absent altogether; an absent line and an empty text both read as
        // "".
        engine::GameObject* line = engine::GameObject::Find(lockstep::SelectScene::LIST_NAME);
        return line ? line->GetComponent<engine::Text>()->text() : "";
    }
    std::string notice() {
        engine::GameObject* banner = engine::GameObject::Find(lockstep::NoticeTemplates::BANNER);
        return banner ? banner->GetComponent<lockstep::NoticeBanner>()->message() : "";
    }

    // Declared before app, so it is destroyed after it and the stream still exists while the app
    // shuts down.
    std::ostringstream log;
    engine::HeadlessApp app;
};

}  // namespace

TEST(StageListDrop, PlaysAStageFileOrRefusesItWithOneMessageOnScreenAndInTheLog) {
    struct Case {
        const char* what;
        std::string contents;
        std::string refusal;  // empty: accepted
        std::string header;   // the select's list name once accepted
    };
    // One byte over the limit: 4194304 + 1 = 4194305 spaces. Spaces alone are not valid JSON
    // either, so the expected message also shows that size is what gets reported.
    const std::string large(lockstep::StageFileLoader::MAX_FILE_BYTES + 1, ' ');
    const Case cases[] = {
        {"a list of its own", Stages(2, "#E0F3FF"), "", "mine.json"},
        {"the shipped list in another layout", "\n  " + SHIPPED + "\n", "", ""},
        {"nothing", "",
         "mine.json: is empty; the file must be one object, {\"stages\": [ stage, … ]}"},
        {"a broken file", "{\"stages\": [", "mine.json: not valid JSON"},
        {"a wrong field", "{\"stage\": []}", "mine.json: \"stage\": unknown field"},
        {"too much", large,
         "mine.json: is larger than 4194304 bytes, the most a stage file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropRun run;
        // A new DropRun for each case keeps the scene, notice and log of one file from leaking
        // into the next.
        EXPECT_EQ(StageListDrop::Open("mine.json", c.contents), c.refusal.empty());
        run.app.Step();
        if (c.refusal.empty()) {
            EXPECT_EQ(run.scene(), lockstep::SelectScene::NAME);
            EXPECT_EQ(run.listName(), c.header);
            // The button for going back to the shipped list appears only when another list is
            // open. Shipped stages in a different layout count as the shipped list, so there is
            // neither a name nor a button.
            EXPECT_EQ(
                engine::GameObject::Find(lockstep::SelectScene::SHIPPED_LIST_BUTTON) != nullptr,
                !c.header.empty());
            EXPECT_EQ(run.log.str(), "");
            EXPECT_EQ(run.notice(), "");
            continue;
        }
        EXPECT_EQ(run.scene(), lockstep::TitleScene::NAME) << "a refusal changes no scene";
        const std::string said = run.notice();
        // A prefix match, since the table gives only the start of some messages, such as the one
        // for broken JSON.
        EXPECT_EQ(said.rfind(c.refusal, 0), 0u) << said;
        // Comparing the whole log, not searching it, also rules out a second line.
        EXPECT_EQ(run.log.str(), "test: " + said + "\n") << "the same one line";
    }
}

// The platform's drop reaches the same entry point, a file it could not read included, and
// the notice goes with a tap on it or by itself.
TEST(StageListDrop, ADropOnTheInputQueueIsTakenInItsFrameAndItsNoticeGoes) {
    {
        DropRun run;
        run.app.input().Drop({"yours.json", engine::FileContents::Of(Stages(1, "#E0F3FF"))});
        run.app.Step();
        EXPECT_EQ(run.scene(), lockstep::SelectScene::NAME);
        EXPECT_EQ(run.listName(), "yours.json");
    }
    engine::FileContents folder;
    // A drop that could not be read carries a failure in place of contents, and the refusal is
    // worded from that.
    folder.failure = engine::FileContents::Failure::DIRECTORY;
    for (const bool tapped : {true, false}) {
        DropRun run;
        run.app.input().Drop({"stages", folder});
        run.app.Step();
        EXPECT_EQ(run.notice(), "stages: is a directory, not a stage file");
        EXPECT_EQ(run.log.str(), "test: stages: is a directory, not a stage file\n");
        if (tapped) run.app.input().ClickOn(lockstep::NoticeTemplates::BANNER);
        // Without a tap, the wait is the banner's duration at 60 frames a second, plus 2 frames of
        // margin; a tap has to clear it within 2 frames.
        const int frames = tapped ? 2 : static_cast<int>(lockstep::NoticeBanner::SECONDS * 60) + 2;
        for (int i = 0; i < frames; ++i) run.app.Step();
        EXPECT_EQ(run.notice(), "") << (tapped ? "tapped" : "waited");
        EXPECT_EQ(run.scene(), lockstep::TitleScene::NAME);
    }
}

TEST(StageLists, AListsKeyFollowsItsStagesNotItsLayout) {
    // Keys are taken from the canonical text, which is where differences in spacing and field
    // order have to disappear.
    const auto key = [](const std::string& text) {
        return StageLists::KeyOf(lockstep::StageFileLoader::Canonical(text));
    };
    const std::string one = Stages(2, "#E0F3FF");
    std::string reordered = one;
    // The same stage with its fields in another order and other spacing.
    const std::string goal = R"("FirstLaneGoal": "First")";
    const std::string colors = R"("Colors": ["#F25F5C", "#247BA0"],)";
    // Cuts Colors, with its trailing comma, from the first stage and puts it back after
    // FirstLaneGoal, moving the comma in front. Both strings must match the generated JSON
    // exactly: if find fails, replace throws std::out_of_range.
    reordered.replace(reordered.find(colors), colors.size(), "");
    reordered.replace(reordered.find(goal), goal.size(),
                      goal + ",\n\t" + colors.substr(0, colors.size() - 1));
    // Confirms that the edited text is still a valid stage file, so equal keys are not the result
    // of comparing broken input.
    ASSERT_TRUE(lockstep::StageFileLoader::Parse(reordered, "f").ok());
    EXPECT_EQ(key(one), key(reordered));
    EXPECT_EQ(key(one), key("  " + one + "\n"));
    EXPECT_NE(key(one), key(Stages(2, "#E0F3FE"))) << "one colour apart";
    EXPECT_NE(key(one), key(Stages(3, "#E0F3FF"))) << "one stage more";
    EXPECT_EQ(key(one).size(), StageLists::KEY_DIGITS);
    // npos here means that no character falls outside lowercase hexadecimal.
    EXPECT_EQ(key(one).find_first_not_of("0123456789abcdef"), std::string::npos);
}
