#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Sprite;

/// How the fragment stage turns a vertex's data into colour.
enum class DrawMode : uint8_t {
    Textured = 0,     // texture times colour
    Glyph = 1,        // colour, with the single-channel texture as coverage
    RoundedRect = 2,  // signed distance of a rectangle with rounded corners
    Circle = 3,       // signed distance of a disc
    Ring = 4,         // signed distance of a ring
    Outline = 5,      // a RoundedRect's edge band, ring thickness wide, inside its edge
};

/// One vertex as the backend uploads it. `local` and `shape` feed the distance fields:
/// the position relative to the shape's centre and (half width, half height, corner radius,
/// ring thickness), all in the same units.
struct DrawVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 shape;
    float mode;
};

/// Which texture a batch samples.
struct TextureRef {
    enum class Kind : uint8_t { White, Sprite, Glyphs };
    Kind kind = Kind::White;
    const engine::Sprite* sprite = nullptr;
    bool operator==(const TextureRef&) const = default;
};

/// A run of triangles drawn with one call: same texture and the same blend and depth state.
struct DrawBatch {
    TextureRef texture;
    bool blend = false;
    bool depthTest = false;
    bool depthWrite = false;
    uint32_t first = 0;
    uint32_t count = 0;
};

/// One pass of a frame: its transform from vertex positions to clip space and its batches.
struct DrawPass {
    glm::mat4 toClip{1.0f};
    std::vector<DrawBatch> batches;
};

/// Everything a frame draws, built on the CPU from the scenes and handed to the backend, so what
/// is drawn (order, colours, shapes) can be tested without a GPU.
class DrawList {
  public:
    /// A range of vertices, [first, first + count).
    struct Range {
        size_t first = 0;
        size_t count = 0;
    };

    /// Called at the start of a frame's build; empties everything, keeping the memory and the
    /// last frame's vertices (what `changes` is measured against).
    void Clear();
    /// Starts a pass; later triangles belong to it.
    void BeginPass(const glm::mat4& toClip);
    /// Appends triangles (three vertices each) with the given state, merging with the previous
    /// batch when the state matches. A nonzero `stamp` names these vertices (the same stamp,
    /// the same vertices): when the last frame held the same stamp at the same place they are
    /// still there and are not copied again.
    void AddTriangles(const DrawVertex* vertices, size_t count, const TextureRef& texture,
                      bool blend, bool depthTest, bool depthWrite, uint64_t stamp = 0);

    /// Drops every pass and vertex added after the list had `passCount` passes and
    /// `vertexCount` vertices (a build that has to start over).
    void Rewind(size_t passCount, size_t vertexCount);

    std::span<const DrawVertex> vertices() const { return {vertexData.data(), used}; }
    /// The ranges of `vertices` written since Clear, in order; the rest hold what they held
    /// in the frame before (when `frame` is one more than that frame's).
    const std::vector<Range>& changes() const { return changed; }
    /// Counts the frames: one more at every Clear.
    uint64_t frame() const { return frames; }
    const std::vector<DrawPass>& passes() const { return passList; }
    /// Number of draw calls the list costs.
    size_t batchCount() const;

    /// The background the frame clears to.
    glm::vec4 clearColor{0, 0, 0, 1};

  private:
    /// Drops the passes past the first `keep`, keeping their batch lists for later passes.
    void ReleasePasses(size_t keep);

    /// Vertices named by a stamp, in the order they were added.
    struct Stamped {
        size_t first;
        size_t count;
        uint64_t stamp;
    };
    /// Makes room for `count` vertices at the end and returns where they go.
    size_t Append(size_t count);

    std::vector<DrawVertex> vertexData;  // the first `used` are this frame's
    size_t used = 0;
    // Never written this frame from here on: the last frame's vertices are still in place.
    size_t untouchedFrom = 0;
    std::vector<Range> changed;
    std::vector<Stamped> stamped, lastStamped;
    size_t lastSeen = 0;  // the first of lastStamped that may still match
    uint64_t frames = 0;
    std::vector<DrawPass> passList;
    std::vector<std::vector<DrawBatch>> spareBatches;  // emptied, with their memory
};

}  // namespace engine
