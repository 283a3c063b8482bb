#include "engine/platform/web/WebApp.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/platform/FileContents.h"
#include "engine/platform/Links.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/web/WebUrlOpener.h"
#include "engine/render/Screen.h"
#include "engine/render/gles/GameAreaRender.h"

// JavaScript, which the C++ layout would break.
// clang-format off
// The phone's back gesture or key leaves the page's current history entry: one entry is
// pushed ahead of the page's own and pushed again after every back, each press counted for
// the next frame.
EM_JS(void, lockstep_back_listen, (), {
    Module.lockstepBacks = 0;
    history.pushState({lockstep : true}, "");
    addEventListener(
        "popstate", function() {
            Module.lockstepBacks++;
            history.pushState({lockstep : true}, "");
        });
    // A fragment typed or pasted into the open page's address is a new address, not a back:
    // the page starts over to read it, as it reads one it opens with.
    addEventListener(
        "hashchange", function() {
            if (location.hash.length > 1) location.reload();
        });
});

EM_JS(int, lockstep_back_take, (), {
    const backs = Module.lockstepBacks;
    Module.lockstepBacks = 0;
    return backs;
});

// Pads are polled only while the page has been told of one: most players never bring one.
EM_JS(void, lockstep_pads_listen, (), {
    Module.lockstepPads = 0;
    addEventListener("gamepadconnected", function() { Module.lockstepPads++; });
    addEventListener("gamepaddisconnected", function() {
        Module.lockstepPads = Math.max(0, Module.lockstepPads - 1);
    });
});

// The buttons held on every pad, one bit each in PadButton's order, from the standard
// layout's indexes (0 to 3 the face buttons, 9 Start, 8 Back, 12 to 15 the d-pad); the most
// deflected left stick into stick[0] and stick[1]. -1 with no pad connected.
EM_JS(int, lockstep_pads_read, (float* stick), {
    if (!Module.lockstepPads || !navigator.getGamepads) return -1;
    const INDEXES = [0, 1, 2, 3, 9, 8, 12, 13, 14, 15];
    let bits = 0, x = 0, y = 0;
    for (const pad of navigator.getGamepads()) {
        if (!pad || !pad.connected) continue;
        INDEXES.forEach(function(index, bit) {
            if (pad.buttons[index] && pad.buttons[index].pressed) bits |= 1 << bit;
        });
        if (pad.axes.length >= 2 &&
            Math.abs(pad.axes[0]) + Math.abs(pad.axes[1]) > Math.abs(x) + Math.abs(y)) {
            x = pad.axes[0];
            y = pad.axes[1];
        }
    }
    HEAPF32[stick >> 2] = x;
    HEAPF32[(stick >> 2) + 1] = y;
    return bits;
});
// A file dropped anywhere on the page is read as text (one at a time: the first of several),
// unless it is over the bound, and queued for the next frame: {name, text} or {name, failure}
// with 1 for unreadable (and its reason) or 2 for too large.
EM_JS(void, lockstep_drop_listen, (double maxBytes), {
    Module.lockstepDrops = [];
    addEventListener("dragover", function(event) {
        event.preventDefault();
        event.dataTransfer.dropEffect = "copy";
    });
    addEventListener("drop", function(event) {
        event.preventDefault();
        const file = event.dataTransfer.files[0];
        if (!file) return;
        if (file.size > maxBytes) {
            Module.lockstepDrops.push({name : file.name, failure : 2, reason : ""});
            return;
        }
        file.text().then(
            function(text) { Module.lockstepDrops.push({name : file.name, text : text}); },
            function(why) {
                Module.lockstepDrops.push({name : file.name, failure : 1, reason : String(why)});
            });
    });
});

EM_JS(int, lockstep_drop_count, (), { return Module.lockstepDrops ? Module.lockstepDrops.length : 0; });

// The first queued drop's name, text or reason, as UTF-8 bytes: its length, then its bytes.
EM_JS(int, lockstep_drop_length, (int part), {
    const drop = Module.lockstepDrops[0];
    return lengthBytesUTF8([ drop.name, drop.text || "", drop.reason || "" ][part]);
});
EM_JS(void, lockstep_drop_copy, (int part, char* out, int size), {
    const drop = Module.lockstepDrops[0];
    stringToUTF8([ drop.name, drop.text || "", drop.reason || "" ][part], out, size);
});
EM_JS(int, lockstep_drop_failure, (), { return Module.lockstepDrops[0].failure || 0; });
EM_JS(void, lockstep_drop_done, (), { Module.lockstepDrops.shift(); });
// clang-format on

namespace engine {

namespace {

// Mouse events this soon after a touch are the browser's copies of it.
constexpr double TOUCH_MOUSE_MS = 1000;

InputEventTranslator::Key KeyOf(const char* key) {
    if (std::strcmp(key, " ") == 0 || std::strcmp(key, "Enter") == 0) {
        return InputEventTranslator::Key::PlayArea;
    }
    if (std::strcmp(key, "Escape") == 0) return InputEventTranslator::Key::Back;
    if (std::strcmp(key, "ArrowUp") == 0) return InputEventTranslator::Key::Up;
    if (std::strcmp(key, "ArrowDown") == 0) return InputEventTranslator::Key::Down;
    if (std::strcmp(key, "ArrowLeft") == 0) return InputEventTranslator::Key::Left;
    if (std::strcmp(key, "ArrowRight") == 0) return InputEventTranslator::Key::Right;
    if (std::strcmp(key, "m") == 0 || std::strcmp(key, "M") == 0) {
        return InputEventTranslator::Key::Mute;
    }
    return InputEventTranslator::Key::Other;
}

// What one notch of a mouse wheel reports, by the event's unit: Chromium's pixels and
// Firefox's lines; a page is taken as one notch.
double NotchesOf(const EmscriptenWheelEvent& event) {
    switch (event.deltaMode) {
        case DOM_DELTA_PIXEL:
            return event.deltaY / 100;
        case DOM_DELTA_LINE:
            return event.deltaY / 3;
        default:
            return event.deltaY;
    }
}

// One part of the first queued drop: 0 its name, 1 its text, 2 the reason it was not read.
std::string DropPart(int part) {
    std::string bytes(static_cast<size_t>(lockstep_drop_length(part)), '\0');
    // The terminating NUL goes to the string's own spare byte.
    lockstep_drop_copy(part, bytes.data(), static_cast<int>(bytes.size()) + 1);
    return bytes;
}

bool PageHidden() {
    EmscriptenVisibilityChangeEvent status{};
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

}  // namespace

WebApp::WebApp() {
    ownRuntime.Service<Links>().SetOpener(std::make_unique<WebUrlOpener>());
}

WebApp::~WebApp() {
    ownRuntime.Shutdown();
    ownRuntime.Service<Preferences>().SaveNow();
}

bool WebApp::Open(const Options& given, std::ostream& err) {
    options = given;
    messages = &err;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    context = emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0) {
        err << "this browser has no WebGL 2\n";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    renderer = std::make_unique<GlesRenderer>();
    if (!renderer->error().empty()) {
        err << renderer->error() << "\n";
        return false;
    }
    FollowCanvasSize();
    const char* canvas = options.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // Up and moves anywhere: a press that leaves the canvas still drags and ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(canvas, this, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    lockstep_back_listen();
    lockstep_pads_listen();
    if (options.maxDropBytes > 0) lockstep_drop_listen(static_cast<double>(options.maxDropBytes));
    return true;
}

void WebApp::Run() {
    pacer.Start(emscripten_get_now() / 1000);
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebApp*>(self)->Frame(); }, this, 0,
                                 EM_TRUE);
    __builtin_unreachable();  // the call above never returns
}

void WebApp::Frame() {
    for (int backs = lockstep_back_take(); backs > 0; --backs) inputQueue.Back();
    TakeDrops();
    // The first frame stays up while what could wait is done, a piece a frame; the game's
    // clock then starts anew, so none of it counts as a stall of play.
    if (framesDrawn > 0 && framesDrawn <= options.later.size()) {
        options.later[framesDrawn++ - 1]();
        if (framesDrawn > options.later.size()) pacer.Start(emscripten_get_now() / 1000);
        return;
    }
    const bool hidden = PageHidden();
    const int64_t queued = audio ? audio->queuedFrames() : 0;
    const std::optional<double> delta =
        pacer.NextDelta(emscripten_get_now() / 1000, hidden, queued);
    if (!delta) return;
    FollowCanvasSize();
    PollPads();
    driver.Step(*delta);
    if (mixer) mixer->Mix();
    Render();
    if (framesDrawn == 0) framesDrawn = 1;
}

void WebApp::PollPads() {
    float stick[2] = {0, 0};
    const int bits = lockstep_pads_read(stick);
    if (bits < 0) {
        // The last pad went: what it held is let go.
        if (padBits != 0) pads.ReleaseAll();
        padBits = 0;
        return;
    }
    pads.Tick(emscripten_get_now() / 1000);
    for (int i = 0; i < PAD_BUTTONS; ++i) {
        const bool down = (bits >> i) & 1;
        if (down != (((padBits >> i) & 1) != 0)) pads.SetButton(static_cast<PadButton>(i), down);
    }
    padBits = bits;
    pads.SetStick({stick[0], stick[1]});
}

void WebApp::TakeDrops() {
    for (; lockstep_drop_count() > 0; lockstep_drop_done()) {
        FileContents contents;
        switch (lockstep_drop_failure()) {
            case 0:
                contents = FileContents::Of(DropPart(1));
                break;
            case 1:
                contents.failure = FileContents::Failure::UNREADABLE;
                contents.reason = DropPart(2);
                break;
            default:
                contents.failure = FileContents::Failure::TOO_LARGE;
                break;
        }
        inputQueue.Drop({DropPart(0), std::move(contents)});
    }
}

void WebApp::FollowCanvasSize() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(options.canvas.c_str(), &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pixelsX = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int pixelsY = std::max(1, static_cast<int>(std::lround(height * ratio)));
    if (width == cssWidth && height == cssHeight && pixelsX == pixelWidth &&
        pixelsY == pixelHeight) {
        return;
    }
    cssWidth = width;
    cssHeight = height;
    pixelWidth = pixelsX;
    pixelHeight = pixelsY;
    emscripten_set_canvas_element_size(options.canvas.c_str(), pixelsX, pixelsY);
    layout.Resize({std::max(1, static_cast<int>(std::lround(width))),
                   std::max(1, static_cast<int>(std::lround(height)))},
                  {pixelsX, pixelsY});
    ownRuntime.Service<Screen>().SetSize(layout.gameArea().width, layout.gameArea().height);
}

void WebApp::Render() {
    GameAreaRender::Draw(*renderer, drawList, glyphs, layout);
}

void WebApp::StartAudio() {
    if (!options.audio) return;
    if (audio) {
        audio->Resume();
        return;
    }
    audio = WebAudioDevice::Open();
    if (!audio) {
        *messages << "this browser has no Web Audio; running silent\n";
        options.audio = false;
        return;
    }
    mixer = std::make_unique<Mixer>(*audio);
}

glm::vec2 WebApp::OnCanvas(const EmscriptenMouseEvent& event) const {
    // Relative to the canvas, also for a point outside it.
    double left = 0, top = 0;
    EM_ASM(
        {
            const box = document.querySelector(UTF8ToString($0)).getBoundingClientRect();
            HEAPF64[$1 >> 3] = box.left;
            HEAPF64[$2 >> 3] = box.top;
        },
        options.canvas.c_str(), &left, &top);
    return {static_cast<float>(event.clientX - left), static_cast<float>(event.clientY - top)};
}

EM_BOOL WebApp::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    const bool fromTouch = event->timestamp - app.lastTouch < TOUCH_MOUSE_MS;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // Only a held left button drags; the translator ignores moves without a press.
        if ((event->buttons & 1) != 0)
            app.translator.OnMouseMotion(app.OnCanvas(*event), fromTouch);
        return EM_FALSE;
    }
    if (event->button != 0) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    app.StartAudio();
    app.translator.OnMouseButton({down, fromTouch, app.OnCanvas(*event)});
    return down ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebApp::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    // Down the page is towards the user: the other way round from the translator's notches.
    app.translator.OnWheel(app.OnCanvas(event->mouse), static_cast<float>(-NotchesOf(*event)));
    return EM_TRUE;
}

EM_BOOL WebApp::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    app.lastTouch = event->timestamp;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        app.translator.OnFocusLost();
        return EM_TRUE;
    }
    const bool moved = type == EMSCRIPTEN_EVENT_TOUCHMOVE;
    if (!moved) app.StartAudio();
    const bool down = moved || type == EMSCRIPTEN_EVENT_TOUCHSTART;
    const glm::vec2 size{static_cast<float>(std::max(1.0, app.cssWidth)),
                         static_cast<float>(std::max(1.0, app.cssHeight))};
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const InputEventTranslator::Finger finger{down,
                                                  false,
                                                  touch.identifier,
                                                  {static_cast<float>(touch.targetX) / size.x,
                                                   static_cast<float>(touch.targetY) / size.y}};
        // The translator follows only the latest finger's moves.
        if (moved) {
            app.translator.OnFingerMotion(finger);
        } else {
            app.translator.OnFinger(finger);
        }
    }
    return EM_TRUE;
}

EM_BOOL WebApp::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    const InputEventTranslator::Key key = KeyOf(event->key);
    if (key == InputEventTranslator::Key::Other) return EM_FALSE;
    app.StartAudio();
    app.translator.OnKey({type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0, key});
    return EM_TRUE;
}

EM_BOOL WebApp::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebApp*>(self)->translator.OnFocusLost();
    return EM_FALSE;
}

EM_BOOL WebApp::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    // A hidden page may never come back: what changed is saved now.
    if (event->hidden) {
        app.translator.OnFocusLost();
        app.ownRuntime.Service<Preferences>().SaveNow();
    }
    return EM_FALSE;
}

}  // namespace engine
