/*
 * Runs the real game scene with the colour aid on or off and checks that marks match the player
 * each cube or piece stands for, in sprite, tone, visibility and fade. AidRun sets the aid before
 * loading the scene, steps the app to chosen times and hands out the objects to inspect. Expected
 * values come from the stage data it was built with, so a test that alters the stage must do so
 * before building the run. Play starts at a tick after a tap made while waiting, so the times in
 * each test depend on one another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDraw.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/Settings/SettingOverrides.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Game/Player/PlayerManager.h"
#include "game/Game/Player/PlayerViewer.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "game/Game/Stage/StageGenerator.h"
#include "tests/game/GameTestSupport.h"

using lockstep::PlayerMark;
using lockstep::PlayerType;

namespace {

const engine::Color FIRST{0.75f, 0.3f, 0.25f, 1};
const engine::Color SECOND{0.45f, 0.5f, 0.2f, 1};

/// Six steps a lane, with pieces on both lanes wanting each player: nothing is judged before
/// play, and the tests here look before the first judged tick.
lockstep::StageData Board(PlayerType firstLaneGoal) {
    lockstep::StageData s = gametest::Straight(6);
    // The colours are looked up by PlayerType cast to an index, so the first player's colour has
    // to stay at index 0 and the second's at index 1.
    s.Colors = {FIRST, SECOND};
    // Each entry pairs the count at which the piece is judged with the player it wants. Both check
    // point lists ask for both players, so a mark chosen by lane instead of by wanted player would
    // be caught.
    s.FirstCheckPoints = {{2, PlayerType::First}, {4, PlayerType::Second}};
    s.SecondCheckPoints = {{3, PlayerType::Second}, {5, PlayerType::First}};
    s.FirstHoverCheckPoints = {{3, PlayerType::Second}};
    s.SecondHoverCheckPoints = {{2, PlayerType::First}, {4, PlayerType::Second}};
    s.FirstLaneGoal = firstLaneGoal;
    return s;
}

/// The real game scene on one stage, the colour aid on or off from the start.
class AidRun : public gametest::GameRig {
  public:
    AidRun(bool aid, lockstep::StageData stage = Board(PlayerType::First))
        : GameRig({stage}), data(stage) {
        // The override goes in before the scene loads, so the scene's objects are created with the
        // aid already in its chosen state.
        app.runtime().Service<lockstep::SettingOverrides>().colourAid = aid;
        app.runtime().scenes().LoadScene("Game");
    }
    // Stops one frame short of `time`, queues press and release together and steps once, so the
    // whole tap falls in the frame at `time`. A time that has already passed cannot be hit.
    void TapAt(double time) {
        app.RunUntil(time - app.frameDelta());
        app.input().PressOn("PlayArea");
        app.input().Release();
        app.Step();
    }
    /// The mark sprites the frame would draw.
    std::set<std::string> DrawnMarks() {
        // Builds the draw list from the scene as it stands, so a changed setting can be checked
        // without stepping a frame. The set tells which of the two marks are drawn, not how many
        // times.
        engine::DrawList list;
        engine::WorldDraw::Build(list, 540.0f / 960.0f);
        std::set<std::string> drawn;
        for (const engine::DrawPass& pass : list.passes()) {
            for (const engine::DrawBatch& batch : pass.batches) {
                // Batches without a sprite must be skipped before the name is read through the
                // pointer.
                if (!batch.texture.sprite) continue;
                const std::string& name = batch.texture.sprite->name();
                if (name == PlayerMark::FIRST_SPRITE || name == PlayerMark::SECOND_SPRITE) {
                    drawn.insert(name);
                }
            }
        }
        return drawn;
    }
    /// The two cubes, by lane.
    std::vector<lockstep::PlayerViewer*> Viewers() {
        auto* manager = engine::GameObject::Find("Players");
        return manager ? manager->GetComponentsInChildren<lockstep::PlayerViewer>()
                       : std::vector<lockstep::PlayerViewer*>{};
    }
    lockstep::StageGenerator& Generator() {
        return *engine::GameObject::Find("Stage")->GetComponent<lockstep::StageGenerator>();
    }

    lockstep::StageData data;
};

// The carrier must have a PlayerMark on it or below it, since the result of the lookup is
// dereferenced unchecked.
std::vector<engine::SpriteRenderer*> MarkSprites(engine::GameObject& carrier) {
    return carrier.GetComponentInChildren<PlayerMark>()
        ->gameObject()
        .GetComponentsInChildren<engine::SpriteRenderer>(true);
}

/// Every face of the cube carries the mark of the player whose colour it shows, in the tone
/// for that colour.
void ExpectCubeMarkMatchesColour(lockstep::PlayerViewer& viewer,
                                 const std::vector<engine::Color>& colors) {
    // Any colour other than the first is taken as the second player's here; the assertion below
    // then rejects a colour that is neither. A failed assertion leaves only this helper, and the
    // calling test goes on.
    const PlayerType shown =
        viewer.PlayerColor == colors[0] ? PlayerType::First : PlayerType::Second;
    ASSERT_EQ(viewer.PlayerColor, colors[static_cast<size_t>(shown)]);
    const engine::Color tone = PlayerMark::ToneOn(viewer.PlayerColor);
    for (const engine::SpriteRenderer* face : MarkSprites(viewer.gameObject())) {
        EXPECT_EQ(face->sprite(), PlayerMark::SpriteOf(shown));
        // Only red, green and blue are compared, which leaves alpha free to vary with a fade.
        EXPECT_EQ(glm::vec3(face->color()), glm::vec3(tone));
    }
    EXPECT_EQ(viewer.GetComponent<lockstep::PlayerController>()->GetPlayerType(), shown);
}

}  // namespace

TEST(ColourAid, MarksAreDrawnOnlyWithTheAidOnAndFollowItsChanges) {
    {
        // The inner scope destroys this app before the next one is built, so the two never exist
        // together.
        AidRun off(false);
        off.app.RunUntil(1.5);  // cubes shown, every piece in place
        EXPECT_TRUE(off.DrawnMarks().empty());
        // With the aid off the mark component is still on the cube and merely not visible, which
        // is what lets the aid be switched on during a game.
        PlayerMark* any = engine::GameObject::Find("Player")->GetComponentInChildren<PlayerMark>();
        ASSERT_NE(any, nullptr);
        EXPECT_FALSE(any->Visible());
    }
    AidRun run(true);
    run.app.RunUntil(0.7);  // the pieces are in, the cubes wait for their tick
    ASSERT_EQ(run.Viewers().size(), 2u);
    for (lockstep::PlayerViewer* viewer : run.Viewers()) {
        for (const engine::SpriteRenderer* face : MarkSprites(viewer->gameObject())) {
            EXPECT_FALSE(face->enabled()) << "a hidden cube hides its marks";
        }
    }
    run.app.RunUntil(1.5);
    const std::set<std::string> both{PlayerMark::FIRST_SPRITE, PlayerMark::SECOND_SPRITE};
    EXPECT_EQ(run.DrawnMarks(), both);
    lockstep::PlayerSettings::I()->SetColourAid(false);
    EXPECT_TRUE(run.DrawnMarks().empty()) << "turned off in the settings";
    lockstep::PlayerSettings::I()->SetColourAid(true);
    EXPECT_EQ(run.DrawnMarks(), both);
    for (lockstep::PlayerViewer* viewer : run.Viewers()) {
        for (const engine::SpriteRenderer* face : MarkSprites(viewer->gameObject())) {
            EXPECT_TRUE(face->enabled());
        }
    }
}

// Checking after each frame, the tap's own frame included, would catch a mark that changes its
// sprite or tone one frame later than the cube changes colour.
TEST(ColourAid, EachCubesMarkFollowsItsColourThroughEverySwapInTheSameFrame) {
    lockstep::StageData bare = Board(PlayerType::First);
    bare.FirstCheckPoints = bare.SecondCheckPoints = {};  // no game over among the taps
    bare.FirstHoverCheckPoints = bare.SecondHoverCheckPoints = {};
    AidRun run(true, bare);
    run.app.RunUntil(1.2);
    const std::vector<lockstep::PlayerViewer*> viewers = run.Viewers();
    ASSERT_EQ(viewers.size(), 2u);
    // Taps in play, one of them in a tick's frame; the marks are checked after every frame.
    const double taps[] = {1.6, 2.0 + 1.0 / 60, 2.3};
    run.TapAt(1.25);  // waiting: play starts at the next tick
    for (double tap : taps) {
        // Ends one frame before the tap, where TapAt takes over with a single step; otherwise
        // TapAt would run through frames that nobody checks. The 1e-9 absorbs rounding in the
        // summed frame times.
        while (engine::Time::time() < tap - run.app.frameDelta() - 1e-9) {
            run.app.Step();
            for (auto* viewer : viewers) ExpectCubeMarkMatchesColour(*viewer, run.data.Colors);
        }
        // Copied by value, so it still holds the old colour after the tap. Without this comparison
        // a tap that did nothing would pass the mark checks.
        const engine::Color before = viewers[0]->PlayerColor;
        run.TapAt(tap);
        ASSERT_NE(viewers[0]->PlayerColor, before) << "the tap swapped";
        for (auto* viewer : viewers) ExpectCubeMarkMatchesColour(*viewer, run.data.Colors);
    }
    // The first lane starts with the first player's mark, so three swaps give Second, First,
    // Second.
    EXPECT_EQ(MarkSprites(viewers[0]->gameObject()).front()->sprite(),
              PlayerMark::SpriteOf(PlayerType::Second))
        << "three swaps leave the second player's mark on the first lane";
}

TEST(ColourAid, EveryPieceCarriesTheMarkOfThePlayerItWantsAndFadesWithIt) {
    for (const PlayerType firstLaneGoal : {PlayerType::First, PlayerType::Second}) {
        SCOPED_TRACE(firstLaneGoal == PlayerType::First ? "first lane goal: First"
                                                        : "first lane goal: Second");
        AidRun run(true, Board(firstLaneGoal));
        run.app.RunUntil(1.5);
        const lockstep::StageData& s = run.data;
        lockstep::StageGenerator& generator = run.Generator();
        // Pairs a generated object with the player its stage data names, so one loop can check all
        // three kinds of piece.
        struct Piece {
            engine::GameObject* object;
            PlayerType wanted;
            const char* what;
        };
        std::vector<Piece> pieces;
        auto add = [&](const auto& handles, const std::vector<lockstep::FloorGimmickData>& first,
                       const std::vector<lockstep::FloorGimmickData>& second, const char* what) {
            // Handles are matched to data by position, the first lane's entries before the
            // second's. For the check points of this board the wanted players are First, Second,
            // Second, First. The size check comes first because the loop indexes both lists.
            std::vector<lockstep::FloorGimmickData> wanted = first;
            wanted.insert(wanted.end(), second.begin(), second.end());
            ASSERT_EQ(handles.size(), wanted.size());
            for (size_t i = 0; i < handles.size(); ++i) {
                pieces.push_back({&handles[i]->gameObject(), wanted[i].TargetColor, what});
            }
        };
        add(generator.CheckPoints(), s.FirstCheckPoints, s.SecondCheckPoints, "check point");
        add(generator.HoverCheckPoints(), s.FirstHoverCheckPoints, s.SecondHoverCheckPoints,
            "hover");
        // Goals have no list in the stage data, so a one-entry list is made for each lane; the 0
        // is filler that `add` does not read. A first lane goal of Second gives Second, then
        // First.
        add(generator.Goals(), {{0, firstLaneGoal}}, {{0, lockstep::Other(firstLaneGoal)}}, "goal");
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(piece.what);
            PlayerMark* mark = piece.object->GetComponentInChildren<PlayerMark>();
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->type(), piece.wanted);
            EXPECT_TRUE(mark->Visible());
            engine::SpriteRenderer* sprite = mark->Renderer();
            EXPECT_EQ(sprite->sprite(), PlayerMark::SpriteOf(piece.wanted));
            EXPECT_FLOAT_EQ(sprite->color().a, 1) << "shown with its piece";
            const engine::Color colour = s.Colors[static_cast<size_t>(piece.wanted)];
            // The ground decides which tone function applies. Marks lying on a tile also share
            // their piece with other sprites, so their sorting order has to be higher than each of
            // those.
            if (mark->ground == PlayerMark::Ground::Tile) {
                EXPECT_EQ(glm::vec3(sprite->color()), glm::vec3(PlayerMark::ToneOnTile(colour)));
                for (auto* other :
                     piece.object->GetComponentsInChildren<engine::SpriteRenderer>()) {
                    if (other != sprite) {
                        EXPECT_GT(sprite->sortingOrder(), other->sortingOrder())
                            << "drawn over the gate, whose posts would cut it";
                    }
                }
            } else {
                EXPECT_EQ(glm::vec3(sprite->color()), glm::vec3(PlayerMark::ToneOn(colour)))
                    << "the same tone as on the cube of that player";
            }
        }
    }
}

// A check point's burst and the goals' spread on a clear take the marks with their pieces,
// frame by frame.
TEST(ColourAid, MarksFadeOutWithTheirPieces) {
    lockstep::StageData s = Board(PlayerType::First);
    s.FirstCheckPoints = {{1, PlayerType::First}};  // right without a tap: it bursts
    s.SecondCheckPoints.clear();
    s.FirstHoverCheckPoints.clear();
    s.SecondHoverCheckPoints.clear();
    AidRun run(true, s);
    // With ticks 0.5 s apart, count 1 falls at 1.5 + 0.5 = 2.0 s and the sixth step at 1.5 + 6 *
    // 0.5 = 4.5 s.
    run.TapAt(1.2);  // play from the tick at 1.5 s; count 1 is judged at 2.0 s, the goals at 4.5 s
    lockstep::StageGenerator& generator = run.Generator();
    struct Fade {
        engine::SpriteRenderer* piece;
        engine::SpriteRenderer* mark;
    };
    // The reference is read again after the burst, which relies on the burst deactivating the
    // check point and not destroying it.
    const auto& checkPoint = generator.CheckPoints().front()->gameObject();
    std::vector<Fade> fades{{checkPoint.GetComponentInChildren<engine::SpriteRenderer>(),
                             checkPoint.GetComponentInChildren<PlayerMark>()->Renderer()}};
    for (const auto& goal : generator.Goals()) {
        fades.push_back({goal->spriteRenderers[1].Get(),
                         goal->gameObject().GetComponentInChildren<PlayerMark>()->Renderer()});
    }
    // Just before the first judgement at 2.0 s each piece must still be opaque, so the fades seen
    // later have a known start.
    run.app.RunUntil(1.9);
    for (const Fade& fade : fades) EXPECT_FLOAT_EQ(fade.piece->color().a, 1);
    // Runs past both judgements, leaving 0.4 s after the goals at 4.5 s for their spread to
    // finish.
    while (engine::Time::time() < 4.9) {
        run.app.Step();
        for (const Fade& fade : fades) {
            EXPECT_FLOAT_EQ(fade.mark->color().a, fade.piece->color().a)
                << "at " << engine::Time::time();
        }
    }
    // Equal alphas alone would also hold if nothing ever faded; reaching 0 proves that the fades
    // ran.
    for (const Fade& fade : fades) EXPECT_FLOAT_EQ(fade.piece->color().a, 0);
    EXPECT_FALSE(checkPoint.activeSelf());
}

// Subscribers are called in the order they joined. One mark is made before the test's own
// subscriber and one after it, and what that subscriber sees shows the order.
TEST(ColourAid, MarksKeepTheirTurnAmongTheAidsSubscribersUntilDestroyed) {
    AidRun run(false);
    run.app.Step();
    lockstep::PlayerSettings& settings = *lockstep::PlayerSettings::I();
    auto makeMark = [] {
        engine::GameObject& carrier = engine::GameObject::Create("TestMark");
        auto& sprite = carrier.AddComponent<engine::SpriteRenderer>();
        carrier.AddComponent<PlayerMark>();
        return &sprite;
    };
    engine::SpriteRenderer* before = makeMark();
    engine::SpriteRenderer* gone = makeMark();
    // The handler reads this variable by reference and dereferences it, so it must be assigned
    // before the setting next changes.
    engine::SpriteRenderer* after = nullptr;
    std::vector<bool> seen;  // whether `before` and `after` draw as the other subscriber runs
    engine::Subscription other = settings.colourAid().Subscribe([&](bool) {
        seen = {before->enabled(), after->enabled()};
    });
    after = makeMark();
    // This mark joined between `before` and the test's subscriber, so removing it checks that the
    // remaining ones keep their order.
    engine::GameObject::Destroy(gone->gameObject());
    run.app.Step();
    // Subscribers run inside this call: `before` turns on, the handler records true and false,
    // then `after` turns on. No frame is stepped before the results are read.
    settings.SetColourAid(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}))
        << "a mark made before the other subscriber follows the aid before it, a later one after";
    EXPECT_TRUE(after->enabled());
    // The handler dereferences both sprites, so it has to be gone before they are destroyed and
    // the setting changes again.
    other.Dispose();

    // With every mark of theirs gone, a new one still follows the aid.
    engine::GameObject::Destroy(before->gameObject());
    engine::GameObject::Destroy(after->gameObject());
    run.app.Step();
    // The aid is still on, and a new mark takes up that state on creation, without waiting for a
    // change or a frame.
    engine::SpriteRenderer* fresh = makeMark();
    EXPECT_TRUE(fresh->enabled());
    settings.SetColourAid(false);
    EXPECT_FALSE(fresh->enabled());
}
