#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vector_relational.hpp>

#include "RenderTestSupport.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDraw.h"

using engine::DrawList;
using engine::GameObject;
using engine::WorldDraw;

namespace {

engine::MeshRenderer& Cube(glm::vec3 at, engine::Color color) {
    GameObject& o = GameObject::Create("Cube");
    o.transform().SetPosition(at);
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.material().SetColor(color);
    return mesh;
}

engine::SpriteRenderer& Sprite(glm::vec3 at, engine::Color color, int order) {
    GameObject& o = GameObject::Create("Sprite");
    o.transform().SetPosition(at);
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.SetColor(color);
    sprite.SetSortingOrder(order);
    return sprite;
}

DrawList Build() {
    DrawList list;
    WorldDraw::Build(list, 540.0f / 960.0f);
    return list;
}

// The material colours of the drawn items in drawing order: shading scales a face's colour, so
// each vertex colour is divided by its largest channel, and repeats are merged.
std::vector<engine::Color> ItemColours(const DrawList& list) {
    std::vector<engine::Color> out;
    for (const engine::DrawVertex& v : list.vertices()) {
        const float top = std::max({v.color.r, v.color.g, v.color.b});
        const engine::Color c(glm::vec3(v.color) / top, v.color.a);
        if (out.empty() || glm::any(glm::greaterThan(glm::abs(out.back() - c), glm::vec4(1e-4f)))) {
            out.push_back(c);
        }
    }
    return out;
}

// The faces a list holds, six vertices each: each one's outward normal (from its corners and
// the cube's centre) and its colour.
struct DrawnFace {
    glm::vec3 outward;
    engine::Color color;
};
std::vector<DrawnFace> Faces(const DrawList& list, size_t first, size_t count, glm::vec3 centre) {
    std::vector<DrawnFace> out;
    const auto& v = list.vertices();
    for (size_t f = first; f < first + count; f += 6) {
        const glm::vec3 normal = glm::normalize(
            glm::cross(v[f + 1].position - v[f].position, v[f + 2].position - v[f].position));
        const glm::vec3 middle = (v[f].position + v[f + 2].position) / 2.0f;
        out.push_back({glm::dot(normal, middle - centre) > 0 ? normal : -normal, v[f].color});
    }
    return out;
}

}  // namespace

TEST(WorldDraw, TheThreeFacesAnIsometricCameraSeesHaveClearlyDifferentShades) {
    engine::HeadlessApp app;
    engine::Camera& camera = render_test::IsometricRig();
    Cube({0, 0, 0}, {1, 1, 1, 1});
    const DrawList list = Build();
    // An opaque cube keeps only the faces turned towards the camera.
    const std::vector<DrawnFace> faces = Faces(list, 0, list.vertices().size(), {0, 0, 0});
    ASSERT_EQ(faces.size(), 3u);
    std::vector<float> seen;
    for (const DrawnFace& face : faces) {
        EXPECT_LT(glm::dot(face.outward, camera.transform().forward()), 0);
        seen.push_back(face.color.r);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(seen[1] - seen[0], 0.1f);
    EXPECT_GT(seen[2] - seen[1], 0.1f);
    EXPECT_FLOAT_EQ(seen[2], WorldDraw::Shade({0, 1, 0})) << "the top is the brightest";
}

// Which faces of a cube are drawn, for cameras and cubes turned, mirrored and flattened: an
// opaque cube exactly those whose outward normal points back along the view (a face seen
// edge-on covers nothing), a see-through one all six, far faces showing through near ones.
TEST(WorldDraw, AnOpaqueCubeDrawsTheFacesTurnedTowardsTheCameraASeeThroughOneAllSix) {
    struct Case {
        const char* what;
        glm::vec3 cameraAngles;
        glm::vec3 cubeAngles;
        glm::vec3 cubeScale;
        float alpha;
        size_t faces;
    };
    const Case cases[] = {
        {"the game's view", {35.264f, -45, 0}, {0, 0, 0}, {1, 1, 1}, 1, 3},
        {"head on", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1, 1},
        {"head on, turned about y", {0, 0, 0}, {0, 30, 0}, {1, 1, 1}, 1, 2},
        {"from below", {-60, 20, 0}, {0, 0, 0}, {1, 1, 1}, 1, 3},
        {"mirrored in x", {35.264f, -45, 0}, {0, 0, 0}, {-1, 1, 1}, 1, 3},
        {"mirrored, turned", {35.264f, -45, 0}, {10, 70, 0}, {-1, 2, 0.5f}, 1, 3},
        {"flattened to a square", {35.264f, -45, 0}, {0, 0, 0}, {1, 0, 1}, 1, 1},
        {"see-through", {35.264f, -45, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f, 6},
        {"see-through, head on", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.5f, 6},
    };
    for (const Case& c : cases) {
        engine::HeadlessApp app;
        GameObject& eye = GameObject::Create("Camera");
        render_test::Aim(eye.transform(), c.cameraAngles);
        eye.AddComponent<engine::Camera>();
        engine::MeshRenderer& cube = Cube({0, 0, 0}, {1, 1, 1, c.alpha});
        cube.transform().SetLocalEulerAngles(c.cubeAngles);
        cube.transform().SetLocalScale(c.cubeScale);
        const DrawList list = Build();
        const std::vector<DrawnFace> faces = Faces(list, 0, list.vertices().size(), {0, 0, 0});
        EXPECT_EQ(faces.size(), c.faces) << c.what;
        if (c.alpha < 1) continue;
        for (const DrawnFace& face : faces) {
            EXPECT_LT(glm::dot(face.outward, eye.transform().forward()), -1e-3f) << c.what;
        }
    }
}

TEST(WorldDraw, EachRendererDrawsItsOwnMaterialColourAndAlpha) {
    engine::HeadlessApp app;
    render_test::IsometricRig().SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    Cube({0, 0, 0}, {1, 0, 0, 1});
    Cube({2, 0, 0}, {0, 1, 0, 0.5f});
    const DrawList list = Build();
    EXPECT_EQ(list.clearColor, engine::Color(0.1f, 0.2f, 0.3f, 1));
    const auto& batches = list.passes().at(0).batches;
    ASSERT_EQ(batches.size(), 2u);
    // Opaque first, written to depth; see-through after, blended, depth tested only.
    EXPECT_FALSE(batches[0].blend);
    EXPECT_TRUE(batches[0].depthWrite);
    EXPECT_TRUE(batches[1].blend);
    EXPECT_TRUE(batches[1].depthTest);
    EXPECT_FALSE(batches[1].depthWrite);
    for (uint32_t v = batches[1].first; v < batches[1].first + batches[1].count; ++v) {
        const engine::Color c = list.vertices()[v].color;
        EXPECT_EQ(c.r, 0);
        EXPECT_GT(c.g, 0);
        EXPECT_EQ(c.a, 0.5f);
    }
}

TEST(WorldDraw, BlendedThingsGoBySortingOrderThenFarToNear) {
    engine::HeadlessApp app;
    render_test::IsometricRig();
    // The camera looks along (-1, -1, 1): larger x and y, smaller z is nearer.
    const engine::Color far{1, 0, 0, 1}, near{0, 1, 0, 1}, top{0, 0, 1, 1}, glass{1, 1, 0, 0.5f};
    Sprite({2, 2, -2}, near, 0);
    Sprite({-2, -2, 2}, far, 0);
    Sprite({5, 5, -5}, top, 1);  // nearest of all, but drawn last only for its order
    Cube({0, 0, 0}, glass);      // see-through meshes sort with the sprites at order 0
    const DrawList list = Build();
    EXPECT_EQ(ItemColours(list), (std::vector<engine::Color>{far, glass, near, top}));
}

TEST(WorldDraw, InactiveObjectsAndDisabledRenderersDrawNothing) {
    engine::HeadlessApp app;
    render_test::IsometricRig();
    Cube({0, 0, 0}, {1, 1, 1, 1}).SetEnabled(false);
    Cube({1, 0, 0}, {1, 1, 1, 1}).gameObject().SetActive(false);
    Sprite({0, 0, 0}, {1, 1, 1, 1}, 0).SetEnabled(false);
    GameObject& parent = GameObject::Create("Parent");
    Sprite({0, 0, 0}, {1, 1, 1, 1}, 0).gameObject().SetParent(&parent);
    parent.SetActive(false);
    EXPECT_TRUE(Build().vertices().empty());
}

TEST(WorldDraw, WithoutACameraNothingIsDrawnAndTheBackgroundIsBlack) {
    engine::HeadlessApp app;
    Cube({0, 0, 0}, {1, 1, 1, 1});
    const DrawList list = Build();
    EXPECT_TRUE(list.passes().empty());
    EXPECT_EQ(list.clearColor, engine::Color(0, 0, 0, 1));
}

TEST(WorldDraw, OpaqueCubesShareOneDrawCallAndSpritesBatchByTexture) {
    engine::HeadlessApp app;
    render_test::IsometricRig({4.5f, 0.64f, 4.5f}, 14);  // the whole grid in view
    for (int i = 0; i < 100; ++i) Cube({i % 10, 0, i / 10}, {1, 1, 1, 1});
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    engine::SpriteLibrary::Current().Register(
        std::make_shared<engine::Sprite>("Dot", 4, 4, pixels, 4.0f));
    for (int i = 0; i < 10; ++i) Sprite({i, 0, 0}, {1, 1, 1, 1}, 0).SetSprite(i < 5 ? "Dot" : "");
    const DrawList list = Build();
    // Far to near along x puts the five textured sprites together and the plain ones together.
    EXPECT_EQ(list.batchCount(), 3u);
    const auto& batches = list.passes().at(0).batches;
    EXPECT_EQ(batches[0].count, 100u * 3 * 6);  // three faces of each
    const std::set<engine::TextureRef::Kind> kinds{batches[1].texture.kind,
                                                   batches[2].texture.kind};
    EXPECT_EQ(kinds.size(), 2u);
}

TEST(WorldDraw, OnlyWhatReachesIntoTheViewIsDrawn) {
    engine::HeadlessApp app;
    // Half the view is 2 units high and 2 × 540 / 960 across; the camera looks along +z.
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>().SetOrthographicSize(2);
    const float halfWidth = 2 * 540.0f / 960.0f;
    struct Case {
        glm::vec3 at;
        bool drawn;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{halfWidth + 0.4f, 0, 0}, true},   // its left half reaches in
        {{halfWidth + 0.6f, 0, 0}, false},  // wholly to the right
        {{-halfWidth - 0.6f, 0, 0}, false},
        {{0, 2.4f, 0}, true},
        {{0, -2.6f, 0}, false},
        {{0, 0, 500}, true},  // depth is the GPU's to clip
    };
    for (const Case& c : cases) Cube(c.at, {1, 1, 1, 1});
    // A cube turned 45 degrees reaches further: its corner comes into view.
    Cube({halfWidth + 0.6f, 0, 0}, {1, 1, 1, 1})
        .transform()
        .SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    // Looking straight along +z, each cube (the one turned about the view too) shows one face.
    size_t expected = 6;
    for (const Case& c : cases) expected += c.drawn ? 6 : 0;
    const DrawList list = Build();
    EXPECT_EQ(list.vertices().size(), expected);
    // A sprite (a unit quad without an image) is culled the same way.
    Sprite({0, 2.6f, 0}, {1, 1, 1, 1}, 0);
    Sprite({0, 2.4f, 0}, {1, 1, 1, 1}, 0);
    EXPECT_EQ(Build().vertices().size(), expected + 6);
}

// A cube's vertices and whether it is in view are kept from frame to frame. After each change the
// second build must equal a first build of the changed scene made in a fresh runtime, also
// when both builds go into one list.
TEST(WorldDraw, AKeptCubeIsDrawnAnewAfterItMovesIsRecolouredOrGoes) {
    struct Scene {
        engine::MeshRenderer* mesh;
        GameObject* parent;
        engine::Camera* camera;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"moved",
         [](Scene& s) {
             s.mesh->transform().SetPosition({1, 0, 2});
         }},
        {"turned",
         [](Scene& s) {
             s.mesh->transform().SetLocalEulerAngles({0, 30, 0});
         }},
        {"scaled",
         [](Scene& s) {
             s.mesh->transform().SetLocalScale({1, 2, 1});
         }},
        {"parent moved",
         [](Scene& s) {
             s.parent->transform().SetPosition({0, 1, 0});
         }},
        {"reparented", [](Scene& s) { s.mesh->gameObject().SetParent(nullptr, false); }},
        {"recoloured",
         [](Scene& s) {
             s.mesh->material().SetColor({0, 0, 1, 1});
         }},
        {"made see-through",
         [](Scene& s) {
             s.mesh->material().SetColor({1, 0, 0, 0.5f});
         }},
        {"moved out of view",
         [](Scene& s) {
             s.mesh->transform().SetPosition({40, 0, 40});
         }},
        {"the view moved off it",
         [](Scene& s) {
             s.camera->transform().parent()->SetPosition({40, 0.64f, 40});
         }},
        {"seen from another side",
         [](Scene& s) {
             render_test::Aim(s.camera->transform(), {35.264f, 45, 0});
         }},
        {"deactivated", [](Scene& s) { s.mesh->gameObject().SetActive(false); }},
        {"destroyed", [](Scene& s) { GameObject::Destroy(s.mesh->gameObject()); }},
    };
    auto setUp = [] {
        engine::Camera& camera = render_test::IsometricRig();
        GameObject& parent = GameObject::Create("Parent");
        parent.transform().SetPosition({-1, 0, 0});
        engine::MeshRenderer& mesh = Cube({0, 0, 0}, {1, 0, 0, 1});
        mesh.gameObject().SetParent(&parent);
        Cube({0, 0, 3}, {0, 1, 0, 1});  // a bystander, drawn after it
        return Scene{&mesh, &parent, &camera};
    };
    auto sameVertices = [](const DrawList& a, const DrawList& b) {
        return a.vertices().size() == b.vertices().size() &&
               std::equal(a.vertices().begin(), a.vertices().end(), b.vertices().begin(),
                          [](const engine::DrawVertex& x, const engine::DrawVertex& y) {
                              return x.position == y.position && x.color == y.color;
                          });
    };
    for (const Case& c : cases) {
        DrawList fresh;
        {
            engine::HeadlessApp app;
            Scene scene = setUp();
            c.change(scene);
            app.Step();  // a destruction lands at the end of a frame
            WorldDraw::Build(fresh, 540.0f / 960.0f);
        }
        engine::HeadlessApp app;
        Scene scene = setUp();
        // Also into one list kept across the frames, as the desktop does.
        DrawList kept;
        WorldDraw::Build(kept, 540.0f / 960.0f);
        const DrawList before = kept;
        c.change(scene);
        app.Step();
        const DrawList after = Build();
        kept.Clear();
        WorldDraw::Build(kept, 540.0f / 960.0f);
        EXPECT_FALSE(sameVertices(before, after)) << c.what << " changed nothing drawn";
        EXPECT_TRUE(sameVertices(after, fresh)) << c.what;
        EXPECT_TRUE(sameVertices(kept, fresh)) << c.what << ", into a kept list";
    }
}

// A sprite's image, quad, depth and culling answer are kept from frame to frame. After each
// change, a build into the list that drew the frame before must equal a first build of the
// changed scene made in a fresh runtime: the same vertices and the same textures in order.
TEST(WorldDraw, AKeptSpriteIsDrawnAnewAfterItsImagePlaceColourOrViewChanges) {
    struct Scene {
        engine::SpriteRenderer* sprite;
        engine::SpriteRenderer* other;
        engine::Camera* camera;
    };
    auto dot = [](const char* name, int size) {
        const std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4), 255);
        engine::SpriteLibrary::Current().Register(
            std::make_shared<engine::Sprite>(name, size, size, pixels, 4.0f));
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"moved",
         [](Scene& s) {
             s.sprite->transform().SetPosition({0, 0, 3});
         }},
        {"recoloured",
         [](Scene& s) {
             s.sprite->SetColor({0, 0, 1, 1});
         }},
        {"given another image", [](Scene& s) { s.sprite->SetSprite("Big"); }},
        {"its image replaced", [&](Scene&) { dot("Dot", 12); }},
        {"its image registered late", [&](Scene&) { dot("Late", 8); }},
        {"moved out of view",
         [](Scene& s) {
             s.sprite->transform().SetPosition({40, 0, 40});
         }},
        {"seen from the other side, so the far one is near",
         [](Scene& s) {
             render_test::Aim(s.camera->transform(), {35.264f, 135, 0});
         }},
        {"put on top", [](Scene& s) { s.other->SetSortingOrder(1); }},
    };
    auto setUp = [&] {
        engine::Camera& camera = render_test::IsometricRig();
        dot("Dot", 4);
        dot("Big", 16);
        engine::SpriteRenderer& sprite = Sprite({0, 0, 0}, {1, 0, 0, 0.5f}, 0);
        sprite.SetSprite("Dot");
        engine::SpriteRenderer& other = Sprite({-1, 0, 1}, {0, 1, 0, 0.5f}, 0);
        other.SetSprite("Late");
        return Scene{&sprite, &other, &camera};
    };
    auto drawn = [](const DrawList& list) {
        std::vector<std::string> out;
        for (const engine::DrawVertex& v : list.vertices()) {
            out.push_back(std::to_string(v.position.x) + "," + std::to_string(v.position.y) + "," +
                          std::to_string(v.position.z) + " " + std::to_string(v.color.b));
        }
        for (const engine::DrawBatch& batch : list.passes().at(0).batches) {
            out.push_back(batch.texture.sprite ? batch.texture.sprite->name() +
                                                     std::to_string(batch.texture.sprite->width())
                                               : "white");
        }
        return out;
    };
    for (const Case& c : cases) {
        std::vector<std::string> fresh;  // read while its runtime still holds the sprites
        {
            engine::HeadlessApp app;
            Scene scene = setUp();
            c.change(scene);
            app.Step();
            fresh = drawn(Build());
        }
        engine::HeadlessApp app;
        Scene scene = setUp();
        DrawList kept;
        WorldDraw::Build(kept, 540.0f / 960.0f);
        const std::vector<std::string> before = drawn(kept);
        c.change(scene);
        app.Step();
        kept.Clear();
        WorldDraw::Build(kept, 540.0f / 960.0f);
        EXPECT_NE(drawn(kept), before) << c.what << " changed nothing drawn";
        EXPECT_EQ(drawn(kept), fresh) << c.what;
    }
}
