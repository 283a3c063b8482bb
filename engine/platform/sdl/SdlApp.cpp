#include "engine/platform/sdl/SdlApp.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Preferences.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDraw.h"

namespace engine {

namespace {

// A measured frame this close to the display's period is taken as exactly one period.
constexpr double SNAP_TOLERANCE = 0.002;
// Longest wait for the sound device to take a frame's samples before going on regardless.
constexpr Uint32 PACE_TIMEOUT_MS = 1000;
// The game area's narrowest width over height; wider windows get bars at the sides.
constexpr double PORTRAIT_ASPECT = Canvas::REFERENCE_WIDTH / Canvas::REFERENCE_HEIGHT;

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
    Quit();
    mixer.reset();
    audio.reset();
    renderer.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

bool SdlApp::Open(const Options& options, std::ostream& err) {
    keyTargets = options;
    // One physical press is one press: no mouse events made from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "lockstep: no window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Lockstep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) {
        err << "lockstep: no window: " << SDL_GetError() << "\n";
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        err << "lockstep: no OpenGL ES 3 context: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    renderer = std::make_unique<GlesRenderer>();
    if (!renderer->error().empty()) {
        err << "lockstep: " << renderer->error() << "\n";
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
        displayPeriod = 1.0 / mode.refresh_rate;
    }
    UpdateLayout();
    if (options.audio) {
        std::string error;
        audio = SdlAudioDevice::Open(error);
        if (!audio) err << "lockstep: " << error << "; running silent\n";
    }
    return true;
}

void SdlApp::UpdateLayout() {
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    drawable = glm::max(drawable, glm::ivec2(1));
    viewport = {0, 0, drawable.x, drawable.y};
    if (drawable.x > drawable.y * PORTRAIT_ASPECT) {
        viewport.width = std::max(1, static_cast<int>(std::lround(drawable.y * PORTRAIT_ASPECT)));
        viewport.x = (drawable.x - viewport.width) / 2;
    }
    ownRuntime.Service<Screen>().SetSize(viewport.width, viewport.height);
}

glm::vec2 SdlApp::ToScreen(float drawableX, float drawableY) const {
    return {drawableX - static_cast<float>(viewport.x),
            static_cast<float>(drawable.y) - drawableY - static_cast<float>(viewport.y)};
}

bool SdlApp::suspended() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool SdlApp::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        HandleEvent(event);
    }
    return true;
}

void SdlApp::HandleEvent(const SDL_Event& event) {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    const float toDrawableX =
        static_cast<float>(drawable.x) / static_cast<float>(std::max(1, windowW));
    const float toDrawableY =
        static_cast<float>(drawable.y) / static_cast<float>(std::max(1, windowH));
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                inputQueue.CancelPress();
                mouseHeld = keyHeld = fingerHeld = false;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_F11: {
                    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    UpdateLayout();
                    break;
                }
                case SDLK_ESCAPE:
                    // Ignored by the queue unless an active back button is showing.
                    inputQueue.ClickOn(keyTargets.backButtonName);
                    break;
                default:
                    if (IsPressKey(event.key.keysym.sym)) {
                        inputQueue.PressOn(keyTargets.playAreaName);
                        keyHeld = true;
                    }
                    break;
            }
            break;
        case SDL_KEYUP:
            if (keyHeld && IsPressKey(event.key.keysym.sym)) {
                keyHeld = false;
                inputQueue.Release();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            mouseHeld = true;
            inputQueue.PressAt(ToScreen(static_cast<float>(event.button.x) * toDrawableX,
                                        static_cast<float>(event.button.y) * toDrawableY));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID ||
                !mouseHeld) {
                break;
            }
            mouseHeld = false;
            inputQueue.Release();
            break;
        case SDL_FINGERDOWN:
            // Every finger that comes down is a press of its own (thumbs take turns); the
            // latest one is the press that its lifting releases.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            fingerHeld = true;
            finger = event.tfinger.fingerId;
            inputQueue.PressAt(ToScreen(event.tfinger.x * static_cast<float>(drawable.x),
                                        event.tfinger.y * static_cast<float>(drawable.y)));
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerHeld ||
                event.tfinger.fingerId != finger) {
                break;
            }
            fingerHeld = false;
            inputQueue.Release();
            break;
        default:
            break;
    }
}

void SdlApp::StartMixing() {
    if (audio && !mixer) mixer = std::make_unique<Mixer>(*audio);
}

void SdlApp::Step(double delta) {
    StartMixing();
    driver.Step(delta);
    if (mixer) mixer->Mix();
}

void SdlApp::Render() {
    drawList.Clear();
    WorldDraw::Build(drawList,
                     static_cast<float>(viewport.width) / static_cast<float>(viewport.height));
    CanvasDraw::Build(drawList, glyphs);
    renderer->Render(drawList, glyphs.grayImage(), viewport, drawable);
}

void SdlApp::RenderAndPresent() {
    Render();
    SDL_GL_SwapWindow(window);
}

bool SdlApp::SaveScreenshot(const std::filesystem::path& file, std::ostream& err) {
    Render();
    const std::vector<uint8_t> pixels = renderer->ReadPixels(drawable);
    SDL_GL_SwapWindow(window);
    std::string error;
    if (!PngWriter::Write(file, drawable.x, drawable.y, pixels, error)) {
        err << "lockstep: --screenshot " << error << "\n";
        return false;
    }
    return true;
}

void SdlApp::PaceToAudio(double delta) {
    if (!audio) return;
    const auto frames = static_cast<int64_t>(std::llround(delta * SdlAudioDevice::RATE));
    const Uint32 start = SDL_GetTicks();
    while (audio->queuedFrames() + frames > SdlAudioDevice::LATENCY_FRAMES &&
           SDL_GetTicks() - start < PACE_TIMEOUT_MS) {
        SDL_Delay(1);
    }
}

bool SdlApp::IsPressKey(SDL_Keycode key) {
    return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

double SdlApp::PacedDelta() const {
    // A frame slower than the display (a busy machine) lets the device drain its queue: step
    // the game time it played meanwhile, so the game neither slows down nor runs the sound dry.
    const double drained =
        static_cast<double>(SdlAudioDevice::LATENCY_FRAMES - audio->queuedFrames()) /
        SdlAudioDevice::RATE;
    return drained > 1.5 * displayPeriod ? drained : displayPeriod;
}

double SdlApp::Snap(double measured) const {
    return std::abs(measured - displayPeriod) < SNAP_TOLERANCE ? displayPeriod : measured;
}

void SdlApp::RunInteractive() {
    Uint64 last = SDL_GetPerformanceCounter();
    while (PollEvents()) {
        if (suspended()) {
            // Not stepped meanwhile: the first frame back measures the whole gap, capped.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // With sound, the device's clock sets the pace and frames last one display period
        // each, so the game's ticks fall on evenly spaced samples; after a stall the measured
        // time (capped) takes over.
        if (audio) PaceToAudio(displayPeriod);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured = Seconds(now - last);
        last = now;
        const bool paced = audio && measured < 2 * displayPeriod;
        StartMixing();
        driver.StepMeasured(paced ? PacedDelta() : Snap(measured));
        if (mixer) mixer->Mix();
        RenderAndPresent();
        // Without sound or a swap that waits for the display, do not spin faster than it.
        const double spent = Seconds(SDL_GetPerformanceCounter() - now);
        if (!audio && spent < displayPeriod / 2) {
            SDL_Delay(static_cast<Uint32>((displayPeriod - spent) * 1000));
        }
    }
}

void SdlApp::Quit() {
    if (quit) return;
    quit = true;
    ownRuntime.Shutdown();
    ownRuntime.Service<Preferences>().SaveNow();
}

}  // namespace engine
