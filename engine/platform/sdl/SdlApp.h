#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/InputQueue.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

class SdlAudioDevice;

/// The game in a desktop window: SDL2 for the window, input and sound, OpenGL ES 3 for drawing.
/// The portrait game area keeps a 9:16 aspect or taller; wider windows get bars at the sides.
class SdlApp {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool audio = true;
        bool hidden = false;  // no window on screen (benchmarks)
        /// The elements the keys press: Space and Enter the play area, Escape the back
        /// button (ignored while no active element carries the name).
        std::string playAreaName;
        std::string backButtonName;
    };

    /// Makes the runtime (current from now on); the window comes with Open.
    SdlApp();
    ~SdlApp();

    /// Opens the window, the GL context, the renderer and, when asked, the audio device (none:
    /// one line on `err`, and the game runs silent). False, with a line on `err`, when there is
    /// no window or GL context.
    bool Open(const Options& options, std::ostream& err);

    Runtime& runtime() { return ownRuntime; }
    InputQueue& input() { return inputQueue; }

    /// Handles the window's events: pointer and key presses into the input queue, resizes,
    /// F11, focus loss. False once the user has asked to quit.
    bool PollEvents();
    /// Minimised or hidden: the game should not be stepped.
    bool suspended() const;
    /// Runs one game frame of `delta` seconds and mixes its sound.
    void Step(double delta);
    /// Draws the current state and shows it.
    void RenderAndPresent();
    /// Draw calls of the last frame drawn.
    size_t drawCalls() const { return renderer->drawCalls(); }
    /// Writes the last frame drawn as a PNG; false, with a line on `err`, when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file, std::ostream& err);
    /// Before a scripted frame of `delta`: waits until the sound device has room for it, so a
    /// scripted run keeps pace with its sound. Returns at once without a device.
    void PaceToAudio(double delta);
    /// The interactive loop until the user quits: frames of one display period paced by the
    /// sound device when there is one, otherwise measured on the wall clock; a stall counts as
    /// at most FrameDriver::MAX_FRAME_DELTA; no frames while minimised.
    void RunInteractive();
    /// Ends the run as an application quit does (objects destroyed, store saved). Idempotent.
    void Quit();

  private:
    void UpdateLayout();
    void Render();
    /// Before the first frame, once the first scene is built.
    void StartMixing();
    glm::vec2 ToScreen(float drawableX, float drawableY) const;
    void HandleEvent(const SDL_Event& event);
    /// The measured delta, snapped to the display's period when within its jitter, so a
    /// steady display gives exactly even frames (and even ticks).
    double Snap(double measured) const;
    /// With sound: one display period, or after a slow frame the time the device played.
    double PacedDelta() const;
    /// Space and Enter, the keys that press the play area.
    static bool IsPressKey(SDL_Keycode key);

    Options keyTargets;  // the names the keys press

    Runtime ownRuntime;
    InputQueue inputQueue;
    FrameDriver driver{ownRuntime, inputQueue};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlesRenderer> renderer;
    std::unique_ptr<SdlAudioDevice> audio;
    std::unique_ptr<Mixer> mixer;
    DrawList drawList;
    GlyphAtlas glyphs;
    GlesRenderer::Viewport viewport;
    glm::ivec2 drawable{1, 1};
    double displayPeriod = 1.0 / 60;
    bool mouseHeld = false;
    bool keyHeld = false;
    SDL_FingerID finger = 0;
    bool fingerHeld = false;
    bool quit = false;
};

}  // namespace engine
