/*
 * Checks the drifting background shapes at two levels: the controller that keeps one set alive
 * across scene loads and switches it on and off, and the position formula of a single particle.
 * The scene-based tests load the background through the scene manager and read the controller's
 * static instance and children, which later loads of the same scene must leave pointing at the
 * first set. The formula test asks PositionAt for places directly, so it can jump to an age
 * without stepping frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Assets/BackgroundParticles.h"
#include "game/Common/UI/BackgroundParticle.h"
#include "game/Common/UI/BackgroundParticleController.h"
#include "tests/game/Common/Settings/ReducedMotionSupport.h"

using lockstep::BackgroundParticleController;
using lockstep::BackgroundParticles;

namespace {

/// A scene holding nothing but the background, loaded again at will.
struct BackgroundScene {
    static constexpr const char* SCENE = "Background";

    // The builder has to be registered under the name before that name can be loaded, and the
    // frame afterwards lets the new objects run before a test looks at them.
    BackgroundScene() {
        app.runtime().scenes().Register(SCENE, BackgroundParticles::Build);
        app.runtime().scenes().LoadScene(SCENE);
        app.Step();
    }
    int ActiveParticles() const {
        int active = 0;
        // An empty handle is skipped rather than dereferenced, and activeInHierarchy also counts a
        // particle as hidden when a parent is switched off.
        for (const auto& child : BackgroundParticleController::children) {
            if (child && child->activeInHierarchy()) ++active;
        }
        return active;
    }

    engine::HeadlessApp app;
};

}  // namespace

TEST(BackgroundParticleController, TheFirstSetOutlivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    BackgroundScene run;
    BackgroundParticleController* first = BackgroundParticleController::instance.Get();
    ASSERT_NE(first, nullptr);
    engine::GameObject& kept = first->gameObject();
    EXPECT_EQ(&kept.scene(), &run.app.runtime().scenes().persistentScene());
    // Fatal on a mismatch, because the loop below indexes the list by the child count.
    ASSERT_EQ(BackgroundParticleController::children.size(), kept.childCount());
    for (size_t i = 0; i < kept.childCount(); ++i) {
        EXPECT_EQ(BackgroundParticleController::children[i].Get(), &kept.GetChild(i)) << i;
    }

    BackgroundParticleController::ShowBackground();
    // ShowBackground runs once, ahead of the loop, so the count at the end of each round tells
    // whether the shown state survived the load.
    for (int load = 0; load < 2; ++load) {
        run.app.runtime().scenes().LoadScene(BackgroundScene::SCENE);
        run.app.Step();
        run.app.Step();
        EXPECT_EQ(BackgroundParticleController::instance.Get(), first) << "load " << load;
        int sets = 0;
        // A copy that stayed in the loaded scene would be a second root of the same name and raise
        // the count to 2.
        for (engine::Scene* scene : run.app.runtime().scenes().searchOrder()) {
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                if (root->name() == BackgroundParticles::OBJECT_NAME) ++sets;
            }
        }
        EXPECT_EQ(sets, 1) << "load " << load;
        EXPECT_EQ(run.ActiveParticles(), BackgroundParticles::COUNT) << "still shown";
    }
}

TEST(BackgroundParticleController, ShowAndHideSwitchEveryParticle) {
    BackgroundScene run;
    EXPECT_EQ(run.ActiveParticles(), 0) << "hidden until a scene shows them";
    BackgroundParticleController::ShowBackground();
    EXPECT_EQ(run.ActiveParticles(), BackgroundParticles::COUNT);
    BackgroundParticleController::HideBackground();
    EXPECT_EQ(run.ActiveParticles(), 0);
}

TEST(BackgroundParticle, DriftsUpThroughItsBandAndComesBackInAtTheBottom) {
    engine::HeadlessApp app;
    engine::GameObject& object = engine::GameObject::Create("Particle");
    auto& p = object.AddComponent<lockstep::BackgroundParticle>();
    // A quarter of the sway period is 1 s, so x is off by +0.25 at age 1, back at 2, off by -0.25
    // at 3 and back at 8. The band runs from -2 to 2; at age 1, y reaches 1.5 + 0.5 = 2.0, which
    // already counts as the bottom, -2.0.
    p.riseSpeed = 0.5f;
    p.swayAmplitude = 0.25f;
    p.swayPeriod = 4.0f;
    p.bandHalfHeight = 2.0f;
    const glm::vec3 start{1.0f, 1.5f, -3.0f};
    struct Case {
        double age;
        glm::vec3 at;
    };
    // Half a unit from the top edge: it leaves after 1 s and enters at the bottom; a whole
    // band (4 units) later it is back where it began, the sway a full period on.
    const Case cases[] = {
        {0.0, {1.0f, 1.5f, -3.0f}},   {1.0, {1.25f, -2.0f, -3.0f}}, {2.0, {1.0f, -1.5f, -3.0f}},
        {3.0, {0.75f, -1.0f, -3.0f}}, {8.0, {1.0f, 1.5f, -3.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec3 at = p.PositionAt(start, c.age);
        EXPECT_NEAR(at.x, c.at.x, 1e-4) << c.age;
        EXPECT_NEAR(at.y, c.at.y, 1e-4) << c.age;
        EXPECT_EQ(at.z, c.at.z) << c.age;
    }
    // Twenty seconds of rise cover 10 units, two and a half bands, so the wrap is passed at ages
    // 1, 9 and 17. The bottom edge belongs to the band and the top edge does not.
    for (double age = 0; age < 20; age += 0.37) {
        const float y = p.PositionAt(start, age).y;
        EXPECT_GE(y, -2.0f) << age;
        EXPECT_LT(y, 2.0f) << age;
    }
}

// With reduced motion the shapes stand where they are; when it goes off they drift on from
// there rather than jumping to where their age would have taken them.
TEST(BackgroundParticle, StandsStillWithReducedMotionAndDriftsOnFromThereAfter) {
    BackgroundScene scene;
    motiontest::UsePlayerSettings(scene.app.runtime(), true);
    BackgroundParticleController::ShowBackground();
    scene.app.Step();
    std::vector<glm::vec3> places;
    std::vector<glm::vec3> turns;
    for (const auto& child : BackgroundParticleController::children) {
        places.push_back(child->transform().localPosition());
        turns.push_back(child->transform().localEulerAngles());
    }
    // Two seconds at 60 frames a second; the comparison below is exact, so even a tiny drift per
    // frame would fail it.
    for (int i = 0; i < 120; ++i) scene.app.Step();
    for (size_t i = 0; i < places.size(); ++i) {
        const engine::Transform& t = BackgroundParticleController::children[i]->transform();
        EXPECT_EQ(t.localPosition(), places[i]) << i;
        EXPECT_EQ(t.localEulerAngles(), turns[i]) << i;
    }
    lockstep::PlayerSettings::I()->SetReducedMotion(false);
    scene.app.Step();
    // The two checks bracket the first moving frame: a changed place shows that the drift has
    // resumed, and the small bound catches the two still seconds being made up at once.
    for (size_t i = 0; i < places.size(); ++i) {
        const glm::vec3 now =
            BackgroundParticleController::children[i]->transform().localPosition();
        EXPECT_NE(now, places[i]) << i;
        EXPECT_LT(glm::length(now - places[i]), 0.05f) << i << ": one frame's drift, no jump";
    }
}
