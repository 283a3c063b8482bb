#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GamepadTranslator.h"
#include "engine/platform/InputEventTranslator.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/WindowLayout.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

class SdlAudioDevice;
class SdlVirtualPad;

/// The game in a desktop window: SDL2 for the window, input and sound, OpenGL ES 3 for drawing.
/// The window system's events and clocks go to the SDL-free pieces that make sense of them:
/// WindowLayout, InputEventTranslator and FramePacer.
class SdlApp {
  public:
    /// What the program tells the window; it names no product of its own.
    struct Options {
        std::string title;  // the window's
        /// Starts every line written to `err` ("name: ..."); empty: none.
        std::string messagePrefix;
        /// Bounded by the display's usable area and by what the GPU can draw (a line says so).
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool audio = true;
        /// Runs on the thread that opens the sound device, once it has opened and before the
        /// first mix: work that only sound needs (making the clips' samples). Empty: none.
        std::function<void()> prepareSound;
        bool hidden = false;  // no window on screen (benchmarks)
        /// Where SaveScreenshot writes (empty: nowhere), checked by Open; messages about it
        /// name it after `screenshotOption`.
        std::filesystem::path screenshot;
        std::string screenshotOption;
        /// The largest file a drop on the window reads (a larger one arrives as too large); 0:
        /// drops are ignored.
        size_t maxDropBytes = 0;
        /// Where to write, once, the steady clock's reading in seconds when the first frame is
        /// presented (start-up measurements); null: nowhere.
        std::ostream* firstFrameReport = nullptr;
    };

    /// Makes the runtime (current from now on); the window comes with Open.
    SdlApp();
    ~SdlApp();

    /// Checks the screenshot's destination, then opens the window, the GL context and the
    /// renderer, and, when asked, starts opening the sound device on its own thread so the
    /// first frame does not wait for it: the sound starts with the first frame after it opened,
    /// in step with the game time (none: one line on `err`, and the game runs silent).
    /// False, with a line on `err`, when the screenshot cannot be written or there is no
    /// window or GL context. `err` must outlive the app.
    bool Open(const Options& options, std::ostream& err);

    Runtime& runtime() { return ownRuntime; }
    InputQueue& input() { return inputQueue; }
    /// After Open: adds the controller layouts a `gamecontrollerdb.txt` at `file` describes,
    /// when there is one, to SDL's own, before any pad is opened; one line on `err` when it
    /// cannot be read.
    void AddControllerMappings(const std::filesystem::path& file, std::ostream& err);
    /// After Open: a synthetic pad, attached on first use, whose buttons come back as a real
    /// pad's would; null, with a line on the open's `err`, when SDL has none to give.
    PadInput* virtualPad();

    /// Handles the window's events: pointer, key and pad presses into the input queue, pads
    /// coming and going, resizes, F11, focus loss. False once the user has asked to quit.
    bool PollEvents();
    /// Puts a drop of `file` on the window's event queue, as the window system does, for
    /// PollEvents to read it as it reads theirs.
    void PushDropEvent(const std::filesystem::path& file);
    /// Minimised or hidden: the game should not be stepped.
    bool suspended() const;
    /// Runs one game frame of `delta` seconds and mixes its sound.
    void Step(double delta);
    /// Draws the current state and shows it.
    void RenderAndPresent();
    /// Draw calls of the last frame drawn.
    size_t drawCalls() const { return renderer->drawCalls(); }
    /// Writes the last frame drawn as a PNG to Options::screenshot; false, with a line on
    /// `err`, when it cannot.
    bool SaveScreenshot(std::ostream& err);
    /// Before a scripted frame of `delta`: waits until the sound device has room for it, so a
    /// scripted run keeps pace with its sound. Returns at once without a device.
    void PaceToAudio(double delta);
    /// How far the game's time is ahead of what the sound device has taken, in sample frames;
    /// below 0 while the device plays on past it (0 without one).
    int64_t queuedSoundFrames() const;
    /// Sample frames the sound device got as silence after sound had begun (0 without one).
    int64_t starvedSoundFrames() const;
    /// Sample frames by which sounds began after their own sample, summed (0 without one).
    int64_t lateSoundFrames() const;
    /// The interactive loop until the user quits, its frames' deltas from the FramePacer.
    void RunInteractive();
    /// Ends the run as an application quit does (objects destroyed, store saved). Idempotent.
    void Quit();

  private:
    /// Opens the window at the requested size bounded by the display, then by the GPU.
    bool OpenWindow(const Options& options, Uint32 flags, std::ostream& err);
    void UpdateLayout();
    void Render();
    /// Shows what Render drew.
    void Present();
    /// Starts SDL's controller subsystem (and the layouts given meanwhile): once the first frame
    /// is shown, which does not wait the milliseconds it takes, or when the synthetic pad is
    /// asked for first. Idempotent.
    void OpenPads();
    /// Before each frame until the sound device has opened (or failed to): starts mixing from
    /// the current game time once it has.
    void StartMixing();
    void HandleEvent(const SDL_Event& event);
    /// A controller plugged in, gone, or one of its buttons or axes moved.
    void HandleController(const SDL_Event& event);
    /// `err` with the program's prefix written.
    std::ostream& Say(std::ostream& err) const;

    Options options;

    Runtime ownRuntime;
    InputQueue inputQueue;
    FrameDriver driver{ownRuntime, inputQueue};
    WindowLayout layout;
    InputEventTranslator translator{inputQueue, layout};
    GamepadTranslator pads{inputQueue};
    std::vector<SDL_GameController*> controllers;
    glm::vec2 stick{0, 0};
    std::unique_ptr<SdlVirtualPad> syntheticPad;
    FramePacer pacer{1.0 / 60, std::nullopt};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlesRenderer> renderer;
    /// The device being opened; taken by StartMixing.
    std::future<std::unique_ptr<SdlAudioDevice>> opening;
    std::string openingError;
    std::ostream* messages = nullptr;
    std::unique_ptr<SdlAudioDevice> audio;
    std::unique_ptr<Mixer> mixer;
    DrawList drawList;
    GlyphAtlas glyphs;
    bool quit = false;
    bool presented = false;
    bool padsOpened = false;
    std::filesystem::path mappingsFile;  // given before the pads opened
    std::ostream* mappingsErr = nullptr;
};

}  // namespace engine
