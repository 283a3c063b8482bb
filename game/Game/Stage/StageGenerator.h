#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/Game/Common/Direction.h"
#include "game/Game/Stage/Data/FloorGimmickData.h"
#include "game/Game/Stage/Data/Lane.h"
#include "game/Game/Stage/Data/PlayerType.h"
#include "game/Game/Stage/Data/StageData.h"

namespace lockstep {

class CheckPointController;
class FloorController;
class GoalController;
class HoverCheckPointController;
class StageCameraAdjuster;
class StageChecker;
class StageShower;

/// Builds the playing field of each initialized stage under its own object: both lanes'
/// tiles, the check points, the hover check points and the two goals, then starts the reveal.
class StageGenerator : public engine::Component {
  public:
    /// Setting: one floor tile (FloorController, mesh renderer, box collider).
    engine::Template floorTemplate;
    /// Setting: one check point (CheckPointController, a child sprite renderer).
    engine::Template checkPointTemplate;
    /// Setting: one hover check point (HoverCheckPointController, two child sprite renderers).
    engine::Template hoverCheckPointTemplate;
    /// Setting: one goal (GoalController with two sprite renderers).
    engine::Template goalTemplate;

    /// Destroys every piece of the previous stage (deferred to the end of the frame).
    void DestroyStage();
    /// Builds all pieces of the stage and fills the five lists.
    void GenerateStage(const StageData& data);
    /// Hands the new pieces to the reveal on the same object.
    void ShowStage();
    /// Lays one lane from firstPos, 0.15 below it: tile k falls at the half tick carrying k + 1.
    /// Fills places with where each returned tile was put, in the same order.
    std::vector<engine::Handle<FloorController>> GenerateFloor(
        const std::vector<Direction>& directions, glm::vec3 firstPos, engine::Color color,
        std::vector<glm::vec3>& places);
    /// Places one lane's check points on the tiles at poses[Idx], in data order.
    std::vector<engine::Handle<CheckPointController>> GenerateCheckPoint(
        const std::vector<FloorGimmickData>& gimmicks, const std::vector<glm::vec3>& poses,
        const std::vector<engine::Color>& colors, Lane lane);
    /// Places one lane's hover check points halfway between the tiles Idx - 1 and Idx, turned
    /// along the step between them.
    std::vector<engine::Handle<HoverCheckPointController>> GenerateHoverCheckPoint(
        const std::vector<FloorGimmickData>& gimmicks, const std::vector<glm::vec3>& poses,
        const std::vector<engine::Color>& colors, Lane lane);
    /// Places both goals, judged at tick idx: the first lane's wants firstGoalType, the
    /// second lane's the other player.
    std::vector<engine::Handle<GoalController>> GenerateGoal(
        glm::vec3 firstGoalPos, glm::vec3 secondGoalPos, const std::vector<engine::Color>& colors,
        PlayerType firstGoalType, int idx);

    /// The first lane's tiles of the stage built last, tile 0 first.
    const std::vector<engine::Handle<FloorController>>& FirstFloors() const { return firstFloors; }
    /// The second lane's tiles of the stage built last, tile 0 first.
    const std::vector<engine::Handle<FloorController>>& SecondFloors() const {
        return secondFloors;
    }
    /// The check points of the stage built last, the first lane's (in data order) first.
    const std::vector<engine::Handle<CheckPointController>>& CheckPoints() const {
        return checkPoints;
    }
    /// The hover check points of the stage built last, the first lane's first.
    const std::vector<engine::Handle<HoverCheckPointController>>& HoverCheckPoints() const {
        return hoverCheckPoints;
    }
    /// The two goals of the stage built last, the first lane's first.
    const std::vector<engine::Handle<GoalController>>& Goals() const { return goals; }

    /// Name of the camera rig whose stage framing is asked to frame every new stage.
    static constexpr const char* CAMERA_OBJ_NAME = "CommonCamera";

    /// Tiles lie this far below their lane's start height.
    static constexpr float FLOOR_DEPTH = 0.15f;

  protected:
    /// Subscribes to initialize here, so it builds after everything that subscribed at
    /// creation (the clock's reset in particular).
    void Start() override;

  private:
    template <class T>
    T* Create(const engine::Template& source, glm::vec3 position, glm::quat rotation);

    engine::Handle<StageShower> shower;
    engine::Handle<StageChecker> checker;
    // None without a rig or without a framing on it: the stage is built all the same.
    engine::Handle<StageCameraAdjuster> cameraAdjuster;
    std::vector<engine::Handle<FloorController>> firstFloors;
    std::vector<engine::Handle<FloorController>> secondFloors;
    std::vector<engine::Handle<CheckPointController>> checkPoints;
    std::vector<engine::Handle<HoverCheckPointController>> hoverCheckPoints;
    std::vector<engine::Handle<GoalController>> goals;
};

}  // namespace lockstep
