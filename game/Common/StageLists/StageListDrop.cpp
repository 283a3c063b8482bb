/*
 * Takes a stage file's contents through parsing to either a new list and the stage select, or a
 * refusal. Open does the work for text already in memory, and Take feeds it dropped files or
 * refuses those that could not be read. These are static, so they work without an instance; the
 * registered one only supplies the notice template and the drop subscription.
 */
#include "game/Common/StageLists/StageListDrop.h"

#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "game/Common/StageLists/StageLists.h"
#include "game/Common/Transition/SceneName.h"
#include "game/Common/UI/NoticeBanner.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace lockstep {

namespace {

// Allocated once and never freed, so the handle can still be used by an OnDestroy that runs during
// program exit.
engine::Handle<StageListDrop>& Instance() {
    static auto* instance = new engine::Handle<StageListDrop>();
    return *instance;
}

}  // namespace

bool StageListDrop::Open(const std::string& name, std::string_view contents) {
    StageFileLoader::Result loaded = StageFileLoader::Parse(contents, name);
    if (!loaded.ok()) {
        Refuse(loaded.error);
        return false;
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    // The list changes before the scene is requested, so the stage select is built from the new
    // one. The result is ignored because a copy of the shipped list leads to the same scene.
    runtime.Service<StageLists>().PlayCustom(name, std::move(loaded.stages), loaded.text);
    // Over any transition in hand: a scene about to come would play the list left behind.
    runtime.scenes().LoadSceneInstead(ToString(SceneName::Select));
    return true;
}

void StageListDrop::Take(const engine::DroppedFile& file) {
    if (file.contents.ok()) {
        Open(file.name, file.contents.bytes);
        return;
    }
    Refuse(engine::Utf8::Printable(file.name) + ": " +
           file.contents.Problem(StageFileLoader::FILE_KIND, StageFileLoader::MAX_FILE_BYTES));
}

void StageListDrop::Refuse(const std::string& message) {
    // Logged before the instance is looked up, so a refusal is reported even when no notice can be
    // shown.
    engine::Runtime::Current().messages().Line() << message << "\n";
    StageListDrop* self = Instance().Get();
    if (!self || !self->noticeTemplate) return;
    if (engine::GameObject* old = self->shown.Get()) engine::GameObject::Destroy(*old);
    engine::GameObject& notice = engine::GameObject::Instantiate(self->noticeTemplate);
    // Kept across loads, so a scene change already under way doesn't take the message away.
    engine::GameObject::DontDestroyOnLoad(notice);
    if (auto* banner = notice.GetComponentInChildren<NoticeBanner>()) banner->Say(message);
    self->shown = notice;
}

NoticeBanner* StageListDrop::notice() const {
    engine::GameObject* up = shown.Get();
    return up ? up->GetComponentInChildren<NoticeBanner>() : nullptr;
}

void StageListDrop::Awake() {
    // A later copy leaves before subscribing; otherwise one drop would be handled twice.
    if (Instance().Get()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance() = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    engine::FileDrop::OnDrop()
        .Subscribe([](const engine::DroppedFile& file) { Take(file); })
        .AddTo(*this);
}

void StageListDrop::OnDestroy() {
    // A discarded copy also comes through here and must not clear the kept instance's
    // registration.
    if (Instance().Get() == this) Instance() = nullptr;
}

}  // namespace lockstep
