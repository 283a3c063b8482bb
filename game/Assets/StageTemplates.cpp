#include "game/Assets/StageTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Assets/GameSprites.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Stage/CheckPointController.h"
#include "game/Game/Stage/Floor/FloorController.h"
#include "game/Game/Stage/Goal/GoalController.h"
#include "game/Game/Stage/HoverCheckPointController.h"
#include "game/Game/Stage/StageGenerator.h"

namespace lockstep {

namespace {

// Tiles are centred FLOOR_DEPTH below the lane, so a slab twice that thick has its top face
// exactly at the lane's height, where the players stand.
constexpr float TILE_THICKNESS = 2 * StageGenerator::FLOOR_DEPTH;
// A little narrower than a step, so neighbouring tiles read as separate blocks.
constexpr float TILE_WIDTH = 0.9f;
// Marks float just above a surface so they never fight with it for the same depth.
constexpr float MARK_LIFT = 0.01f;

// The colour aid's marks, in world units: inside the check point's disc, the halo's hole and
// the goal's core.
constexpr float CHECK_POINT_AID_SIZE = 0.36f;
constexpr float HOVER_AID_SIZE = 0.4f;
constexpr float GOAL_AID_SIZE = 0.3f;

// A sprite turned to lie flat, facing up, `height` above its parent's origin. Its scale stays
// 1: the pieces animate the marks' own scale from there, and the sprite image sets its size.
engine::SpriteRenderer& AddFlatMark(engine::GameObject& parent, const char* name,
                                    const char* sprite, float height) {
    // The same quarter turn for every mark: worked out once, not per mark.
    static const glm::quat flat = engine::Transform::FromEuler({90, 0, 0});
    engine::GameObject& mark = parent.AddChild(name);
    mark.transform().SetLocalPosition({0, height, 0});
    mark.transform().SetLocalRotation(flat);
    auto& renderer = mark.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    return renderer;
}

// The colour aid's mark, `size` wide, centred on `parent` and facing as it does. Drawn after
// the sprites of order 0, so on a mark of the same plane it lies on top.
PlayerMark& AddAidMark(engine::GameObject& parent, float size, PlayerMark::Ground ground) {
    engine::GameObject& mark = parent.AddChild("AidMark");
    mark.transform().SetLocalScale(glm::vec3(size));
    mark.AddComponent<engine::SpriteRenderer>().SetSortingOrder(1);
    auto& playerMark = mark.AddComponent<PlayerMark>();
    playerMark.ground = ground;
    return playerMark;
}

}  // namespace

engine::Template StageTemplates::Floor() {
    return engine::Template("Floor", [](engine::GameObject& root) {
        root.transform().SetLocalScale({TILE_WIDTH, TILE_THICKNESS, TILE_WIDTH});
        // First, so the generator's lookup of it stops at the first component.
        auto& floor = root.AddComponent<FloorController>();
        auto& mesh = root.AddComponent<engine::MeshRenderer>();
        floor.UseParts(mesh, root.AddComponent<engine::BoxCollider>());
    });
}

engine::Template StageTemplates::CheckPoint() {
    // The piece comes to rest with its origin at the tiles' top face.
    return engine::Template("CheckPoint", [](engine::GameObject& root) {
        auto& piece = root.AddComponent<CheckPointController>();
        engine::SpriteRenderer& disc = AddFlatMark(root, "Mark", "checkPoint", MARK_LIFT);
        piece.spriteRenderer = &disc;
        piece.mark =
            &AddAidMark(disc.gameObject(), CHECK_POINT_AID_SIZE, PlayerMark::Ground::PlayerColour);
    });
}

engine::Template StageTemplates::HoverCheckPoint() {
    // The piece rests at the tiles' centre height, between two tiles, turned along the step:
    // its mark is a gate standing across the seam that the hopping cube passes through, over
    // a halo lying on the top face.
    constexpr float topFace = StageGenerator::FLOOR_DEPTH + MARK_LIFT;
    return engine::Template("HoverCheckPoint", [](engine::GameObject& root) {
        auto& piece = root.AddComponent<HoverCheckPointController>();
        engine::GameObject& gate = root.AddChild("Mark");
        gate.transform().SetLocalPosition({0, topFace + GameSprites::HOVER_GATE_HEIGHT / 2, 0});
        auto& gateSprite = gate.AddComponent<engine::SpriteRenderer>();
        gateSprite.SetSprite("hoverCheckPoint");
        piece.gate = &gateSprite;
        engine::SpriteRenderer& halo = AddFlatMark(root, "Halo", "hoverOuter", topFace);
        piece.halo = &halo;
        piece.mark = &AddAidMark(halo.gameObject(), HOVER_AID_SIZE, PlayerMark::Ground::Tile);
    });
}

engine::Template StageTemplates::Goal() {
    // Sits at the last tile's centre height; its marks lie on the tile's top face.
    constexpr float topFace = StageGenerator::FLOOR_DEPTH + MARK_LIFT;
    return engine::Template("Goal", [](engine::GameObject& root) {
        auto& goal = root.AddComponent<GoalController>();
        goal.spriteRenderers.emplace_back(&AddFlatMark(root, "Ring", "goalRing", topFace));
        engine::SpriteRenderer& core = AddFlatMark(root, "Core", "goalCore", topFace + MARK_LIFT);
        goal.spriteRenderers.emplace_back(&core);
        // On the core, so it pulses with it.
        AddAidMark(core.gameObject(), GOAL_AID_SIZE, PlayerMark::Ground::PlayerColour);
    });
}

}  // namespace lockstep
