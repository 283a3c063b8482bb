// The floor under the desktop program's resident memory: an SDL window with an OpenGL ES 3
// context like the game's, clearing and presenting frames and nothing else, for the seconds
// given. With --draw it also does what any GL program must before its first picture: compiles
// one small shader, uploads one small texture and draws one triangle a frame, so the driver's
// one-off costs (its compiler, a shader's code, a texture) are in the floor, not in the game's
// share. bench/report reads its resident memory at the moment it reads the game's, and
// scripts/measure-startup its start beside the game's: with LOCKSTEP_REPORT_FIRST_FRAME set it
// says when its first frame was presented, as the game does; with LOCKSTEP_REPORT_HEAP, at its
// end, the allocator's bytes in use, as the game does when it takes its screenshot.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/sdl/HeapInUse.h"

namespace {

constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
    vUv = aPosition * 0.5 + 0.5;
}
)";

constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// The one triangle's program, vertices and texture, made current; false when the shaders do
/// not build.
bool PrepareTriangle() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(program);
    const GLfloat corners[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
    GLuint buffer = 0, vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    const GLubyte checks[] = {255, 255, 255, 255, 40,  40,  40,  255,
                              40,  40,  40,  255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checks);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool draw = argc == 3 && std::strcmp(argv[1], "--draw") == 0;
    const double seconds = argc == 2 || draw ? std::atof(argv[argc - 1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bare-window [--draw] SECONDS\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare-window: no window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The game's default window size.
    SDL_Window* window =
        SDL_CreateWindow("bare-window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare-window: no OpenGL ES 3 context: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetSwapInterval(1);
    if (draw && !PrepareTriangle()) {
        std::fprintf(stderr, "bare-window: the triangle's shaders did not build\n");
        return 2;
    }
    const bool report = std::getenv("LOCKSTEP_REPORT_FIRST_FRAME") != nullptr;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    for (bool first = true; first || SDL_GetTicks64() < end; first = false) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (draw) glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        if (first && report) {
            const std::chrono::duration<double> now =
                std::chrono::steady_clock::now().time_since_epoch();
            std::fprintf(stderr, "first frame presented at %.6f\n", now.count());
        }
        SDL_Delay(16);  // about a display's frame, should the swap not wait for one
    }
    if (std::getenv("LOCKSTEP_REPORT_HEAP")) {
        std::fprintf(stderr, "heap in use %zu bytes\n", engine::HeapInUse::Bytes());
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
