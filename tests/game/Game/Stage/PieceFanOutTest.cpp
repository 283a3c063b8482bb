#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/rx/Sources.h"
#include "game/Game/Common/Parameter.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Stage/PieceFanOut.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

using lockstep::FloorController;
using lockstep::PieceFanOut;

constexpr float TILE_Y = -0.15f;
// In Waiting the count stays 0: every half tick, from 0.25 s on, carries it.
constexpr int IDX = 0;
constexpr double FIRST_HALF_TICK = 0.25;
constexpr int NEVER = 1000;

/// Tiles of one build (a BuildScope), with the clock running from the initialize.
class SharedTiles : public ::testing::Test {
  protected:
    SharedTiles() {
        engine::GameObject::Create("GameTimer").AddComponent<lockstep::GameTimer>();
        GameStateHandler::OnLoad(0);
        GameStateHandler::OnInitialize(StageData{});
        GameStateHandler::OnWaiting();
        start = engine::Time::time();
    }

    FloorController* Tile(int idx = IDX) {
        engine::GameObject& obj =
            engine::GameObject::Instantiate(lockstep::StageTemplates::Floor(), {0, TILE_Y, 1});
        auto* tile = obj.GetComponent<FloorController>();
        tile->Initialize(idx, FIRST_COLOR, TILE_Y);
        return tile;
    }
    // A falling or hiding tile switches its collider off at once.
    static bool Gone(FloorController* tile) {
        return !tile->GetComponent<engine::BoxCollider>()->enabled();
    }

    engine::HeadlessApp app;
    double start = 0;
};

// Pieces share a subscription only while nothing else subscribed to the stream after it: one
// made between two tiles of a build (a template's component could) still runs between them.
TEST_F(SharedTiles, ASubscriberMadeBetweenTwoTilesRunsBetweenThem) {
    struct Event {
        const char* name;
        // Subscribes `probe` to the event, run where the event reaches the subscriber.
        std::function<engine::Subscription(std::function<void()> probe)> subscribe;
        std::function<void()> raise;
        double settle;
        int idx;  // the tiles' half tick: only the first event's comes
    };
    const Event events[] = {
        {"half tick",
         [](std::function<void()> probe) {
             return lockstep::GameTimer::HalfTiming().Subscribe(std::move(probe));
         },
         [] {}, FIRST_HALF_TICK, IDX},
        {"pause",
         [](std::function<void()> probe) {
             return GameStateHandler::OnPauseEvent().Subscribe(std::move(probe));
         },
         [] { GameStateHandler::OnPause(); }, 0, NEVER},
        // The tiles' hides and the probe's wait on timers made in this order.
        {"game over",
         [](std::function<void()> probe) {
             return GameStateHandler::OnGameOverEvent().Subscribe(
                 [probe, lease = std::make_shared<engine::Subscription>()] {
                     *lease = engine::Timer(lockstep::Parameter::RETRY_HIDE_DELAY).Subscribe(probe);
                 });
         },
         [] { GameStateHandler::OnGameOver(Lane::First); },
         lockstep::Parameter::RETRY_HIDE_DELAY + 0.1, NEVER},
    };
    for (const Event& event : events) {
        SCOPED_TRACE(event.name);
        std::vector<bool> seen;
        FloorController* before = nullptr;
        FloorController* after = nullptr;
        engine::Subscription probe;
        {
            const PieceFanOut::BuildScope build;
            before = Tile(event.idx);
            probe = event.subscribe([&] {
                if (seen.empty()) seen = {Gone(before), Gone(after)};
            });
            after = Tile(event.idx);
        }
        event.raise();
        app.RunUntil(engine::Time::time() + event.settle);
        EXPECT_EQ(seen, (std::vector<bool>{true, false}));
        EXPECT_TRUE(Gone(after));
        GameStateHandler::OnWaiting();
    }
}

// A build's shared subscription outlives the first tile, whose place it took; each tile falls
// once however many half ticks carry its index, and a destroyed one never.
TEST_F(SharedTiles, TheFirstTileDestroyedTheOthersFallOnceEach) {
    FloorController* tiles[3];
    {
        const PieceFanOut::BuildScope build;
        for (FloorController*& tile : tiles) tile = Tile();
    }
    engine::Handle<FloorController> first(tiles[0]);
    engine::GameObject::Destroy(tiles[0]->gameObject());
    app.Step();
    ASSERT_EQ(first.Get(), nullptr);
    app.RunUntil(start + FIRST_HALF_TICK + 4 * TICK);  // five half ticks carrying 0
    for (FloorController* tile : {tiles[1], tiles[2]}) {
        EXPECT_TRUE(Gone(tile));
        EXPECT_FALSE(tile->gameObject().activeSelf());
        EXPECT_NEAR(tile->transform().position().y, TILE_Y - 5, EPS) << "fell once";
    }
    GameStateHandler::OnPause();
    app.RunUntil(engine::Time::time() + FloorController::HIDE_DURATION);
    for (FloorController* tile : {tiles[1], tiles[2]}) {
        EXPECT_NEAR(tile->transform().position().y, TILE_Y - 10, EPS) << "deactivated, still hides";
    }
}

// A piece of another kind sharing the tiles' pause stream, on pause noting which tiles have
// hidden by then.
class PauseProbe : public engine::Component {
  public:
    PieceFanOut::Memberships fanOuts;
    FloorController* before = nullptr;
    FloorController* after = nullptr;
    std::vector<bool> seen;

  protected:
    void OnDestroy() override { fanOuts.LeaveAll(); }
};

// Kinds share streams: a piece of another kind joined between two tiles of one build still
// runs between them, and the tiles after it, in one fan-out again, each hide once.
TEST_F(SharedTiles, APieceOfAnotherKindBetweenTwoTilesRunsBetweenThem) {
    FloorController* before = nullptr;
    FloorController* after = nullptr;
    PauseProbe* probe = nullptr;
    {
        const PieceFanOut::BuildScope build;
        before = Tile(NEVER);
        probe = &engine::GameObject::Create("Probe").AddComponent<PauseProbe>();
        PieceFanOut::Join(
            PieceFanOut::Stream::Pause, *probe,
            [](engine::Component& piece) {
                auto& self = static_cast<PauseProbe&>(piece);
                self.seen.push_back(Gone(self.before));
                self.seen.push_back(Gone(self.after));
            },
            probe->fanOuts);
        after = Tile(NEVER);
        Tile(NEVER);
    }
    probe->before = before;
    probe->after = after;
    GameStateHandler::OnPause();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Gone(after));
    app.RunUntil(engine::Time::time() + FloorController::HIDE_DURATION);
    EXPECT_NEAR(after->transform().position().y, TILE_Y - 5, EPS) << "hid once";
}

}  // namespace
}  // namespace stagetest
