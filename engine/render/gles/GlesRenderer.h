#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GrayImage.h"

namespace engine {

class DrawList;
class Sprite;

/// Draws a DrawList with OpenGL ES 3.0 (and so WebGL 2): one shader for everything, one vertex
/// stream per frame, one draw call per batch. Needs a current context for its whole life.
class GlesRenderer {
  public:
    /// The part of the drawable the game is drawn into, in pixels from the lower left.
    struct Viewport {
        int x = 0, y = 0, width = 1, height = 1;
    };

    GlesRenderer();
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    /// Empty when the shaders built; otherwise what the driver said.
    const std::string& error() const { return buildError; }

    /// Called once per rendered frame: clears the whole drawable, letterbox bars included, to
    /// the list's clear colour, and draws the list's passes in order. `glyphs`
    /// is the image the list's glyph quads sample.
    void Render(const DrawList& list, const GrayImage& glyphs, Viewport viewport,
                glm::ivec2 drawable);
    /// Draw calls made by the last Render.
    size_t drawCalls() const { return calls; }
    /// The drawable's pixels after the last Render: RGBA, rows from the top.
    std::vector<uint8_t> ReadPixels(glm::ivec2 drawable) const;

  private:
    struct CachedTexture {
        unsigned id = 0;
        uint64_t lastFrame = 0;
    };

    unsigned SpriteTexture(const Sprite& sprite);
    void UploadGlyphs(const GrayImage& glyphs);
    void DropUnusedTextures();
    /// Brings the vertex buffer up to the list: only its changes when the buffer holds the
    /// list's previous frame, all of it otherwise.
    void UploadVertices(const DrawList& list);

    std::string buildError;
    unsigned program = 0;
    int toClipLocation = -1;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    size_t bufferVertices = 0;  // room in the vertex buffer
    const DrawList* uploadedList = nullptr;
    uint64_t uploadedFrame = 0;  // its frame held by the vertex buffer
    unsigned whiteTexture = 0;
    unsigned glyphTexture = 0;
    uint64_t glyphVersion = 0;
    glm::ivec2 glyphSize{0};
    std::map<uint64_t, CachedTexture> spriteTextures;
    uint64_t frame = 0;
    size_t calls = 0;
};

}  // namespace engine
