#include "engine/render/WorldDraw.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/SceneQuery.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr size_t CUBE_VERTICES = 36;
constexpr size_t QUAD_VERTICES = 6;

// Each face: its normal and two axes spanning it.
struct Face {
    glm::vec3 normal, u, v;
};
constexpr std::array<Face, 6> CUBE_FACES{{
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
}};

DrawVertex Vertex(glm::vec3 position, glm::vec2 uv, glm::vec4 color) {
    return {position, uv, color, {0, 0}, {0, 0, 0, 0}, static_cast<float>(DrawMode::Textured)};
}

// Quad corners a, b, c, d (counter-clockwise) as two triangles.
void AddQuad(DrawVertex* out, const std::array<DrawVertex, 4>& q) {
    out[0] = q[0];
    out[1] = q[1];
    out[2] = q[2];
    out[3] = q[0];
    out[4] = q[2];
    out[5] = q[3];
}

void CubeVertices(const MeshRenderer& mesh, DrawVertex* out) {
    const glm::mat4 m = mesh.transform().localToWorldMatrix();
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    const glm::vec4 color = mesh.material().color();
    auto world = [&](glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); };
    for (size_t f = 0; f < CUBE_FACES.size(); ++f) {
        const Face& face = CUBE_FACES[f];
        const float shade = WorldDraw::Shade(normals * face.normal);
        const glm::vec4 c(glm::vec3(color) * shade, color.a);
        const glm::vec3 centre = face.normal * 0.5f;
        const glm::vec3 u = face.u * 0.5f, v = face.v * 0.5f;
        AddQuad(
            out + f * QUAD_VERTICES,
            {Vertex(world(centre - u - v), {0, 1}, c), Vertex(world(centre + u - v), {1, 1}, c),
             Vertex(world(centre + u + v), {1, 0}, c), Vertex(world(centre - u + v), {0, 0}, c)});
    }
}

void SpriteVertices(const SpriteRenderer& sprite, const Sprite* image, DrawVertex* out) {
    const glm::mat4 m = sprite.transform().localToWorldMatrix();
    const float w = image ? image->width() / image->pixelsPerUnit() : 1.0f;
    const float h = image ? image->height() / image->pixelsPerUnit() : 1.0f;
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    const glm::vec4 c = sprite.color();
    AddQuad(out, {Vertex(world(-w / 2, -h / 2), {0, 1}, c), Vertex(world(w / 2, -h / 2), {1, 1}, c),
                  Vertex(world(w / 2, h / 2), {1, 0}, c), Vertex(world(-w / 2, h / 2), {0, 0}, c)});
}

// A see-through item waiting for its place in the order.
struct Blended {
    int sortingOrder;
    float depth;
    uint64_t creation;
    TextureRef texture;
    size_t first;  // into the scratch vertices
    size_t count;
};

}  // namespace

float WorldDraw::Shade(glm::vec3 normal) {
    const float len = glm::length(normal);
    if (len <= 0) return AMBIENT;
    const float lambert = glm::dot(normal / len, glm::normalize(LIGHT_DIRECTION));
    return AMBIENT + DIFFUSE * std::max(0.0f, lambert);
}

void WorldDraw::Build(DrawList& list, float aspect) {
    Camera* camera = Camera::main();
    if (!camera) return;
    list.clearColor = camera->backgroundColor();
    const glm::mat4 view = camera->ViewMatrix();
    list.BeginPass(camera->ProjectionMatrix(aspect) * view);
    auto depthOf = [&](const Component& c) {
        return (view * glm::vec4(c.transform().position(), 1)).z;
    };

    std::vector<DrawVertex> scratch;
    std::vector<Blended> blended;
    DrawVertex cube[CUBE_VERTICES];
    for (MeshRenderer* mesh : SceneQuery::All<MeshRenderer>()) {
        if (!mesh->enabled()) continue;
        CubeVertices(*mesh, cube);
        if (mesh->material().color().a >= 1.0f) {
            list.AddTriangles(cube, CUBE_VERTICES, {}, false, true, true);
        } else {
            blended.push_back(
                {0, depthOf(*mesh), mesh->creationOrder(), {}, scratch.size(), CUBE_VERTICES});
            scratch.insert(scratch.end(), cube, cube + CUBE_VERTICES);
        }
    }
    DrawVertex quad[QUAD_VERTICES];
    for (SpriteRenderer* sprite : SceneQuery::All<SpriteRenderer>()) {
        if (!sprite->enabled()) continue;
        const Sprite* image = SpriteLibrary::Current().Find(sprite->sprite());
        SpriteVertices(*sprite, image, quad);
        const TextureRef texture =
            image ? TextureRef{TextureRef::Kind::Sprite, image} : TextureRef{};
        blended.push_back({sprite->sortingOrder(), depthOf(*sprite), sprite->creationOrder(),
                           texture, scratch.size(), QUAD_VERTICES});
        scratch.insert(scratch.end(), quad, quad + QUAD_VERTICES);
    }
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.creation < b.creation;
    });
    for (const Blended& item : blended) {
        list.AddTriangles(scratch.data() + item.first, item.count, item.texture, true, true, false);
    }
}

}  // namespace engine
