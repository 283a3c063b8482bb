/*
 * Checks that StageChecker fills its list from the stage data given to
 * GameStateHandler::OnInitialize, keeps that list as its own copy, and swaps the whole list at the
 * next initialize. Before the first initialize the list is empty.
 */
#include <vector>

#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::StageChecker;

TEST(StageChecker, HoldsACopyOfTheStagesCheckPointsFirstLaneFirst) {
    engine::HeadlessApp app;
    auto& checker = engine::GameObject::Create("Stage").AddComponent<StageChecker>();
    EXPECT_TRUE(checker.CheckPoints().empty());

    StageData data = Straight(4);
    data.FirstCheckPoints = {{3, PlayerType::Second}, {1, PlayerType::First}};
    data.SecondCheckPoints = {{2, PlayerType::First}};
    data.FirstHoverCheckPoints = {{4, PlayerType::Second}};
    GameStateHandler::OnLoad(0);
    GameStateHandler::OnInitialize(data);
    // Lane order goes before index order: the first lane's pieces keep their given order, 3 then
    // 1, and the second lane's 2 follows, so nothing is sorted by index.
    const std::vector<FloorGimmickData> expected = {
        {3, PlayerType::Second}, {1, PlayerType::First}, {2, PlayerType::First}};
    EXPECT_EQ(checker.CheckPoints(), expected) << "hover check points are not among them";

    data.FirstCheckPoints.clear();
    data.SecondCheckPoints.push_back({4, PlayerType::Second});
    EXPECT_EQ(checker.CheckPoints(), expected) << "later edits of the data do not reach it";

    StageData next = Straight(2);
    next.SecondCheckPoints = {{1, PlayerType::Second}};
    GameStateHandler::OnLoad(1);
    GameStateHandler::OnInitialize(next);
    EXPECT_EQ(checker.CheckPoints(), next.SecondCheckPoints) << "replaced at each initialize";
}

}  // namespace
}  // namespace stagetest
