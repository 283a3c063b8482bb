#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Assets/ClearCanvasTemplates.h"
#include "game/Assets/PopperTemplates.h"
#include "game/Assets/RetryCanvasTemplates.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace {

/// The object at a track's path below `root` ("" is root itself), or null.
engine::GameObject* Resolve(engine::GameObject& root, const std::string& path) {
    engine::GameObject* at = &root;
    std::istringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        engine::GameObject* next = nullptr;
        for (size_t i = 0; i < at->childCount() && !next; ++i) {
            if (at->GetChild(i).name() == name) next = &at->GetChild(i);
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

/// Whether the object carries what the property writes.
bool Writable(const engine::GameObject& object, engine::AnimatedProperty property) {
    using P = engine::AnimatedProperty;
    switch (property) {
        case P::AnchoredPosition:
        case P::SizeDelta:
            return object.GetComponent<engine::RectTransform>() != nullptr;
        case P::GraphicColor:
        case P::GraphicAlpha:
            return object.GetComponent<engine::Graphic>() != nullptr;
        case P::SpriteColor:
        case P::SpriteAlpha:
            return object.GetComponent<engine::SpriteRenderer>() != nullptr;
        default:
            return true;
    }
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
                const engine::GameObject* target = Resolve(root, track.path());
                ASSERT_NE(target, nullptr) << state.name << ": " << track.path();
                EXPECT_TRUE(Writable(*target, track.property()))
                    << state.name << ": " << track.path();
            }
        }
    }
}
