/*
 * Advances the game by a fixed delta with no window. The constructor gives Links an opener that
 * records, and RunUntil repeats Step until the clock arrives. Quit, which the destructor also
 * calls, shuts the runtime down.
 */
#include "engine/platform/headless/HeadlessApp.h"

#include <iostream>
#include <memory>

#include "engine/core/FrameClock.h"
#include "engine/platform/Links.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/file/PreferenceFile.h"

namespace engine {

HeadlessApp::HeadlessApp(double frameDelta) : delta(frameDelta) {
    auto opener = std::make_unique<RecordingUrlOpener>();
    // Taken before the move below, which empties `opener`; openedLinks reads through it.
    links = opener.get();
    ownRuntime.Service<Links>().SetOpener(std::move(opener));
}

HeadlessApp::~HeadlessApp() {
    Quit();
}

void HeadlessApp::OpenPreferences(const std::filesystem::path& file,
                                  const Preferences::Names& names) {
    ownRuntime.Service<Preferences>().Open(std::make_unique<PreferenceFile>(file), names,
                                           std::cerr);
}

void HeadlessApp::Step() {
    driver.Step(delta);
}

void HeadlessApp::RunUntil(double time) {
    while (ownRuntime.clock().time() + FrameClock::TOLERANCE < time) Step();
}

void HeadlessApp::Quit() {
    if (quit) return;
    quit = true;
    ownRuntime.Shutdown();
    // Saved last, so preferences changed during shutdown are written too.
    ownRuntime.Service<Preferences>().SaveNow();
}

}  // namespace engine
