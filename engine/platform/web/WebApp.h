#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <emscripten/html5.h>
#include <glm/vec2.hpp>

#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ElementRect.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GamepadTranslator.h"
#include "engine/platform/InputEventTranslator.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/WindowLayout.h"
#include "engine/platform/web/WebAudioDevice.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

/// The game in a browser page: a WebGL 2 canvas filling the page's safe area, pointer, touch,
/// key and pad input, Web Audio sound started by the first press, frames on the browser's
/// animation clock. The browser's events go to the same pieces the desktop uses:
/// WindowLayout, InputEventTranslator and FramePacer.
class WebApp {
  public:
    /// What the page tells the app; it names no product of its own.
    struct Options {
        /// The canvas's CSS selector.
        std::string canvas = "#canvas";
        bool audio = true;
        /// Files dropped on the page are read up to this many bytes and given to the game as
        /// InputQueue drops (a larger one as too large); 0 leaves drops to the browser.
        size_t maxDropBytes = 0;
        /// What can wait until the first frame is on the screen: done one item an animation
        /// frame after it, the game held meanwhile, so the page shows sooner and play never
        /// sees the time it takes.
        std::vector<std::function<void()>> later;
    };

    /// Makes the runtime (current from now on); the canvas comes with Open.
    WebApp();
    ~WebApp();

    Runtime& runtime() { return ownRuntime; }
    /// Where a named UI element shows, in the canvas's CSS pixels.
    std::optional<ElementRect::Rect> FindElement(const std::string& name) const {
        return ElementRect::InWindow(name, layout);
    }

    /// Makes the WebGL 2 context and the renderer and listens to the page's events. False,
    /// with a line on `err`, when the browser has no WebGL 2. `err` must outlive the app.
    bool Open(const Options& options, std::ostream& err);
    /// Hands the frames to the browser's animation clock and returns for good (the page goes
    /// on running the app, which must therefore live as long as the page).
    [[noreturn]] void Run();

  private:
    /// One animation frame: the back presses, the canvas size, then a game frame paced as the
    /// desktop's, none while the page is hidden.
    void Frame();
    void FollowCanvasSize();
    /// Before each game frame: the buttons and stick of the pads the browser knows of, as
    /// changes since the last frame.
    void PollPads();
    void Render();
    /// The files the page's drop handler has read since the last frame, into the input queue.
    void TakeDrops();
    /// From a press's event handler: starts the sound, which browsers allow only there.
    void StartAudio();
    /// A mouse event's point in the canvas's CSS pixels (origin top left).
    glm::vec2 OnCanvas(const EmscriptenMouseEvent& event) const;

    // The page's event handlers; true keeps the browser from acting on the event itself
    // (scrolling, zooming, making mouse events from a touch).
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    Options options;
    std::ostream* messages = nullptr;

    Runtime ownRuntime;
    InputQueue inputQueue;
    FrameDriver driver{ownRuntime, inputQueue};
    WindowLayout layout;
    InputEventTranslator translator{inputQueue, layout};
    GamepadTranslator pads{inputQueue};
    /// The pad buttons held at the last poll, one bit each in PadButton's order.
    int padBits = 0;
    static constexpr int PAD_BUTTONS = 10;
    FramePacer pacer{1.0 / 60, std::nullopt};
    intptr_t context = 0;
    std::unique_ptr<GlesRenderer> renderer;
    std::unique_ptr<WebAudioDevice> audio;
    std::unique_ptr<Mixer> mixer;
    DrawList drawList;
    GlyphAtlas glyphs;
    /// The canvas's size in CSS pixels and in drawable pixels, as last followed.
    double cssWidth = 0, cssHeight = 0;
    int pixelWidth = 0, pixelHeight = 0;
    /// When the last touch event came (ms); the mouse events browsers make from a touch
    /// follow it closely.
    double lastTouch = -1e9;
    /// 0 before the first frame; then 1 + the items of Options::later done.
    size_t framesDrawn = 0;
};

}  // namespace engine
