// The floor under the desktop program's resident memory: an SDL window with an OpenGL ES 3
// context like the game's, clearing and presenting frames and nothing else, for the seconds
// given. bench/report reads its resident memory at the moment it reads the game's, and
// scripts/measure-startup its start beside the game's: with LOCKSTEP_REPORT_FIRST_FRAME set it
// says when its first frame was presented, as the game does.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc == 2 ? std::atof(argv[1]) : 0;
    if (argc != 2 || seconds <= 0) {
        std::fprintf(stderr, "usage: bare-window SECONDS\n");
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
    const bool report = std::getenv("LOCKSTEP_REPORT_FIRST_FRAME") != nullptr;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    for (bool first = true; first || SDL_GetTicks64() < end; first = false) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (first && report) {
            const std::chrono::duration<double> now =
                std::chrono::steady_clock::now().time_since_epoch();
            std::fprintf(stderr, "first frame presented at %.6f\n", now.count());
        }
        SDL_Delay(16);  // about a display's frame, should the swap not wait for one
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
