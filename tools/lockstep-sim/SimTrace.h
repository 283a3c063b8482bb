#pragma once

#include <ostream>
#include <vector>

#include "engine/rx/Subscription.h"

namespace engine {
class PreferenceStore;
class SceneManager;
}  // namespace engine

namespace lockstep {

/// Prints one JSON object per line for every publish of the game's streams, as it is
/// published: before its subscribers run, because the trace subscribes first.
class SimTrace {
  public:
    /// Subscribes to every stream; must be made before any scene is built.
    SimTrace(std::ostream& out, engine::SceneManager& scenes);
    ~SimTrace();

    /// From now on also a "link" line, with the address, for every link the game opens.
    void TraceLinks();
    /// The closing line, with the preference store's contents; keys and strings that are not
    /// valid UTF-8 have U+FFFD for their stray bytes, so the line stays JSON.
    void End(const engine::PreferenceStore& prefs);

    /// Starts a line with the frame's time and number and the event name; the caller adds
    /// its fields and the closing brace.
    static std::ostream& Line(std::ostream& out, const char* ev);

  private:
    std::ostream& Line(const char* ev) { return Line(out, ev); }

    std::ostream& out;
    engine::SceneManager& scenes;
    int sceneListener;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace lockstep
