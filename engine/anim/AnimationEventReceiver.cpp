#include "engine/anim/AnimationEventReceiver.h"

namespace engine {

bool AnimationEventReceiver::ReceiveAnimationEvent(const std::string& name) const {
    for (const auto& [key, fn] : operations) {
        if (key != name) continue;
        // A copy: the operation may register or replace operations while it runs.
        const std::function<void()> call = fn;
        call();
        return true;
    }
    return false;
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, std::function<void()> fn) {
    for (auto& [key, existing] : operations) {
        if (key == name) {
            existing = std::move(fn);
            return;
        }
    }
    operations.emplace_back(std::move(name), std::move(fn));
}

}  // namespace engine
