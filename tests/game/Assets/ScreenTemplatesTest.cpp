#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/ClearCanvasTemplates.h"
#include "game/Assets/PauseCanvasTemplates.h"
#include "game/Assets/PopperTemplates.h"
#include "game/Assets/RetryCanvasTemplates.h"
#include "game/Game/Stage/Data/StageListData.h"
#include "tests/game/Assets/TrackTargets.h"
#include "tests/game/Common/Settings/ReducedMotionSupport.h"

namespace {

/// Logs "name@frame" for every event of the clips its object plays.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
  public:
    EventLog(std::vector<std::string>& log, const engine::AnimatorController& graph) {
        for (const auto& state : graph.states()) {
            if (!state.clip) continue;
            for (const auto& event : state.clip->events()) {
                RegisterAnimationEvent(event.name, [&log, name = event.name] {
                    log.push_back(name + "@" + std::to_string(engine::Time::frameCount()));
                });
            }
        }
    }
};

/// Where everything below a screen stands and how visible it is, in one frame.
struct Pose {
    std::vector<glm::vec3> places;  // local position, scale and turn of every object
    std::vector<float> alphas;      // every graphic, group and sprite

    static Pose Of(const engine::GameObject& root) {
        Pose pose;
        for (const auto* t : root.GetComponentsInChildren<engine::Transform>(true)) {
            pose.places.insert(pose.places.end(),
                               {t->localPosition(), t->localScale(), t->localEulerAngles()});
        }
        for (const auto* rect : root.GetComponentsInChildren<engine::RectTransform>(true)) {
            pose.places.emplace_back(rect->anchoredPosition(), 0);
        }
        for (const auto* g : root.GetComponentsInChildren<engine::Graphic>(true)) {
            pose.alphas.push_back(g->color().a);
        }
        for (const auto* g : root.GetComponentsInChildren<engine::CanvasGroup>(true)) {
            pose.alphas.push_back(g->alpha());
        }
        for (const auto* s : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            pose.alphas.push_back(s->color().a);
        }
        return pose;
    }
};

/// A screen played through its clips: the frames its events fired in, the states it was in,
/// and whether anything moved or faded after its first frame.
struct Played {
    std::vector<std::string> events;
    std::vector<std::string> states;
    bool moved = false;
    bool faded = false;
};

Played Play(const engine::Template& screen, bool reducedMotion) {
    engine::HeadlessApp app;
    motiontest::UsePlayerSettings(app.runtime(), reducedMotion);
    Played played;
    engine::GameObject& root = engine::GameObject::Instantiate(screen);
    const engine::Handle<engine::GameObject> handle = &root;
    auto* animator = root.GetComponent<engine::Animator>();
    root.AddComponent<EventLog>(played.events, *animator->controller());
    app.Step();
    const Pose first = Pose::Of(root);
    for (int frame = 0; frame < 150 && handle; ++frame) {
        played.states.push_back(animator->currentStateName());
        const Pose now = Pose::Of(root);
        played.moved = played.moved || now.places != first.places;
        played.faded = played.faded || now.alphas != first.alphas;
        app.Step();
    }
    return played;
}

}  // namespace

// A misspelt path or a track on an object without the component it writes would animate
// nothing and fail silently: every track of every state must land on its target.
TEST(ScreenTemplates, EveryTrackOfTheScreensAndTheBurstLandsOnWhatItAnimates) {
    engine::HeadlessApp app;
    const lockstep::StageListData stages;
    for (const engine::Template& t :
         {lockstep::ClearCanvasTemplates::ClearCanvas(stages),
          lockstep::RetryCanvasTemplates::RetryCanvas(), lockstep::PopperTemplates::Popper()}) {
        SCOPED_TRACE(t.name());
        engine::GameObject& root = engine::GameObject::Instantiate(t);
        const auto* animator = root.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller(), nullptr);
        EXPECT_TRUE(animator->controller()->problems().empty());
        for (const auto& state : animator->controller()->states()) {
            ASSERT_TRUE(state.clip);
            for (const auto& track : state.clip->tracks()) {
                const engine::GameObject* target = TrackTargets::Resolve(root, track.path());
                ASSERT_NE(target, nullptr) << state.name << ": " << track.path();
                EXPECT_TRUE(TrackTargets::Writable(*target, track.property()))
                    << state.name << ": " << track.path();
            }
        }
    }
}

// With reduced motion every pop, spin and slide of the screens and the burst becomes a fade:
// nothing below them moves after their first frame, something still fades, and their events
// fire and their states change in the same frames as with full motion.
TEST(ScreenTemplates, ReducedMotionTurnsEveryMoveIntoAFadeAtTheSameMoments) {
    const lockstep::StageListData stages;
    const engine::Template screens[] = {
        lockstep::ClearCanvasTemplates::ClearCanvas(stages),
        lockstep::RetryCanvasTemplates::RetryCanvas(),
        lockstep::PopperTemplates::Popper(),
        lockstep::PauseCanvasTemplates::PauseCanvas(),
    };
    for (const engine::Template& t : screens) {
        SCOPED_TRACE(t.name());
        const Played full = Play(t, false);
        const Played still = Play(t, true);
        EXPECT_TRUE(full.moved);
        EXPECT_FALSE(still.moved);
        EXPECT_TRUE(still.faded);
        EXPECT_EQ(still.events, full.events);
        EXPECT_EQ(still.states, full.states);
    }
}
