/*
 * Draws a DrawList with OpenGL ES 3, using one shader program for images, text and shapes, with
 * the kind chosen by a mode in each vertex. The constructor prepares the program, the vertex
 * layout and a white texture; Render clears, brings the glyph texture and vertex buffer up to
 * date, then issues a draw call per batch. Frame numbers and versions remembered between calls
 * decide what is uploaded again and which sprite textures are deleted. Its GL context must be
 * current from construction through destruction.
 */
#include "engine/render/gles/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// The locations must match the attribute calls in the constructor. The mode travels as a float,
// and int() truncates, so 0.5 is added first: 1.9999 still becomes 2. It is flat because integers
// cannot be interpolated across a triangle.
constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in float aMode;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
flat out int vMode;
void main() {
    gl_Position = uToClip * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vMode = int(aMode + 0.5);
}
)";

// Modes as in DrawMode. Shapes are cut by their signed distance, softened over one screen
// pixel whatever their size.
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
flat in int vMode;
uniform sampler2D uTexture;
out vec4 outColor;
float Coverage(float d) {
    return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
}
void main() {
    vec4 c = vColor;
    if (vMode == 0) {
        c *= texture(uTexture, vUv);
    } else if (vMode == 1) {
        c.a *= texture(uTexture, vUv).r;
    } else {
        vec2 halfSize = vShape.xy;
        float d;
        if (vMode == 2 || vMode == 5) {
            vec2 q = abs(vLocal) - halfSize + vShape.z;
            d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
            if (vMode == 5) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
        } else {
            float radius = min(halfSize.x, halfSize.y);
            float r = length(vLocal);
            d = vMode == 3 ? r - radius : abs(r - (radius - vShape.w * 0.5)) - vShape.w * 0.5;
        }
        c.a *= Coverage(d);
    }
    if (c.a <= 0.0) discard;
    outColor = c;
}
)";

// Frames a sprite's texture may go unused before it is deleted.
constexpr uint64_t TEXTURE_KEEP_FRAMES = 600;

// Returns the shader even on failure and reports through `error`, which a success leaves
// untouched. The log is cut to what fits the buffer.
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader did not compile: ") + log;
    }
    return shader;
}

// Leaves the new texture bound, so callers must bind whatever they draw with next.
unsigned MakeTexture(int width, int height, GLenum internal, GLenum format, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed: a one-channel row 3 pixels wide takes 3 bytes, where the default
    // alignment of 4 would step 4 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

GlesRenderer::GlesRenderer() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER, buildError);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, buildError);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are merely marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A failed compile makes the link fail too, so the compile log, which names the cause, is
    // kept.
    if (!linked && buildError.empty()) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        buildError = std::string("shaders did not link: ") + log;
    }
    toClipLocation = glGetUniformLocation(program, "uToClip");

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    // The vertex array records each attribute together with the buffer bound at that moment, so
    // both are bound before the layout is described.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(DrawVertex, position));
    attribute(1, 2, offsetof(DrawVertex, uv));
    attribute(2, 4, offsetof(DrawVertex, color));
    attribute(3, 2, offsetof(DrawVertex, local));
    // For shapes, x and y are half sizes, z the corner radius and w the ring width. With half size
    // 10 × 10 and radius 2, the point (10, 0) gives q = (2, -8) and distance 2 + 0 - 2 = 0, hence
    // coverage 0.5 on the edge.
    attribute(4, 4, offsetof(DrawVertex, shape));
    attribute(5, 1, offsetof(DrawVertex, mode));
    glBindVertexArray(0);

    // Sampling white multiplies the vertex colour by 1, so untextured batches need no shader of
    // their own.
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, white);
}

GlesRenderer::~GlesRenderer() {
    for (auto& [id, texture] : spriteTextures) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &whiteTexture);
    if (glyphTexture) glDeleteTextures(1, &glyphTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

// Keyed by id, not address, so a new sprite at a freed one's address cannot pick up its texture.
// Pixels never change after construction, so one upload is enough.
unsigned GlesRenderer::SpriteTexture(const Sprite& sprite) {
    CachedTexture& cached = spriteTextures[sprite.id()];
    if (!cached.id) {
        cached.id =
            MakeTexture(sprite.width(), sprite.height(), GL_RGBA8, GL_RGBA, sprite.pixels().data());
    }
    cached.lastFrame = frame;
    return cached.id;
}

// The same version and size cost nothing; a new version of the same size overwrites the texture in
// place. A new size needs a new texture, since glTexSubImage2D cannot enlarge storage.
void GlesRenderer::UploadGlyphs(const GrayImage& glyphs) {
    const glm::ivec2 size(glyphs.width, glyphs.height);
    if (glyphTexture && glyphVersion == glyphs.version && glyphSize == size) return;
    if (glyphTexture && glyphSize != size) {
        glDeleteTextures(1, &glyphTexture);
        glyphTexture = 0;
    }
    if (!glyphTexture) {
        glyphTexture = MakeTexture(size.x, size.y, GL_R8, GL_RED, glyphs.pixels);
    } else {
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE,
                        glyphs.pixels);
    }
    glyphVersion = glyphs.version;
    glyphSize = size;
}

void GlesRenderer::DropUnusedTextures() {
    for (auto it = spriteTextures.begin(); it != spriteTextures.end();) {
        // A texture last used in frame 100 survives frame 700 (difference 600) and goes in frame
        // 701.
        if (frame - it->second.lastFrame > TEXTURE_KEEP_FRAMES) {
            glDeleteTextures(1, &it->second.id);
            it = spriteTextures.erase(it);
        } else {
            ++it;
        }
    }
}

// Expects vertexBuffer to be bound to GL_ARRAY_BUFFER.
void GlesRenderer::UploadVertices(const DrawList& list) {
    const std::span<const DrawVertex> vertices = list.vertices();
    // The changed ranges suffice only if the buffer holds this list's preceding frame: after
    // uploading frame 7, frame 8 can be patched, but frame 9 would miss the changes of 8 and is
    // sent whole.
    if (uploadedList == &list && uploadedFrame + 1 == list.frame() &&
        vertices.size() <= bufferVertices) {
        for (const DrawList::Range& range : list.changes()) {
            glBufferSubData(GL_ARRAY_BUFFER,
                            static_cast<GLintptr>(range.first * sizeof(DrawVertex)),
                            static_cast<GLsizeiptr>(range.count * sizeof(DrawVertex)),
                            vertices.data() + range.first);
        }
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawVertex)),
                     vertices.data(), GL_DYNAMIC_DRAW);
        // This is the buffer's capacity, so a patched frame with fewer vertices leaves it alone
        // and later ones may grow back up to it.
        bufferVertices = vertices.size();
    }
    uploadedList = &list;
    uploadedFrame = list.frame();
}

void GlesRenderer::Render(const DrawList& list, const GrayImage& glyphs, Viewport viewport,
                          glm::ivec2 drawable) {
    ++frame;
    calls = 0;
    // The scissor box limits glClear as well, and the preceding Render left it enabled; the bars
    // would otherwise not be cleared.
    glDisable(GL_SCISSOR_TEST);
    // The bars beside a letterboxed view carry the scene's background, so the view's edge
    // does not show.
    const glm::vec4 bg = list.clearColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    // The depth mask also governs glClear, and the last batch drawn may have turned it off.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glViewport(0, 0, drawable.x, drawable.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    // An empty list still gets its clear and counts as a frame, but uploads and texture clean-up
    // wait for a frame with vertices.
    if (list.vertices().empty()) return;

    UploadGlyphs(glyphs);
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    // The array buffer binding is not part of the vertex array's state, and UploadVertices needs
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    UploadVertices(list);
    glActiveTexture(GL_TEXTURE0);
    // Alpha has its own source factor so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 ×
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Lets a fragment at exactly the stored depth through, which the default GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    for (const DrawPass& pass : list.passes()) {
        glUniformMatrix4fv(toClipLocation, 1, GL_FALSE, &pass.toClip[0][0]);
        // Batches run in list order, because blending depends on what is already drawn. Each sets
        // its own blend, depth and texture state, so nothing leaks from the one before.
        for (const DrawBatch& batch : pass.batches) {
            if (batch.blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            if (batch.depthTest) {
                glEnable(GL_DEPTH_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            glDepthMask(batch.depthWrite ? GL_TRUE : GL_FALSE);
            switch (batch.texture.kind) {
                case TextureRef::Kind::White:
                    glBindTexture(GL_TEXTURE_2D, whiteTexture);
                    break;
                case TextureRef::Kind::Sprite:
                    glBindTexture(GL_TEXTURE_2D, SpriteTexture(*batch.texture.sprite));
                    break;
                case TextureRef::Kind::Glyphs:
                    glBindTexture(GL_TEXTURE_2D, glyphTexture);
                    break;
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                         static_cast<GLsizei>(batch.count));
            ++calls;
        }
    }
    glBindVertexArray(0);
    // Runs after the batches have stamped their textures with this frame, so nothing just drawn is
    // dropped.
    DropUnusedTextures();
}

std::vector<uint8_t> GlesRenderer::ReadPixels(glm::ivec2 drawable) const {
    const size_t row = static_cast<size_t>(drawable.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(drawable.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < drawable.y; ++y) {
        // GL returns the bottom row first, so rows are flipped: with a height of 3, output row 0
        // comes from row 2.
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(row) * (drawable.y - 1 - y), row,
                    topDown.begin() + static_cast<ptrdiff_t>(row) * y);
    }
    return topDown;
}

}  // namespace engine
