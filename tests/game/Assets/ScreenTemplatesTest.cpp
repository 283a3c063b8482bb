#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/ClearCanvasTemplates.h"
#include "game/Assets/PopperTemplates.h"
#include "game/Assets/RetryCanvasTemplates.h"
#include "game/Game/Stage/Data/StageListData.h"
#include "tests/game/Assets/TrackTargets.h"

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
