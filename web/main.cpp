// The browser page: the game on the web backend, started as the desktop program starts it,
// writing the headless runner's event lines to the browser's console.
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PageOptions.h"
#include "SimTrace.h"
#include "engine/ads/AdService.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/web/WebApp.h"
#include "engine/platform/web/WebStorage.h"
#include "frontend/GameStartup.h"
#include "game/Assets/SoundClips.h"
#include "game/Common/Ad/AdmobManager.h"
#include "game/Common/Link/StageLink.h"
#include "game/Common/Link/StageLinkPrompt.h"
#include "game/Common/Settings/SettingOverrides.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

// JavaScript, which the C++ layout would break.
// clang-format off
EM_JS(int, lockstep_can_vibrate, (), {
    return navigator.vibrate ? 1 : 0;
});
EM_JS(void, lockstep_vibrate, (int milliseconds), {
    navigator.vibrate(milliseconds);
});

// The address's fragment ('#' included) as UTF-8: its length, then its bytes; and the address
// without it, so a reload does not offer the same stages again.
EM_JS(int, lockstep_fragment_length, (), { return lengthBytesUTF8(location.hash); });
EM_JS(void, lockstep_fragment_copy, (char* out, int size), {
    stringToUTF8(location.hash, out, size);
});
EM_JS(void, lockstep_fragment_clear, (), {
    history.replaceState(history.state, "", location.pathname + location.search);
});

// Shown in the page in place of the canvas: a player has no console to read.
EM_JS(void, lockstep_show_error, (const char* text), {
    if (Module.showError) Module.showError(UTF8ToString(text));
});
// clang-format on

namespace {

// Set once the page runs; a test's questions before then find nothing.
engine::WebApp* runningApp = nullptr;

/// The address's fragment, cleared from the address when it is a stage link: read once.
std::string TakeStageFragment() {
    std::string fragment(static_cast<size_t>(lockstep_fragment_length()), '\0');
    // The terminating NUL goes to the string's own spare byte.
    lockstep_fragment_copy(fragment.data(), static_cast<int>(fragment.size()) + 1);
    if (!lockstep::StageLink::IsStageFragment(fragment)) return {};
    lockstep_fragment_clear();
    return fragment;
}

int Fail(std::string message) {
    while (!message.empty() && message.back() == '\n') message.pop_back();
    std::cerr << message << "\n";
    lockstep_show_error(message.c_str());
    return 2;
}

}  // namespace

// For the end-to-end test, which presses buttons where a player sees them: the named element's
// box in the canvas's CSS pixels (left, top, width, height), or null when none shows.
extern "C" EMSCRIPTEN_KEEPALIVE const double* lockstep_element_rect(const char* name) {
    static double box[4];
    const std::optional<engine::ElementRect::Rect> rect =
        runningApp ? runningApp->FindElement(name) : std::nullopt;
    if (!rect) return nullptr;
    box[0] = rect->left;
    box[1] = rect->top;
    box[2] = rect->width;
    box[3] = rect->height;
    return box;
}

int main(int argc, char** argv) {
    std::string error;
    const std::optional<lockstep::PageOptions> parsed =
        lockstep::PageOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) return Fail(error);
    static const lockstep::PageOptions options = *parsed;
    // Before the app's first history entry, which would carry the fragment along.
    const std::string stageFragment = TakeStageFragment();
    // Both live as long as the page: Run hands the frames to the browser and never returns.
    static lockstep::GameStartup startup("lockstep", options);
    static engine::WebApp app;
    app.runtime().messages().SetProgram("lockstep", std::cerr);
    std::ostringstream startError;
    if (!startup.Prepare(app.runtime().scenes(), startError)) return Fail(startError.str());
    engine::WebApp::Options page;
    page.audio = !options.mute;
    page.maxDropBytes = lockstep::StageFileLoader::MAX_FILE_BYTES;
    // Made on first use by the clips themselves otherwise, maybe in the middle of play; here,
    // after the first frame, which they would keep off the screen for a third of a second.
    for (const auto* clips :
         {&lockstep::SoundClips::SoundEffects(), &lockstep::SoundClips::Music()}) {
        for (const lockstep::ClipData& clip : *clips) {
            page.later.push_back([sound = clip.Clip] { sound->Prepare(); });
        }
    }
    if (!app.Open(page, startError)) return Fail(startError.str());
    app.runtime().Service<engine::Preferences>().Open(
        std::make_unique<engine::WebStorage>("lockstep-prefs"), {"lockstep", "lockstep-prefs"},
        std::cerr);
    // Where the browser has a motor the settings offer vibration; ?vibrate turns it on for the
    // visit, as it always has.
    if (lockstep_can_vibrate()) {
        app.runtime().Service<engine::Vibration>().SetOutput(lockstep_vibrate);
    }
    app.runtime().Service<lockstep::SettingOverrides>().vibration = options.vibrate;
    // A player is there to close advertisements.
    app.runtime().Service<engine::AdService>().settings().autoCloseAfter = -1;
    static lockstep::SimTrace trace(std::cout, app.runtime().scenes());
    startup.Begin(app.runtime());
    // Asked over the first scene once it is up; a bad link is refused there.
    if (!stageFragment.empty()) lockstep::StageLinkPrompt::Offer(stageFragment);
    // Before the first frame, in which the ads service requests its first interstitial.
    if (options.noAds && lockstep::AdmobManager::I) {
        lockstep::AdmobManager::I->androidInterstitial.clear();
    }
    runningApp = &app;
    app.Run();
}
