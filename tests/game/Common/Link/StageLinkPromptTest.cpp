#include "game/Common/Link/StageLinkPrompt.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/Assets/NoticeTemplates.h"
#include "game/Assets/Scenes.h"
#include "game/Assets/StageLinkPromptTemplates.h"
#include "game/Assets/TitleScene.h"
#include "game/Common/Link/Base64Url.h"
#include "game/Common/Link/Deflate.h"
#include "game/Common/Link/StageLink.h"
#include "game/Common/StageLists/StageLists.h"
#include "game/Common/UI/NoticeBanner.h"
#include "game/Game/Stage/Data/StageFileLoader.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using lockstep::StageLink;
using lockstep::StageLinkPrompt;
using lockstep::StageLinkPromptTemplates;

namespace {

const std::string SHIPPED = gametest::StageFileText(1, gametest::StraightJson(2));
const std::string SHARED = gametest::StageFileText(3, gametest::StraightJson(3));
// Past the title's opening, when its play button takes presses.
constexpr double TITLE_SHOWN = lockstep::TitleScene::SHOW_LENGTH + 0.5;

/// The game from the title with SHIPPED as its shipped list, a link's fragment offered before
/// the first scene as the page offers it.
class LinkRun {
  public:
    explicit LinkRun(const std::string& fragment) {
        lockstep::StageFileLoader::Result shipped =
            lockstep::StageFileLoader::Parse(SHIPPED, "stages.json");
        EXPECT_TRUE(shipped.ok()) << shipped.error;
        lists().SetShipped(shipped.stages, shipped.text);
        lockstep::RegisterGameScenes(app.runtime().scenes());
        offered = StageLinkPrompt::Offer(fragment);
        app.runtime().scenes().LoadScene(lockstep::TitleScene::NAME);
        app.RunUntil(TITLE_SHOWN);
    }
    lockstep::StageLists& lists() { return app.runtime().Service<lockstep::StageLists>(); }
    static bool Shown(const char* name) {
        const GameObject* object = GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
    void Click(const char* name) {
        app.input().ClickOn(name);
        app.RunUntil(app.runtime().clock().time() + 3.0);
    }
    /// A finger's press and release at the title's play button, which sits at the middle of
    /// the screen a fifth of the way up.
    void TapTitlePlay() {
        const glm::vec2 at{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f};
        app.input().PressAt(at);
        app.input().ReleaseAt(at);
        app.RunUntil(app.runtime().clock().time() + 3.0);
    }
    std::string Active() { return app.runtime().scenes().GetActiveScene()->name(); }

    engine::HeadlessApp app;
    bool offered = false;
};

}  // namespace

// Play: the link's stages become the custom list, from its stage select, named for the link.
TEST(StageLinkPrompt, AskedOverTheFirstSceneAndAcceptedPlaysTheSharedList) {
    LinkRun run(StageLink::Fragment(SHARED));
    ASSERT_TRUE(run.offered);
    ASSERT_TRUE(LinkRun::Shown(StageLinkPromptTemplates::PLAY_BUTTON));
    ASSERT_TRUE(LinkRun::Shown(StageLinkPromptTemplates::NO_BUTTON));
    const GameObject* count = GameObject::Find(StageLinkPromptTemplates::COUNT_LABEL);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Text>()->text(), "3 stages, from a link");
    EXPECT_FALSE(run.lists().customPlaying());

    run.Click(StageLinkPromptTemplates::PLAY_BUTTON);
    EXPECT_FALSE(LinkRun::Shown(StageLinkPromptTemplates::PLAY_BUTTON));
    ASSERT_TRUE(run.lists().customPlaying());
    EXPECT_EQ(run.lists().playing().name, StageLink::SOURCE_NAME);
    EXPECT_EQ(run.lists().playing().stages->GetStageCount(), 3);
    EXPECT_EQ(run.Active(), "Select");
}

// No: the question goes and the title stays, playing the shipped list; a press on the title
// behind the veil while it asked reached nothing.
TEST(StageLinkPrompt, DeclinedLeavesTheShippedListPlaying) {
    LinkRun run(StageLink::Fragment(SHARED));
    run.TapTitlePlay();
    EXPECT_EQ(run.Active(), lockstep::TitleScene::NAME) << "the veil lets no press through";
    run.Click(StageLinkPromptTemplates::NO_BUTTON);
    EXPECT_FALSE(LinkRun::Shown(StageLinkPromptTemplates::NO_BUTTON));
    EXPECT_FALSE(run.lists().customPlaying());
    EXPECT_EQ(run.Active(), lockstep::TitleScene::NAME);
    run.TapTitlePlay();
    EXPECT_EQ(run.Active(), "Select") << "with the question gone, the title takes the press";
    EXPECT_FALSE(run.lists().customPlaying());

    // The back action says no as the button does.
    LinkRun backed(StageLink::Fragment(SHARED));
    ASSERT_TRUE(LinkRun::Shown(StageLinkPromptTemplates::NO_BUTTON));
    backed.app.input().Back();
    backed.app.RunUntil(backed.app.runtime().clock().time() + 1.0);
    EXPECT_FALSE(LinkRun::Shown(StageLinkPromptTemplates::NO_BUTTON));
    EXPECT_FALSE(backed.lists().customPlaying());
    EXPECT_EQ(backed.Active(), lockstep::TitleScene::NAME);
}

// A link that holds no playable stage file asks nothing: its one line shows as a refused drop's
// does, and the shipped list goes on; a fragment that is no stage link is not ours to read.
TEST(StageLinkPrompt, ABadLinkIsRefusedWithoutAskingAndOtherFragmentsAreLeftAlone) {
    const struct {
        const char* what;
        std::string fragment;
        const char* message;
    } cases[] = {
        {"not base64url", "#stages=AA*A",
         "shared link: the stage data: character 3 (\"*\") is not base64url"},
        {"cut short", StageLink::Fragment(SHARED).substr(0, 40),
         "shared link: the compressed stage data, at byte 24: the data ends inside a block"},
        {"not a stage file", StageLink::Fragment("{\"stages\": []}"), "shared link: stages: "},
    };
    for (const auto& c : cases) {
        LinkRun run(c.fragment);
        EXPECT_TRUE(run.offered) << c.what;
        EXPECT_FALSE(LinkRun::Shown(StageLinkPromptTemplates::PLAY_BUTTON)) << c.what;
        const GameObject* banner = GameObject::Find(lockstep::NoticeTemplates::BANNER);
        ASSERT_NE(banner, nullptr) << c.what;
        const std::string said = banner->GetComponent<lockstep::NoticeBanner>()->message();
        EXPECT_EQ(said.rfind(c.message, 0), 0u) << c.what << ": " << said;
        EXPECT_FALSE(run.lists().customPlaying()) << c.what;
        EXPECT_EQ(run.Active(), lockstep::TitleScene::NAME) << c.what;
    }
    LinkRun other("#top");
    EXPECT_FALSE(other.offered);
    EXPECT_FALSE(LinkRun::Shown(StageLinkPromptTemplates::PLAY_BUTTON));
    EXPECT_EQ(GameObject::Find(lockstep::NoticeTemplates::BANNER), nullptr);
}
