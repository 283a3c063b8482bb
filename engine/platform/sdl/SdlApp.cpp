/*
 * Runs the game in an SDL window with OpenGL ES drawing and optional sound. Open builds the
 * window, context and renderer in that order and must succeed before frames are run. Each frame
 * then turns SDL events into queued input, steps the runtime, mixes, draws and swaps;
 * RunInteractive loops over this, and scripted callers can drive the same calls themselves. Slow
 * work is kept off the first frame: sound opens on another thread and is picked up by a later
 * Step, and controllers start after the first Present.
 */
#include "engine/platform/sdl/SdlApp.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

#include "engine/platform/FileContents.h"
#include "engine/platform/Links.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlPadButtons.h"
#include "engine/platform/sdl/SdlVirtualPad.h"
#include "engine/platform/sdl/SpawnUrlOpener.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"
#include "engine/render/gles/GameAreaRender.h"

namespace engine {

namespace {

// Longest wait for the sound device to take a frame's samples before going on regardless.
constexpr Uint32 PACE_TIMEOUT_MS = 1000;

// Seconds from an arbitrary zero, so only the difference between two readings means anything.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Works on keycodes, which follow the keyboard layout, rather than on physical positions. F11 does
// not get here: HandleEvent takes it first.
InputEventTranslator::Key KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return InputEventTranslator::Key::PlayArea;
        case SDLK_ESCAPE:
            return InputEventTranslator::Key::Back;
        case SDLK_m:
            return InputEventTranslator::Key::Mute;
        case SDLK_UP:
            return InputEventTranslator::Key::Up;
        case SDLK_DOWN:
            return InputEventTranslator::Key::Down;
        case SDLK_LEFT:
            return InputEventTranslator::Key::Left;
        case SDLK_RIGHT:
            return InputEventTranslator::Key::Right;
        default:
            return InputEventTranslator::Key::Other;
    }
}

std::string SizeText(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

}  // namespace

SdlApp::SdlApp() {
    ownRuntime.Service<Links>().SetOpener(std::make_unique<SpawnUrlOpener>());
}

SdlApp::~SdlApp() {
    // The game ends first, while the window, renderer and sound it may still use exist.
    Quit();
    syntheticPad.reset();
    for (SDL_GameController* controller : controllers) SDL_GameControllerClose(controller);
    // The mixer was built on `*audio`, so it goes before the device.
    mixer.reset();
    audio.reset();
    // Still valid only if StartMixing never took the device. The get waits for the opening thread,
    // which uses this object's members, and the returned device is destroyed at the end of the
    // statement.
    if (opening.valid()) opening.get();  // closed here, before SDL goes
    // Goes before the context, which GL calls need.
    renderer.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

std::ostream& SdlApp::Say(std::ostream& err) const {
    if (!options.messagePrefix.empty()) err << options.messagePrefix << ": ";
    return err;
}

// A failure returns at once and leaves what was already made to the destructor. The screenshot
// path is checked before SDL starts, so a bad one costs no window.
bool SdlApp::Open(const Options& given, std::ostream& err) {
    options = given;
    // Kept for lines written after Open has returned, such as those about sound and controllers.
    messages = &err;
    std::string error;
    if (!options.screenshot.empty() && !PngWriter::CheckDestination(options.screenshot, error)) {
        Say(err) << options.screenshotOption << " " << error << "\n";
        return false;
    }
    // One physical press is one press: no mouse events made from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Sound and controllers are left out here; each starts its own subsystem later.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Say(err) << "no window: " << SDL_GetError() << "\n";
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before OpenWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!OpenWindow(options, flags, err)) return false;
    // Needs the context that OpenWindow has just made current.
    renderer = std::make_unique<GlesRenderer>();
    if (!renderer->error().empty()) {
        Say(err) << renderer->error() << "\n";
        return false;
    }
    double displayPeriod = 1.0 / 60;
    SDL_DisplayMode mode;
    // SDL gives a refresh rate of 0 when it is unknown, and the 1/60 default then stands. A 144 Hz
    // display gives a period of about 0.0069 s.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
        displayPeriod = 1.0 / mode.refresh_rate;
    }
    UpdateLayout();
    // No sound clock yet: StartMixing supplies one if a device opens.
    pacer = FramePacer(displayPeriod, std::nullopt);
    if (options.audio) {
        // Opening a device can take tens of milliseconds, and tearing down a failed one a
        // hundred: none of it is the first frame's.
        opening = std::async(std::launch::async, [this] {
            // This thread writes `openingError`, and StartMixing reads it only after the future is
            // ready, so the string needs no lock.
            std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(openingError);
            // Runs before the future becomes ready, so no mix can start until the preparation is
            // done.
            if (device && options.prepareSound) options.prepareSound();
            return device;
        });
    }
    return true;
}

// Fits the size twice, because the GPU's limits can be asked for only once a window and a context
// exist. The first fit passes zeros for them, and the second corrects the window if the real
// limits change the result.
bool SdlApp::OpenWindow(const Options& options, Uint32 flags, std::ostream& err) {
    const glm::ivec2 requested{options.width, options.height};
    glm::ivec2 display{0, 0};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) display = {usable.w, usable.h};
    glm::ivec2 size = WindowLayout::Fit(requested, display, {0, 0}, {1, 1});
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.x, size.y, flags);
    if (!window) {
        Say(err) << "no window: " << SDL_GetError() << "\n";
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Say(err) << "no OpenGL ES 3 context: " << SDL_GetError() << "\n";
        return false;
    }
    // The glGetIntegerv calls below need a current context.
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    // The GPU's bound is in drawable pixels, which a high-density display has more of.
    GLint renderbuffer = 0;
    GLint viewportDims[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportDims);
    const glm::ivec2 gpu{std::min(renderbuffer, viewportDims[0]),
                         std::min(renderbuffer, viewportDims[1])};
    glm::ivec2 opened{1, 1}, pixels{1, 1};
    SDL_GetWindowSize(window, &opened.x, &opened.y);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    // Drawable pixels per window unit: a 540x960 window with a 1080x1920 drawable has a density of
    // 2 on both axes. The lower bound of 1 keeps a zero size from dividing by zero.
    const glm::vec2 density = glm::vec2(glm::max(pixels, 1)) / glm::vec2(glm::max(opened, 1));
    const glm::ivec2 fitted = WindowLayout::Fit(size, display, gpu, density);
    if (fitted != size) SDL_SetWindowSize(window, fitted.x, fitted.y);
    // Compared with the request rather than with `size`, so a reduction made by either fit is
    // reported, and in one line.
    if (fitted != requested) {
        Say(err) << "a window of " << SizeText(requested)
                 << " is larger than the display and the GPU allow; it opens at "
                 << SizeText(fitted) << "\n";
    }
    return true;
}

// Window size and drawable size differ on a high-density display, so the layout takes both. The
// game's Screen is given only the game area, which must be read after Resize.
void SdlApp::UpdateLayout() {
    glm::ivec2 windowSize{1, 1}, drawable{1, 1};
    SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    layout.Resize(windowSize, drawable);
    ownRuntime.Service<Screen>().SetSize(layout.gameArea().width, layout.gameArea().height);
}

void SdlApp::PushDropEvent(const std::filesystem::path& file) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    // Allocated by SDL because the drop handler in HandleEvent releases it with SDL_free.
    event.drop.file = SDL_strdup(file.c_str());
    event.drop.windowID = SDL_GetWindowID(window);
    // Any result but 1 means the event was not queued, so no handler will free the copy.
    if (SDL_PushEvent(&event) != 1) SDL_free(event.drop.file);
}

// Also true of a window opened with Options::hidden.
bool SdlApp::suspended() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlApp::OpenPads() {
    if (padsOpened) return;
    // Set before the attempt, so a failure is reported once and not tried again.
    padsOpened = true;
    // Pads are welcome but not needed: without the subsystem the game plays on without them.
    // Those plugged in already arrive as device-added events, read after the layouts are in.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Say(*messages) << "no game controllers: " << SDL_GetError() << "\n";
        return;
    }
    if (!mappingsFile.empty()) AddControllerMappings(mappingsFile, *mappingsErr);
}

void SdlApp::AddControllerMappings(const std::filesystem::path& file, std::ostream& err) {
    if (!padsOpened) {
        // Before the subsystem runs, the file is only remembered, and OpenPads calls back here
        // with it. A second early call replaces the first.
        mappingsFile = file;
        mappingsErr = &err;
        return;
    }
    std::error_code ec;
    // A missing file is normal and passes silently. The error_code overloads report failure
    // without throwing.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !std::filesystem::exists(file, ec)) return;
    // SDL reads a folder or a device as a file of any size (a folder asks it for 8 EiB).
    const bool regular = std::filesystem::is_regular_file(file, ec);
    if (!regular || SDL_GameControllerAddMappingsFromFile(file.string().c_str()) < 0) {
        Say(err) << file.string() << ": not read as controller layouts: "
                 << (regular ? SDL_GetError() : "not a regular file") << "\n";
    }
}

PadInput* SdlApp::virtualPad() {
    OpenPads();
    // Without the subsystem this returns null and adds no line, as OpenPads has already reported
    // it. A failed attach is different: it is tried, and reported, again on the next call.
    if (syntheticPad || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return syntheticPad.get();
    std::string error;
    syntheticPad = SdlVirtualPad::Attach(error);
    if (!syntheticPad && messages) Say(*messages) << error << "\n";
    return syntheticPad.get();
}

bool SdlApp::PollEvents() {
    pads.Tick(Now());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Events behind the quit stay unread in SDL's queue.
        if (event.type == SDL_QUIT) return false;
        HandleEvent(event);
    }
    return true;
}

void SdlApp::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // SDL sends this for resizes made by the program as well as by the user, so the
            // correction in OpenWindow is covered too.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
            // Releases made while another window has the focus may not arrive here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) translator.OnFocusLost();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (event.key.keysym.sym == SDLK_F11) {
                // Only the first press toggles; a held key's repeats would flip the mode back and
                // forth. The release is swallowed too, so the translator sees nothing of F11.
                if (!down || event.key.repeat) break;
                const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                // Done at once, so the next frame does not depend on when the size event arrives.
                UpdateLayout();
                break;
            }
            translator.OnKey({down, event.key.repeat != 0, KeyOf(event.key.keysym.sym)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // The second field marks a mouse event that SDL made from a touch.
            translator.OnMouseButton(
                {event.type == SDL_MOUSEBUTTONDOWN,
                 event.button.which == SDL_TOUCH_MOUSEID,
                 {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            translator.OnMouseMotion(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                event.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel's position is taken from the mouse state, in window coordinates.
            SDL_GetMouseState(&x, &y);
            // With flipped scrolling SDL reports the opposite sign, so a `y` of -1 becomes 1 notch
            // and the direction means the same on either setting.
            const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                      ? -static_cast<float>(event.wheel.y)
                                      : static_cast<float>(event.wheel.y);
            translator.OnWheel({static_cast<float>(x), static_cast<float>(y)}, notches);
            break;
        }
        case SDL_DROPFILE: {
            // SDL hands the path over: it is ours to free.
            const std::filesystem::path file = event.drop.file ? event.drop.file : "";
            // The path has been copied by now. Freeing it before the check below means an ignored
            // drop does not leak it.
            SDL_free(event.drop.file);
            if (options.maxDropBytes == 0 || file.empty()) break;
            // The game gets the file's name without its folder, together with what was read.
            inputQueue.Drop(
                {file.filename().string(), FileContents::Read(file, options.maxDropBytes)});
            break;
        }
        case SDL_FINGERMOTION:
            // Finger positions are fractions of the window from 0 to 1, unlike the mouse's window
            // coordinates.
            translator.OnFingerMotion({true,
                                       event.tfinger.touchId == SDL_MOUSE_TOUCHID,
                                       static_cast<int64_t>(event.tfinger.fingerId),
                                       {event.tfinger.x, event.tfinger.y}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            translator.OnFinger({event.type == SDL_FINGERDOWN,
                                 event.tfinger.touchId == SDL_MOUSE_TOUCHID,
                                 static_cast<int64_t>(event.tfinger.fingerId),
                                 {event.tfinger.x, event.tfinger.y}});
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            HandleController(event);
            break;
        default:
            break;
    }
}

// All open controllers feed one translator and one `stick`, so several pads act together as a
// single one.
void SdlApp::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; for a removal it is an instance id. The
            // two are not interchangeable.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers.push_back(controller);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers.begin(); it != controllers.end(); ++it) {
                SDL_Joystick* joystick = SDL_GameControllerGetJoystick(*it);
                if (SDL_JoystickInstanceID(joystick) != event.cdevice.which) continue;
                SDL_GameControllerClose(*it);
                // Erasing invalidates the iterator, so the loop must end here.
                controllers.erase(it);
                break;
            }
            // What the pad held is let go; another pad starts afresh.
            pads.ReleaseAll();
            // Axes arrive one at a time, so a leftover value would be combined with the next pad's
            // first movement.
            stick = {0, 0};
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons with no PadButton counterpart are dropped.
            if (const std::optional<PadButton> button =
                    SdlPadButtons::FromSdl(event.cbutton.button)) {
                pads.SetButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Scales to about -1 to 1: 32767 gives 1, 16384 about 0.5, and -32768 falls just below
            // -1.
            const float value = static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick.x = value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick.y = value;
            } else {
                // The right stick and the triggers are not used.
                break;
            }
            // An event carries one axis, so the stored other one completes the pair.
            pads.SetStick(stick);
            break;
        }
        default:
            break;
    }
}

void SdlApp::StartMixing() {
    // The zero wait only polls, so a frame is never held up by a device still opening. Once the
    // result is taken the future is no longer valid, and later calls return here, whether opening
    // succeeded or failed.
    if (!opening.valid() ||
        opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    audio = opening.get();
    if (!audio) {
        Say(*messages) << openingError << "; running silent\n";
        return;
    }
    pacer.SetSound(FramePacer::SoundClock{SdlAudioDevice::RATE, SdlAudioDevice::LEAD_FRAMES,
                                          SdlAudioDevice::BUFFER_FRAMES});
    // Made after `audio` is set, since it works on that device; its existence is what tells Step
    // to mix.
    mixer = std::make_unique<Mixer>(*audio);
}

void SdlApp::Step(double delta) {
    // Comes first, so the frame that finds the device ready is already mixed.
    StartMixing();
    driver.Step(delta);
    // After the driver, so sounds started in this frame can be in its mix.
    if (mixer) mixer->Mix();
    ownRuntime.Service<Links>().Poll();  // collects link openers that have finished
}

void SdlApp::Render() {
    GameAreaRender::Draw(*renderer, drawList, glyphs, layout);
}

void SdlApp::Present() {
    SDL_GL_SwapWindow(window);
    if (presented) return;
    // Everything below runs once, after the first swap.
    presented = true;
    if (options.firstFrameReport) {
        const std::chrono::duration<double> now =
            std::chrono::steady_clock::now().time_since_epoch();
        *options.firstFrameReport << "first frame presented at " << std::fixed << now.count()
                                  << "\n";
    }
    OpenPads();
}

void SdlApp::RenderAndPresent() {
    Render();
    Present();
}

bool SdlApp::SaveScreenshot(std::ostream& err) {
    // Draws the current state again and reads it before Present, because the back buffer's
    // contents are undefined after a swap. The frame is shown even if writing the file then fails.
    Render();
    const glm::ivec2 drawable = layout.drawable();
    const std::vector<uint8_t> pixels = renderer->ReadPixels(drawable);
    Present();
    std::string error;
    if (!PngWriter::Write(options.screenshot, drawable.x, drawable.y, pixels, error)) {
        Say(err) << options.screenshotOption << " " << error << "\n";
        return false;
    }
    return true;
}

// Also 0 while the device is still opening, as there is no mixer until StartMixing makes one.
int64_t SdlApp::queuedSoundFrames() const {
    return mixer ? mixer->pendingFrames() : 0;
}

int64_t SdlApp::starvedSoundFrames() const {
    return mixer ? mixer->starvedFrames() : 0;
}

int64_t SdlApp::lateSoundFrames() const {
    return mixer ? mixer->lateFrames() : 0;
}

void SdlApp::PaceToAudio(double delta) {
    const Uint32 start = SDL_GetTicks();
    // Sleeps a millisecond at a time until there is room. The unsigned subtraction stays right
    // when SDL's tick counter wraps, and the timeout keeps a stalled device from hanging the game.
    while (pacer.MustWaitForSound(queuedSoundFrames(), delta) &&
           SDL_GetTicks() - start < PACE_TIMEOUT_MS) {
        SDL_Delay(1);
    }
}

// Waits for the sound before reading the frame's start time, so that wait is not counted as the
// frame's own work. The measured work does include the swap, which may block until the display
// refreshes.
void SdlApp::RunInteractive() {
    pacer.Start(Now());
    while (PollEvents()) {
        const bool hidden = suspended();
        // A suspended window skips the wait.
        if (!hidden) PaceToAudio(pacer.displayPeriod());
        const double start = Now();
        const std::optional<double> delta = pacer.NextDelta(start, hidden, queuedSoundFrames());
        if (!delta) {
            // No frame is due, so the loop sleeps until an event comes or 100 ms pass. The null
            // argument leaves the event queued for PollEvents.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        Step(*delta);
        RenderAndPresent();
        const double idle = pacer.IdleAfter(Now() - start);
        // Cut down to whole milliseconds, so 0.0056 s asks for 5 ms and rounding never lengthens
        // the sleep.
        if (idle > 0) SDL_Delay(static_cast<Uint32>(idle * 1000));
    }
}

void SdlApp::Quit() {
    // The destructor calls this again after an explicit quit, and the flag makes that call do
    // nothing.
    if (quit) return;
    quit = true;
    ownRuntime.Shutdown();
    // Follows the shutdown, so preferences set while objects are being destroyed are saved as
    // well.
    ownRuntime.Service<Preferences>().SaveNow();
}

}  // namespace engine
