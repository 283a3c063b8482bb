#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Mixed into a component that animation events may call: it names its operations, usually in
/// Awake (`RegisterAnimationEvent("OnNextEnd", [this] { OnNextEnd(); })`), and an Animator on
/// the same object calls them by the names its clips' events carry.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;

    /// Calls the operation registered under `name`; false when there is none.
    bool ReceiveAnimationEvent(const std::string& name) const;

  protected:
    /// Makes `fn` the operation called by events named `name` (replacing an earlier one).
    void RegisterAnimationEvent(std::string name, std::function<void()> fn);

  private:
    std::vector<std::pair<std::string, std::function<void()>>> operations;
};

}  // namespace engine
