/*
 * Turns stage data into the pieces of a playing field, all placed under this component's object.
 * Each initialize event clears the previous pieces, builds the new ones and hands them to the
 * reveal. Floors come first because laying them records the tile positions on which check points,
 * hover check points, goals and the camera framing then depend. The resulting handles stay in the
 * member lists until the next build replaces them.
 */
#include "game/Game/Stage/StageGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Game/Camera/StageCameraAdjuster.h"
#include "game/Game/Common/DirectionManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "game/Game/Stage/PieceFanOut.h"
#include "game/Game/Stage/StageChecker.h"
#include "game/Game/Stage/StageShower.h"
#include "game/Utilities/TransformExtensions.h"

namespace lockstep {

namespace {

// The glm constructor takes w first, so this is the identity rotation.
const glm::quat NO_ROTATION(1, 0, 0, 0);

// A stage whose data lacks a colour still builds, in white.
engine::Color ColorAt(const std::vector<engine::Color>& colors, PlayerType type) {
    const auto index = static_cast<size_t>(type);
    return index < colors.size() ? colors[index] : engine::Color(1, 1, 1, 1);
}

// The unsigned angle from forward, so a step to the right and one to the left give the
// same turn.
glm::quat TurnAlong(glm::vec3 step) {
    const float length = glm::length(step);
    // Two tiles at the same place give no direction, and dividing by the zero length below would
    // yield NaN.
    if (length == 0) return NO_ROTATION;
    // Rounding can push the dot product slightly past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(step / length, glm::vec3(0, 0, 1)), -1.0f, 1.0f);
    // A step of (1, 0, 0) has cosine 0 and turns 90 degrees, as does (-1, 0, 0); a step of (0, 0,
    // -1) has cosine -1 and turns 180.
    return glm::angleAxis(std::acos(cosine), glm::vec3(0, 1, 0));
}

}  // namespace

void StageGenerator::Start() {
    shower = GetComponent<StageShower>();
    checker = GetComponent<StageChecker>();
    if (engine::GameObject* rig = engine::GameObject::Find(CAMERA_OBJ_NAME)) {
        cameraAdjuster = rig->GetComponent<StageCameraAdjuster>();
    }
    GameStateHandler::OnInitializeEvent()
        .Subscribe([this](const StageData& data) {
            DestroyStage();
            GenerateStage(data);
            if (StageChecker* c = checker.Get()) c->Initialize(goals);
            ShowStage();
        })
        .AddTo(*this);
}

void StageGenerator::DestroyStage() {
    TransformExtensions::DestroyChildren(transform());
}

void StageGenerator::GenerateStage(const StageData& data) {
    // The scope starts with empty slots, so new pieces do not join fan-outs of the previous stage,
    // whose pieces last until the end of the frame.
    const PieceFanOut::BuildScope build;  // the pieces share their event subscriptions
    std::vector<glm::vec3> a;
    std::vector<glm::vec3> b;
    firstFloors = GenerateFloor(data.FirstDirections, glm::vec3(0),
                                ColorAt(data.Colors, PlayerType::First), a);
    secondFloors = GenerateFloor(data.SecondDirections, data.FirstPosOffset,
                                 ColorAt(data.Colors, PlayerType::Second), b);

    checkPoints = GenerateCheckPoint(data.FirstCheckPoints, a, data.Colors, Lane::First);
    for (auto& piece : GenerateCheckPoint(data.SecondCheckPoints, b, data.Colors, Lane::Second)) {
        checkPoints.push_back(piece);
    }
    hoverCheckPoints =
        GenerateHoverCheckPoint(data.FirstHoverCheckPoints, a, data.Colors, Lane::First);
    for (auto& piece :
         GenerateHoverCheckPoint(data.SecondHoverCheckPoints, b, data.Colors, Lane::Second)) {
        hoverCheckPoints.push_back(piece);
    }
    // Cleared first, so a stage with an empty lane does not keep the previous stage's goals.
    goals.clear();
    if (!a.empty() && !b.empty()) {
        // Calling back() on an empty list is undefined, hence the check above. The goals' index is
        // that of the first lane's last tile: 3 directions lay 4 tiles and give index 3.
        goals = GenerateGoal(a.back(), b.back(), data.Colors, data.FirstLaneGoal,
                             static_cast<int>(firstFloors.size()) - 1);
    }
    if (StageCameraAdjuster* adjuster = cameraAdjuster.Get(); adjuster && !a.empty()) {
        std::vector<glm::vec3> all = a;
        all.insert(all.end(), b.begin(), b.end());
        adjuster->AdjustForStage(all);
    }
}

void StageGenerator::ShowStage() {
    if (StageShower* s = shower.Get()) {
        s->ShowStage(firstFloors, secondFloors, checkPoints, hoverCheckPoints, goals);
    }
}

std::vector<engine::Handle<FloorController>> StageGenerator::GenerateFloor(
    const std::vector<Direction>& directions, glm::vec3 firstPos, engine::Color color,
    std::vector<glm::vec3>& places) {
    std::vector<engine::Handle<FloorController>> floors;
    floors.reserve(directions.size() + 1);
    places.clear();
    places.reserve(directions.size() + 1);
    glm::vec3 p = firstPos - glm::vec3(0, FLOOR_DEPTH, 0);
    // One tile more than there are directions: tile 0 stands at the start, and tile i is reached
    // by directions[i - 1].
    for (size_t i = 0; i <= directions.size(); ++i) {
        if (i > 0) p += DirectionManager::GetVector3(directions[i - 1]);
        if (auto* floor = Create<FloorController>(floorTemplate, p, NO_ROTATION)) {
            floor->Initialize(static_cast<int>(i) + 1, color, p.y);
            floors.emplace_back(floor);
            // Recorded only along with a created floor, so places and floors stay the same length
            // and index for index in step.
            places.push_back(p);
        }
    }
    return floors;
}

std::vector<engine::Handle<CheckPointController>> StageGenerator::GenerateCheckPoint(
    const std::vector<FloorGimmickData>& gimmicks, const std::vector<glm::vec3>& poses,
    const std::vector<engine::Color>& colors, Lane lane) {
    std::vector<engine::Handle<CheckPointController>> result;
    for (const FloorGimmickData& g : gimmicks) {
        // Idx is checked for being negative before the cast, which would turn -1 into a huge
        // size_t. A record pointing outside the lane is skipped.
        if (g.Idx < 0 || static_cast<size_t>(g.Idx) >= poses.size()) continue;
        auto* piece = Create<CheckPointController>(checkPointTemplate,
                                                   poses[static_cast<size_t>(g.Idx)], NO_ROTATION);
        if (!piece) continue;
        piece->Initialize(g.Idx, lane, g.TargetColor, ColorAt(colors, g.TargetColor));
        result.emplace_back(piece);
    }
    return result;
}

std::vector<engine::Handle<HoverCheckPointController>> StageGenerator::GenerateHoverCheckPoint(
    const std::vector<FloorGimmickData>& gimmicks, const std::vector<glm::vec3>& poses,
    const std::vector<engine::Color>& colors, Lane lane) {
    std::vector<engine::Handle<HoverCheckPointController>> result;
    for (const FloorGimmickData& g : gimmicks) {
        // Index 0 is refused here, unlike for plain check points, because the piece needs the tile
        // before it as well.
        if (g.Idx < 1 || static_cast<size_t>(g.Idx) >= poses.size()) continue;
        const glm::vec3 a = poses[static_cast<size_t>(g.Idx) - 1];
        const glm::vec3 b = poses[static_cast<size_t>(g.Idx)];
        // Between tiles at (0, -0.15, 2) and (1, -0.15, 2) the piece stands at (0.5, -0.15, 2),
        // turned 90 degrees.
        auto* piece = Create<HoverCheckPointController>(hoverCheckPointTemplate, (a + b) / 2.0f,
                                                        TurnAlong(b - a));
        if (!piece) continue;
        piece->Initialize(g.Idx, lane, g.TargetColor, ColorAt(colors, g.TargetColor));
        result.emplace_back(piece);
    }
    return result;
}

std::vector<engine::Handle<GoalController>> StageGenerator::GenerateGoal(
    glm::vec3 firstGoalPos, glm::vec3 secondGoalPos, const std::vector<engine::Color>& colors,
    PlayerType firstGoalType, int idx) {
    std::vector<engine::Handle<GoalController>> result;
    const struct {
        glm::vec3 position;
        Lane lane;
        PlayerType wanted;
    } ends[] = {{firstGoalPos, Lane::First, firstGoalType},
                {secondGoalPos, Lane::Second, Other(firstGoalType)}};
    for (const auto& end : ends) {
        if (auto* goal = Create<GoalController>(goalTemplate, end.position, NO_ROTATION)) {
            // The colour follows the wanted player, not the lane: if the first goal wants
            // PlayerType::Second, it takes the second colour and the other lane's goal the first.
            goal->Initialize(idx, end.lane, end.wanted, ColorAt(colors, end.wanted));
            result.emplace_back(goal);
        }
    }
    return result;
}

// Parents the new object to the generator's own, which is how DestroyStage finds it among the
// children later. Returns null when the template lacks a T, so each caller tests the result before
// using it.
template <class T>
T* StageGenerator::Create(const engine::Template& source, glm::vec3 position, glm::quat rotation) {
    engine::GameObject& piece =
        engine::GameObject::Instantiate(source, position, rotation, &gameObject());
    // A template without the piece's component leaves an inert object behind, not a crash.
    return piece.GetComponent<T>();
}

}  // namespace lockstep
