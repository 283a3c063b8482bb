#include "game/Assets/BackgroundParticles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Assets/WhiteSprite.h"
#include "game/Common/Camera/CommonCamera.h"
#include "game/Common/UI/BackgroundParticle.h"
#include "game/Common/UI/BackgroundParticleController.h"

namespace lockstep {

namespace {

constexpr int SPRITE_SIZE = 64;
// Edges fade over this many pixels: soft, but still a shape.
constexpr float FEATHER = 2.5f;
// Behind the title's tile and cube along the rig's view, so they always pass in front.
constexpr float PLANE_DEPTH = 8.0f;
// The camera rig's view; the shapes lie flat in its image plane.
constexpr float VIEW_PITCH = 35.264f;
constexpr float VIEW_YAW = -45.0f;
// Far below everything else that blends, so marks and effects always draw over them.
constexpr int SORTING_ORDER = -100;
// The band they rise through: a little beyond the default view's 7 units above and below.
constexpr float BAND_HALF_HEIGHT = 8.5f;

enum class Shape { Disc, Ring, Square };

struct Particle {
    Shape shape;
    float x, y;    // start, in the plane (world units; the view spans about ±4 by ±7)
    float size;    // world units across
    float alpha;   // of white over the background colour
    float rise;    // units per second
    float sway;    // units either side
    float period;  // seconds per sway
    float spin;    // degrees per second
};

// Hand placed so no two start close and big and small alternate; slow enough to read as calm.
constexpr std::array<Particle, BackgroundParticles::COUNT> PARTICLES{{
    {Shape::Disc, -2.9f, -6.5f, 1.1f, 0.55f, 0.22f, 0.35f, 9.0f, 0},
    {Shape::Ring, 1.8f, -4.8f, 1.4f, 0.6f, 0.16f, 0.25f, 11.0f, 0},
    {Shape::Square, -0.6f, -2.2f, 0.7f, 0.5f, 0.28f, 0.4f, 7.5f, 14},
    {Shape::Disc, 3.1f, -0.9f, 0.6f, 0.5f, 0.3f, 0.3f, 8.0f, 0},
    {Shape::Ring, -3.4f, 0.6f, 0.9f, 0.55f, 0.2f, 0.3f, 10.0f, 0},
    {Shape::Square, 2.2f, 2.4f, 1.0f, 0.45f, 0.18f, 0.35f, 12.0f, -10},
    {Shape::Disc, -1.5f, 3.6f, 1.5f, 0.4f, 0.14f, 0.2f, 13.0f, 0},
    {Shape::Ring, 0.4f, 5.7f, 0.6f, 0.6f, 0.26f, 0.4f, 7.0f, 0},
    {Shape::Square, -2.6f, 6.9f, 0.55f, 0.5f, 0.24f, 0.3f, 9.5f, 18},
    {Shape::Disc, 1.2f, 7.8f, 0.8f, 0.5f, 0.2f, 0.3f, 8.5f, 0},
    {Shape::Square, 4.4f, -7.4f, 0.8f, 0.45f, 0.19f, 0.3f, 10.5f, -12},
    {Shape::Disc, -4.6f, -3.6f, 0.9f, 0.45f, 0.21f, 0.3f, 9.0f, 0},
    {Shape::Ring, 4.8f, 4.6f, 1.1f, 0.5f, 0.17f, 0.3f, 11.5f, 0},
    {Shape::Disc, -5.0f, 5.0f, 0.7f, 0.5f, 0.25f, 0.3f, 8.0f, 0},
}};

const char* SpriteName(Shape shape) {
    switch (shape) {
        case Shape::Disc:
            return "backgroundDisc";
        case Shape::Ring:
            return "backgroundRing";
        case Shape::Square:
            return "backgroundSquare";
    }
    return "";
}

/// Signed distance in pixels from the shape's edge (negative inside), centre at the origin.
float Distance(Shape shape, float x, float y) {
    const float half = SPRITE_SIZE / 2.0f - FEATHER;
    const float r = std::hypot(x, y);
    switch (shape) {
        case Shape::Disc:
            return r - half;
        case Shape::Ring:
            return std::abs(r - half * 0.78f) - half * 0.22f;
        case Shape::Square: {
            const float corner = half * 0.35f;
            const float qx = std::max(std::abs(x) - (half - corner), 0.0f);
            const float qy = std::max(std::abs(y) - (half - corner), 0.0f);
            return std::hypot(qx, qy) - corner;
        }
    }
    return 0;
}

std::shared_ptr<const engine::Sprite> MakeSprite(Shape shape) {
    // One world unit across; each renderer scales it to its size.
    return WhiteSprite::Draw(
        SpriteName(shape), SPRITE_SIZE, static_cast<float>(SPRITE_SIZE),
        [shape](float x, float y) { return 0.5f - Distance(shape, x, y) / FEATHER; });
}

}  // namespace

void BackgroundParticles::Build(engine::Scene& scene) {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
    for (Shape shape : {Shape::Disc, Shape::Ring, Shape::Square}) {
        if (!library.Find(SpriteName(shape))) library.Register(MakeSprite(shape));
    }

    engine::GameObject& root = scene.CreateObject(OBJECT_NAME);
    root.transform().SetEulerAngles({VIEW_PITCH, VIEW_YAW, 0});
    root.transform().SetPosition(CommonCamera::GetCameraDefaultPos() +
                                 root.transform().forward() * PLANE_DEPTH);
    for (const Particle& p : PARTICLES) {
        engine::GameObject& object = root.AddChild("Particle");
        object.SetActive(false);
        object.transform().SetLocalPosition({p.x, p.y, 0});
        object.transform().SetLocalScale(glm::vec3(p.size));
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(SpriteName(p.shape));
        sprite.SetColor({1, 1, 1, p.alpha});
        sprite.SetSortingOrder(SORTING_ORDER);
        auto& drift = object.AddComponent<BackgroundParticle>();
        drift.riseSpeed = p.rise;
        drift.swayAmplitude = p.sway;
        drift.swayPeriod = p.period;
        drift.spinSpeed = p.spin;
        drift.bandHalfHeight = BAND_HALF_HEIGHT;
    }
    // Last, so the shapes are its children when it records them.
    root.AddComponent<BackgroundParticleController>();
}

}  // namespace lockstep
