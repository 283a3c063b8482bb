#include <gtest/gtest.h>

#include <functional>

#include "RxTestSupport.h"
#include "engine/rx/Subject.h"

namespace {

class OnDestroyRuns : public engine::Component {
  public:
    std::function<void()> fn;

  protected:
    void OnDestroy() override {
        if (fn) fn();
    }
};

class LateBinding : public rxtest::FrameTest {};

}  // namespace

// A subscription bound to a component that is already being torn down ends at once: nothing
// would be left to end it later, and its callback would reach freed memory.
TEST_F(LateBinding, AddToARetiredComponentEndsTheSubscriptionAtOnce) {
    engine::Subject<> stream;
    auto& gone = engine::GameObject::Create("Gone").AddComponent<OnDestroyRuns>();
    auto& later = engine::GameObject::Create("Later").AddComponent<OnDestroyRuns>();
    int calls = 0;
    later.fn = [&] { stream.AsObservable().Subscribe([&] { ++calls; }).AddTo(gone); };
    engine::GameObject::Destroy(gone.gameObject());
    engine::GameObject::Destroy(later.gameObject());
    Step();
    stream.OnNext();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stream.observerCount(), 0u);
}
