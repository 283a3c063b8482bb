#include "engine/render/WorldDraw.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/RuntimeService.h"
#include "engine/core/SceneQuery.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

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

// Writes the cube's faces and returns how many vertices that took. An opaque cube keeps only
// the faces turned towards the camera (at most three): the depth test hides the others anyway.
// A see-through cube keeps all six, since its far faces show through its near ones.
size_t CubeVertices(glm::vec4 color, const glm::mat4& m, glm::vec3 towardCamera, DrawVertex* out) {
    const glm::mat3 linear(m);
    const glm::mat3 normals = glm::transpose(glm::inverse(linear));
    // Face directions from the cofactors: unlike the inverse they stay defined for a cube
    // flattened to a square, whose two large faces still face opposite ways.
    const glm::mat3 cofactors(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                              glm::cross(linear[0], linear[1]));
    const float outward = glm::dot(linear[0], cofactors[0]) < 0 ? -1.0f : 1.0f;  // mirrored
    const bool allFaces = color.a < 1.0f;
    auto world = [&](glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); };
    size_t count = 0;
    for (const Face& face : CUBE_FACES) {
        if (!allFaces && outward * glm::dot(cofactors * face.normal, towardCamera) <= 0) continue;
        const float shade = WorldDraw::Shade(normals * face.normal);
        const glm::vec4 c(glm::vec3(color) * shade, color.a);
        const glm::vec3 centre = face.normal * 0.5f;
        const glm::vec3 u = face.u * 0.5f, v = face.v * 0.5f;
        AddQuad(
            out + count,
            {Vertex(world(centre - u - v), {0, 1}, c), Vertex(world(centre + u - v), {1, 1}, c),
             Vertex(world(centre + u + v), {1, 0}, c), Vertex(world(centre - u + v), {0, 0}, c)});
        count += QUAD_VERTICES;
    }
    return count;
}

void SpriteVertices(const SpriteRenderer& sprite, const glm::mat4& m, glm::vec2 size,
                    DrawVertex* out) {
    const float w = size.x, h = size.y;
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
    const DrawVertex* vertices;  // kept by its renderer
    size_t count;
    uint64_t stamp;
};

// A name for a new set of kept vertices, unique across every runtime and draw list.
uint64_t NewStamp() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// The frame's see-through items and their drawing order, kept from frame to frame so drawing
// allocates nothing (and the order is only checked while it holds), and the view of the last
// build: a renderer's culling answer holds while neither it nor the view moved.
struct WorldDrawScratch : RuntimeService {
    std::vector<Blended> blended;
    std::vector<uint32_t> order;
    glm::mat4 toClip{0.0f};
    uint64_t viewVersion = 0;
};

// The view-space z of the model's origin (the object's position): the farther, the lower.
float DepthOf(const glm::mat4& view, const glm::mat4& model) {
    return (view * model[3]).z;
}

// Whether a box of these local half sizes around the model's origin lies wholly beside or
// above or below the view (depth is left to the GPU's clipping).
bool OutsideView(const glm::mat4& toClip, const glm::mat4& model, glm::vec3 half) {
    const glm::mat4 m = toClip * model;
    for (int axis = 0; axis < 2; ++axis) {
        const float extent = std::abs(m[0][axis]) * half.x + std::abs(m[1][axis]) * half.y +
                             std::abs(m[2][axis]) * half.z;
        if (std::abs(m[3][axis]) - extent > 1.0f) return true;
    }
    return false;
}

}  // namespace

bool WorldDraw::InView(KeptDraw& kept, const Transform& transform, glm::vec3 half,
                       const glm::mat4& toClip, uint64_t viewVersion) {
    const uint64_t version = transform.worldVersion();
    if (kept.seenViewVersion != viewVersion || kept.seenWorldVersion != version) {
        kept.seenInView = !OutsideView(toClip, transform.localToWorldMatrix(), half);
        kept.seenViewVersion = viewVersion;
        kept.seenWorldVersion = version;
    }
    return kept.seenInView;
}

size_t WorldDraw::CubeOf(MeshRenderer& mesh, glm::vec3 towardCamera, const DrawVertex*& vertices) {
    KeptDraw& kept = mesh.kept;
    const Color color = mesh.material().color();
    const uint64_t version = mesh.transform().worldVersion();
    if (!kept.built || kept.builtWorldVersion != version || kept.builtColor != color ||
        kept.builtTowardCamera != towardCamera) {
        if (!mesh.builtCube) mesh.builtCube.reset(new MeshRenderer::BuiltCube);
        kept.builtCount = CubeVertices(color, mesh.transform().localToWorldMatrix(), towardCamera,
                                       mesh.builtCube->vertices.data());
        kept.builtWorldVersion = version;
        kept.builtColor = color;
        kept.builtTowardCamera = towardCamera;
        kept.built = true;
        kept.builtStamp = NewStamp();
    }
    vertices = mesh.builtCube->vertices.data();
    return kept.builtCount;
}

bool WorldDraw::SpriteOf(SpriteRenderer& sprite, const glm::mat4& toClip, const glm::mat4& view,
                         uint64_t viewVersion) {
    const SpriteLibrary& library = SpriteLibrary::Current();
    if (sprite.foundVersion != library.version()) {
        sprite.foundImage = library.Find(sprite.sprite());
        sprite.foundVersion = library.version();
    }
    const Sprite* image = sprite.foundImage;
    const glm::vec2 size = image ? glm::vec2(image->width(), image->height()) /
                                       static_cast<float>(image->pixelsPerUnit())
                                 : glm::vec2(1.0f);
    KeptDraw& kept = sprite.kept;
    const Transform& transform = sprite.transform();
    const uint64_t version = transform.worldVersion();
    const Color color = sprite.color();
    const bool rebuild = !kept.built || kept.builtWorldVersion != version ||
                         kept.builtColor != color || kept.builtImage != image;
    if (rebuild || kept.seenViewVersion != viewVersion) {
        sprite.builtDepth = DepthOf(view, transform.localToWorldMatrix());
    }
    if (rebuild) {
        SpriteVertices(sprite, transform.localToWorldMatrix(), size, sprite.builtVertices.data());
        kept.builtWorldVersion = version;
        kept.builtColor = color;
        kept.builtImage = image;
        kept.built = true;
        kept.builtStamp = NewStamp();
        kept.seenViewVersion = 0;  // culled again: its size may have changed with the image
    }
    return InView(kept, transform, glm::vec3(size / 2.0f, 0.0f), toClip, viewVersion);
}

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
    const glm::mat4 toClip = camera->ProjectionMatrix(aspect) * view;
    list.BeginPass(toClip);
    const glm::vec3 towardCamera = -camera->transform().forward();
    WorldDrawScratch& kept = Runtime::Current().Service<WorldDrawScratch>();
    std::vector<Blended>& blended = kept.blended;
    blended.clear();
    if (kept.toClip != toClip) {
        kept.toClip = toClip;
        ++kept.viewVersion;
    }
    SceneQuery::ForEach<MeshRenderer>([&](MeshRenderer& mesh) {
        if (!mesh.enabled() ||
            !InView(mesh.kept, mesh.transform(), glm::vec3(0.5f), toClip, kept.viewVersion)) {
            return;
        }
        const DrawVertex* cube = nullptr;
        const size_t count = CubeOf(mesh, towardCamera, cube);
        if (mesh.material().color().a >= 1.0f) {
            list.AddTriangles(cube, count, {}, false, true, true, mesh.kept.builtStamp);
        } else {
            const float depth = DepthOf(view, mesh.transform().localToWorldMatrix());
            blended.push_back(
                {0, depth, mesh.creationOrder(), {}, cube, count, mesh.kept.builtStamp});
        }
    });
    SceneQuery::ForEach<SpriteRenderer>([&](SpriteRenderer& sprite) {
        if (!sprite.enabled() || !SpriteOf(sprite, toClip, view, kept.viewVersion)) return;
        const TextureRef texture = sprite.foundImage
                                       ? TextureRef{TextureRef::Kind::Sprite, sprite.foundImage}
                                       : TextureRef{};
        blended.push_back({sprite.sortingOrder(), sprite.builtDepth, sprite.creationOrder(),
                           texture, sprite.builtVertices.data(), QUAD_VERTICES,
                           sprite.kept.builtStamp});
    });
    // Creation orders differ, so the order is total: last frame's, if it still sorts the items,
    // is the one a sort would give.
    auto before = [&](uint32_t a, uint32_t b) {
        const Blended& x = blended[a];
        const Blended& y = blended[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.creation < y.creation;
    };
    std::vector<uint32_t>& order = kept.order;
    if (order.size() != blended.size() || !std::is_sorted(order.begin(), order.end(), before)) {
        order.resize(blended.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(), before);
    }
    for (uint32_t i : order) {
        const Blended& item = blended[i];
        list.AddTriangles(item.vertices, item.count, item.texture, true, true, false, item.stamp);
    }
}

}  // namespace engine
