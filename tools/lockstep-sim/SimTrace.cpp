/*
 * Subscribes to the game's event streams and writes each publish as one JSON line. Line opens the
 * object with time, frame and event name; the handler then appends its own fields and must close
 * the brace itself. The handlers capture the trace by pointer, so it has to stay in place while
 * they are attached. End writes the store's contents as the last line, after the run.
 */
#include "SimTrace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "engine/ads/AdService.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Links.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Input/InputListener.h"
#include "game/Game/Timer/GameTimer.h"

namespace lockstep {

namespace {

const char* AdEventName(engine::AdService::Event event) {
    switch (event) {
        case engine::AdService::Event::Show:
            return "show";
        case engine::AdService::Event::Closed:
            return "closed";
        case engine::AdService::Event::Failed:
            return "failed";
    }
    // Reached only by a value outside the cases above; the line stays valid JSON.
    return "?";
}

const char* StateName(GameState state) {
    switch (state) {
        case GameState::Loading:
            return "Loading";
        case GameState::Initialize:
            return "Initialize";
        case GameState::Waiting:
            return "Waiting";
        case GameState::Play:
            return "Play";
        case GameState::Clear:
            return "Clear";
        case GameState::GameOver:
            return "GameOver";
        case GameState::Pause:
            return "Pause";
    }
    return "?";
}

/// Shortest text that reads back as the same float, so lines are stable and readable.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";  // JSON has no NaN or infinity
    char buffer[32];
    // Tries one more significant digit until the text converts back to the same float. The float
    // nearest 0.1 stops at "0.1" after one digit, though as a double it is 0.100000001490116; 0.25
    // fails as "0.2" and stops at two digits.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (static_cast<float>(std::strtod(buffer, nullptr)) == static_cast<float>(value)) break;
    }
    return buffer;
}

}  // namespace

std::ostream& SimTrace::Line(std::ostream& out, const char* ev) {
    char head[96];
    std::snprintf(head, sizeof head, "{\"t\":%.4f,\"frame\":%llu,\"ev\":\"%s\"",
                  engine::Time::time(), static_cast<unsigned long long>(engine::Time::frameCount()),
                  ev);
    return out << head;
}

SimTrace::SimTrace(std::ostream& stream, engine::SceneManager& sceneManager)
    : out(stream), scenes(sceneManager) {
    // Leaves the object open, so that load and game over can add their id or lane before the
    // brace.
    auto state = [this](GameState s) { Line("state") << ",\"state\":\"" << StateName(s) << "\""; };
    // Takes the state from the handler at the moment of the publish, which lets one callback serve
    // all the events without extra fields.
    auto plain = [this, state] {
        state(GameStateHandler::Current());
        out << "}\n";
    };
    subscriptions.push_back(GameStateHandler::OnLoadEvent().Subscribe([this, state](int id) {
        state(GameState::Loading);
        out << ",\"id\":" << id << "}\n";
    }));
    subscriptions.push_back(GameStateHandler::OnInitializeEvent().Subscribe(plain));
    subscriptions.push_back(GameStateHandler::OnWaitingEvent().Subscribe(plain));
    subscriptions.push_back(GameStateHandler::OnPlayEvent().Subscribe(plain));
    subscriptions.push_back(GameStateHandler::OnClearEvent().Subscribe(plain));
    subscriptions.push_back(GameStateHandler::OnGameOverEvent().Subscribe([this, state](Lane lane) {
        state(GameState::GameOver);
        out << ",\"lane\":\"" << (lane == Lane::First ? "First" : "Second") << "\"}\n";
    }));
    subscriptions.push_back(GameStateHandler::OnPauseEvent().Subscribe(plain));
    subscriptions.push_back(GameTimer::Timing().Subscribe(
        [this](int count) { Line("tick") << ",\"count\":" << count << "}\n"; }));
    subscriptions.push_back(GameTimer::HalfTiming().Subscribe(
        [this](int count) { Line("half") << ",\"count\":" << count << "}\n"; }));
    subscriptions.push_back(
        InputListener::OnTapEvent().Subscribe([this] { Line("tap") << "}\n"; }));
    subscriptions.push_back(
        AudioManager::OnSERequest().Subscribe([this](const std::string& name, float volume) {
            // Names come from the game as free text and need JSON quoting; the fixed words from
            // StateName and AdEventName can go between plain quotes.
            Line("se") << ",\"name\":" << engine::Utf8::Quote(name)
                       << ",\"volume\":" << Number(volume) << "}\n";
        }));
    // Current() is read here, so the advertisement service must exist before the trace is made;
    // RunSim builds the app first.
    subscriptions.push_back(
        engine::AdService::Current().OnAdEvent().Subscribe([this](engine::AdService::Event event) {
            Line("ad") << ",\"what\":\"" << AdEventName(event) << "\"}\n";
        }));
    // This listener is known by a number rather than held as a Subscription, so the destructor has
    // to remove it by hand.
    sceneListener =
        sceneManager.AddSceneLoadedListener([this](engine::Scene& scene, engine::LoadSceneMode) {
            Line("scene") << ",\"name\":" << engine::Utf8::Quote(scene.name()) << "}\n";
        });
}

// The listener's lambda points at this object and must not outlive it. The scene manager is held
// by reference, so it has to outlive the trace.
SimTrace::~SimTrace() {
    scenes.RemoveSceneLoadedListener(sceneListener);
}

// Each call adds another subscription, so calling it twice would print every link twice.
void SimTrace::TraceLinks() {
    subscriptions.push_back(
        engine::Links::Current().OnOpen().Subscribe([this](const std::string& url) {
            Line("link") << ",\"url\":" << engine::Utf8::Quote(url) << "}\n";
        }));
}

// An empty store gives "prefs":{}. With two entries the tail reads like "prefs":{"a":1,"b":0.5}},
// the comma coming before every entry but the first.
void SimTrace::End(const engine::PreferenceStore& prefs) {
    Line("end") << ",\"prefs\":{";
    bool first = true;
    for (const auto& [key, value] : prefs.All()) {
        out << (first ? "" : ",") << engine::Utf8::Quote(key) << ":";
        first = false;
        if (const int* i = std::get_if<int>(&value)) {
            out << *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            out << Number(*f);
        } else {
            // What is neither int nor float must be a string here; std::get throws on any other
            // alternative.
            out << engine::Utf8::Quote(std::get<std::string>(value));
        }
    }
    // The first brace closes prefs, the second the line's object.
    out << "}}\n";
}

}  // namespace lockstep
