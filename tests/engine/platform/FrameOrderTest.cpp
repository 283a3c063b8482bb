/*
 * Pins down the order in which a frame does its work, by letting components write to a shared log
 * and comparing the whole log. One test fires a stream that two listeners joined in Awake and in
 * Start. The other uses frame 1 to schedule one of each kind of timed work and frame 2 to see them
 * come due. Comparing complete logs also catches entries that are missing or repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/rx/Sources.h"
#include "engine/rx/Subject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerHandler.h"

using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

/// Subscribes to a shared stream at creation and again before its first frame.
class Listener : public engine::Component {
  public:
    Listener(engine::Observable<> stream, Log& log, std::string tag)
        : stream(std::move(stream)), log(log), tag(std::move(tag)) {}

  protected:
    void Awake() override {
        // AddTo ties the subscription to this component, so it ends when the component's scene is
        // replaced.
        stream.Subscribe([this] { log.push_back(tag + ".fromAwake"); }).AddTo(*this);
    }
    void Start() override {
        stream.Subscribe([this] { log.push_back(tag + ".fromStart"); }).AddTo(*this);
    }

  private:
    engine::Observable<> stream;
    Log& log;
    // Tells the two listeners' entries apart in the log.
    std::string tag;
};

/// Sets up one of each timed thing in frame 1 so that all of them come due in frame 2.
class Conductor : public engine::Component, public engine::PointerHandler {
  public:
    explicit Conductor(Log& log) : log(log) {}
    // Logs without going through Note, so a press delivered in another frame would show up as
    // well.
    void OnPointerDown() override { log.push_back("1 pointer"); }

  protected:
    void Update() override {
        if (engine::Time::frameCount() == 1) {
            // A delay of exactly one frame, taken in frame 1, makes the call and the tween below
            // due in frame 2.
            const double oneFrame = engine::Time::deltaTime();
            engine::EveryUpdate().Subscribe([this] { Note("3b per-frame stream"); }).AddTo(*this);
            Invoke([this] { Note("4 delayed call"); }, oneFrame);
            // The lambda is run once per step and keeps its own flag between steps. The first run
            // only waits for the next frame; later runs write the entry.
            StartRoutine([this, first = true]() mutable {
                if (!first) Note("5 routine");
                first = false;
                return engine::Wait::NextFrame();
            });
            engine::Tweens::ScaleTo(transform(), 2.0f, oneFrame).OnComplete([this] {
                Note("6 tween completion");
            });
        } else if (engine::Time::frameCount() == 2) {
            Note("3 update");
            // Destroy is called in the middle of Update, yet "7 destroyed" is expected after the
            // tween's completion: the object's end waits until later in the frame.
            GameObject::Destroy(*GameObject::Find("Doomed"));
            engine::Runtime::Current().scenes().SetBackgroundLoadingPriority(
                engine::ThreadPriority::High);
            // Requested during Update of frame 2 and expected to be announced, as the last entry,
            // in that same frame.
            engine::Runtime::Current().scenes().LoadSceneAsync("Next");
        }
    }

  public:
    void Note(const std::string& what) {
        // The stream and the routine go on every frame, so entries outside frame 2 are dropped
        // here.
        if (engine::Time::frameCount() == 2) log.push_back(what);
    }

  private:
    Log& log;
};

class Doomed : public engine::Component {
  public:
    explicit Doomed(Log& log) : log(log) {}

  protected:
    void OnDestroy() override { log.push_back("7 destroyed"); }

  private:
    Log& log;
};

}  // namespace

TEST(FrameOrder, HandlersSubscribedAtCreationRunBeforeThoseSubscribedBeforeTheFirstFrame) {
    // The log and the subject are declared before the app and so outlive it; the listeners hold a
    // reference to the log.
    Log log;
    engine::Subject<> announce;
    engine::HeadlessApp app;
    app.runtime().scenes().Register("Game", [&](engine::Scene& scene) {
        scene.CreateObject("A").AddComponent<Listener>(announce.AsObservable(), log, "a");
        scene.CreateObject("B").AddComponent<Listener>(announce.AsObservable(), log, "b");
    });
    app.runtime().scenes().LoadScene("Game");
    app.Step();
    announce.OnNext();
    // Both Awake calls come before either Start, so the order is not a, a, b, b.
    EXPECT_EQ(log, (Log{"a.fromAwake", "b.fromAwake", "a.fromStart", "b.fromStart"}));
    app.runtime().scenes().LoadScene("Game");  // the old listeners end with their scene
    app.Step();
    log.clear();
    announce.OnNext();
    // Had the first pair of listeners survived the reload, there would be 8 entries.
    EXPECT_EQ(log.size(), 4u);
}

TEST(FrameOrder, OneFrameRunsItsPhasesInOrder) {
    Log log;
    engine::HeadlessApp app;
    app.runtime().scenes().Register("Next", [](engine::Scene&) {});
    app.runtime().scenes().AddSceneLoadedListener(
        [&](engine::Scene& s, engine::LoadSceneMode) { log.push_back("8 loaded " + s.name()); });
    GameObject& doomed = GameObject::Create("Doomed");
    doomed.AddComponent<Doomed>(log);
    GameObject& conductor = GameObject::Create("Conductor");
    conductor.AddComponent<Conductor>(log);
    // The conductor is kept when "Next" is loaded.
    GameObject::DontDestroyOnLoad(conductor);
    app.Step();
    // Given between the two steps, so the press is handled at the start of frame 2, ahead of
    // Update.
    app.input().PressOn("Conductor");
    app.Step();
    EXPECT_EQ(log, (Log{"1 pointer", "3 update", "3b per-frame stream", "4 delayed call",
                        "5 routine", "6 tween completion", "7 destroyed", "8 loaded Next"}));
}
