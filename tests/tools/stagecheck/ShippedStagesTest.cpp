#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "StageSolver.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/WorldDraw.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/Scenes.h"
#include "game/Game/Common/DirectionManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace fs = std::filesystem;
using lockstep::GameStateHandler;
using lockstep::Lane;
using lockstep::StageData;
using lockstep::StageSolver;

namespace {

// What the shipped set promises its players.
constexpr int FEWEST_STAGES = 40;
constexpr double LANE_CONTRAST = 3.0;      // WCAG contrast of a lane colour on the background
constexpr double PLAYER_LIGHTNESS = 20;    // CIELAB L* between the two players' colours
constexpr double PLAYER_HUE_DEGREES = 60;  // CIELAB hue angle between them

// How far a moved tap lands outside its window: clear of the window's edge, and frames away
// from any tap placed in the middle of a neighbouring window.
constexpr double OUTSIDE = 0.75 * StageSolver::HALF_TICK;

const lockstep::StageListData& Shipped() {
    static const lockstep::StageFileLoader::Result loaded = lockstep::StageFileLoader::LoadFile(
        fs::path(LOCKSTEP_SOURCE_DIR) / lockstep::StageFileLoader::DEFAULT_FILE);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.stages;
}

/// The real game scene playing one shipped stage: a tap to start once it waits, then taps at
/// given seconds after play started, with every clear, game over and tap in play recorded in
/// seconds after play started.
class StageRun {
  public:
    explicit StageRun(int id) {
        app.runtime().Service<engine::Preferences>().store().SetInt("STAGE_ID", id);
        lockstep::RegisterGameScenes(app.runtime().scenes(), Shipped());
        auto sinceStart = [this] { return app.runtime().clock().time() - playStart.value_or(0); };
        subs.push_back(GameStateHandler::OnWaitingEvent().Subscribe([this] { waiting = true; }));
        subs.push_back(GameStateHandler::OnPlayEvent().Subscribe(
            [this] { playStart = app.runtime().clock().time(); }));
        subs.push_back(GameStateHandler::OnClearEvent().Subscribe(
            [this, sinceStart] { clears.push_back(sinceStart()); }));
        subs.push_back(GameStateHandler::OnGameOverEvent().Subscribe([this, sinceStart](Lane lane) {
            gameOvers.push_back({sinceStart(), lane});
        }));
        subs.push_back(lockstep::InputListener::OnTapEvent().Subscribe([this, sinceStart] {
            if (playStart) taps.push_back(sinceStart());
        }));
        app.runtime().scenes().LoadScene(lockstep::GameScene::NAME);
    }

    /// False when the stage never reached play.
    bool Play(const std::vector<double>& tapTimes, double until) {
        for (int frame = 0; !waiting; ++frame) {
            if (frame > 600) return false;
            app.Step();
        }
        app.input().PressOn(lockstep::GameScene::PLAY_AREA);
        for (int frame = 0; !playStart; ++frame) {
            if (frame > 60) return false;
            app.Step();
        }
        engine::ScriptedInput script;
        for (double t : tapTimes) script.AddPress(*playStart + t, lockstep::GameScene::PLAY_AREA);
        while (app.runtime().clock().time() < *playStart + until - 1e-9) {
            script.QueueDue(app.input(), app.runtime().clock().time() + app.frameDelta());
            app.Step();
        }
        return true;
    }

    engine::HeadlessApp app;
    bool waiting = false;
    std::optional<double> playStart;
    std::vector<double> taps;
    std::vector<double> clears;
    std::vector<StageSolver::GameOver> gameOvers;
    std::vector<engine::Subscription> subs;
};

std::vector<double> MidTaps(const StageSolver::Solution& solution) {
    std::vector<double> taps;
    for (const StageSolver::TapWindow& w : solution.windows) taps.push_back((w.from + w.to) / 2);
    return taps;
}

/// Plays the stage with these taps and compares every clear and game over with what the
/// solver predicts from the taps the game actually received.
StageSolver::Outcome ExpectAsPredicted(int id, const StageSolver::Solution& solution,
                                       const std::vector<double>& taps) {
    // Played on past the end the plan predicts by a tick: far enough to see a game over at
    // the tick after a failed half tick, or anything the game does that it should not.
    const double end = StageSolver::Play(solution, taps).at + 2 * StageSolver::HALF_TICK;
    StageRun run(id);
    EXPECT_TRUE(run.Play(taps, end));
    const size_t beforeEnd = static_cast<size_t>(
        std::count_if(taps.begin(), taps.end(), [&](double t) { return t < end + 1e-9; }));
    EXPECT_EQ(run.taps.size(), beforeEnd) << "every tap reached the game during play";
    const StageSolver::Outcome predicted = StageSolver::Play(solution, run.taps);
    if (predicted.cleared) {
        EXPECT_EQ(run.clears.size(), 1u);
        if (!run.clears.empty()) {
            EXPECT_NEAR(run.clears.front(), predicted.at, 1e-6);
        }
    } else {
        EXPECT_TRUE(run.clears.empty());
    }
    EXPECT_EQ(run.gameOvers.size(), predicted.gameOvers.size());
    for (size_t i = 0; i < std::min(run.gameOvers.size(), predicted.gameOvers.size()); ++i) {
        EXPECT_NEAR(run.gameOvers[i].at, predicted.gameOvers[i].at, 1e-6) << "game over " << i;
        EXPECT_EQ(run.gameOvers[i].lane, predicted.gameOvers[i].lane) << "game over " << i;
    }
    return predicted;
}

double Linear(float channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

/// WCAG relative luminance of an sRGB colour as the file writes it.
double Luminance(const engine::Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
    double L, a, b;
};

/// CIELAB under D65.
Lab ToLab(const engine::Color& c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                           0.2126 * r + 0.7152 * g + 0.0722 * b,
                           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i) {
        const double t = xyz[i];
        f[i] =
            t > std::pow(6.0 / 29, 3) ? std::cbrt(t) : t / (3 * std::pow(6.0 / 29, 2)) + 4.0 / 29;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

/// The lit top face of a tile of this colour, as the renderer shades it.
engine::Color TopFace(const engine::Color& c) {
    const float shade = engine::WorldDraw::Shade({0, 1, 0});
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

std::vector<glm::vec3> Tiles(const std::vector<lockstep::Direction>& steps, glm::vec3 start) {
    std::vector<glm::vec3> tiles{start};
    for (lockstep::Direction d : steps) {
        tiles.push_back(tiles.back() + lockstep::DirectionManager::GetVector3(d));
    }
    return tiles;
}

}  // namespace

TEST(ShippedStages, EveryStageIsClearedWithATapInTheMiddleOfEachWindow) {
    ASSERT_GE(Shipped().GetStageCount(), FEWEST_STAGES);
    for (int id = 0; id < Shipped().GetStageCount(); ++id) {
        SCOPED_TRACE("stage " + std::to_string(id));
        const StageSolver::Solution solution = StageSolver::Solve(*Shipped().GetStageData(id));
        ASSERT_TRUE(solution.Clearable()) << solution.conflicts.front();
        const StageSolver::Outcome outcome = ExpectAsPredicted(id, solution, MidTaps(solution));
        EXPECT_TRUE(outcome.cleared);
    }
}

TEST(ShippedStages, ATapOutsideItsWindowEndsTheStageWhereTheSolverSays) {
    for (int id = 1; id < Shipped().GetStageCount(); ++id) {
        const StageSolver::Solution solution = StageSolver::Solve(*Shipped().GetStageData(id));
        ASSERT_TRUE(solution.Clearable()) << "stage " << id;
        ASSERT_GT(solution.FewestTaps(), 0) << "stage " << id;
        // A different tap of each stage, moved past its window's end and before its start.
        const size_t moved = static_cast<size_t>(id) % solution.windows.size();
        const StageSolver::TapWindow& window = solution.windows[moved];
        std::vector<std::pair<double, double>> moves = {{window.to + OUTSIDE, window.to}};
        if (window.from > 0) moves.push_back({window.from - OUTSIDE, window.from});
        for (const auto& [at, failsAt] : moves) {
            SCOPED_TRACE("stage " + std::to_string(id) + ", tap " + std::to_string(moved) + " at " +
                         std::to_string(at) + " s");
            std::vector<double> taps = MidTaps(solution);
            taps[moved] = at;
            const StageSolver::Outcome outcome = ExpectAsPredicted(id, solution, taps);
            EXPECT_FALSE(outcome.cleared);
            EXPECT_NEAR(outcome.at, failsAt, 1e-6) << "the failure comes at the window's edge";
        }
    }
}

TEST(ShippedStages, LaneColoursStandOutAndThePlayersDifferInLightnessAndHue) {
    for (int id = 0; id < Shipped().GetStageCount(); ++id) {
        SCOPED_TRACE("stage " + std::to_string(id));
        const StageData& s = *Shipped().GetStageData(id);
        for (int player = 0; player < 2; ++player) {
            const engine::Color& lane = s.Colors[static_cast<size_t>(player)];
            EXPECT_GE(Contrast(lane, s.BackgroundColor), LANE_CONTRAST) << "colour " << player;
            EXPECT_GE(Contrast(TopFace(lane), s.BackgroundColor), LANE_CONTRAST)
                << "the lit top of a tile of colour " << player;
        }
        const Lab first = ToLab(s.Colors[0]), second = ToLab(s.Colors[1]);
        EXPECT_GE(std::fabs(first.L - second.L), PLAYER_LIGHTNESS);
        double hue = std::fabs(std::atan2(first.b, first.a) - std::atan2(second.b, second.a));
        const double pi = std::acos(-1.0);
        hue = std::min(hue, 2 * pi - hue) * 180 / pi;
        EXPECT_GE(hue, PLAYER_HUE_DEGREES);
    }
}

TEST(ShippedStages, NoStageRepeatsAnotherInLookOrInPlay) {
    std::set<std::vector<float>> palettes, backgrounds;
    // What a player meets: when each instant comes and what it asks of the first lane.
    std::set<std::vector<std::pair<int, int>>> courses;
    for (int id = 0; id < Shipped().GetStageCount(); ++id) {
        SCOPED_TRACE("stage " + std::to_string(id));
        const StageData& s = *Shipped().GetStageData(id);
        const engine::Color& bg = s.BackgroundColor;
        EXPECT_TRUE(backgrounds.insert({bg.r, bg.g, bg.b}).second) << "background used before";
        const engine::Color &a = s.Colors[0], &b = s.Colors[1];
        EXPECT_TRUE(palettes.insert({a.r, a.g, a.b, b.r, b.g, b.b}).second)
            << "player colours used before";
        std::vector<std::pair<int, int>> course;
        for (const StageSolver::Instant& instant : StageSolver::Solve(s).instants) {
            const std::optional<lockstep::PlayerType> wanted = instant.FirstLanePlayer();
            course.push_back({instant.halfTicks, wanted ? static_cast<int>(*wanted) : -1});
        }
        EXPECT_TRUE(courses.insert(course).second) << "plays like an earlier stage";
    }
}

TEST(ShippedStages, NoTwoTilesShareAPlace) {
    for (int id = 0; id < Shipped().GetStageCount(); ++id) {
        const StageData& s = *Shipped().GetStageData(id);
        std::set<std::tuple<float, float, float>> places;
        for (const auto& lane : {Tiles(s.FirstDirections, glm::vec3(0)),
                                 Tiles(s.SecondDirections, s.FirstPosOffset)}) {
            for (const glm::vec3& p : lane) {
                EXPECT_TRUE(places.insert({p.x, p.y, p.z}).second)
                    << "stage " << id << ": two tiles at (" << p.x << ", " << p.z << ")";
            }
        }
    }
}

TEST(ShippedStages, TheCurveStartsGentlyAndReachesHalfTickWindows) {
    auto solve = [](int id) { return StageSolver::Solve(*Shipped().GetStageData(id)); };
    EXPECT_EQ(solve(0).FewestTaps(), 0) << "the first stage is played without a tap";
    EXPECT_EQ(solve(1).FewestTaps(), 1) << "the second teaches the tap";
    bool halfTick = false;
    for (int id = 0; id < Shipped().GetStageCount(); ++id) {
        const std::optional<double> shortest = solve(id).ShortestWindow();
        if (shortest && std::fabs(*shortest - StageSolver::HALF_TICK) < 1e-9) halfTick = true;
        // The first five stages teach one thing each, with time to spare.
        if (id < 5 && shortest) {
            EXPECT_GE(*shortest, 1.0) << "stage " << id;
        }
    }
    EXPECT_TRUE(halfTick) << "some stage asks for a tap within half a tick";
}
