#pragma once

#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"

namespace engine {

class Component;

/// Move-only owner of one subscription. It ends what it holds when disposed, destroyed or
/// assigned over, so a member Subscription lives exactly as long as its owner; AddTo hands it
/// to a component instead. Dropping the Subscription a Subscribe returns would end that
/// subscription at once, which is why the type is [[nodiscard]].
class [[nodiscard]] Subscription {
  public:
    /// An empty subscription: disposing it does nothing.
    Subscription() = default;
    /// Takes over target (null gives an empty subscription); sources and operators call this.
    explicit Subscription(std::shared_ptr<Disposable> target) : target(std::move(target)) {}
    /// Takes over other's subscription, leaving other empty.
    Subscription(Subscription&&) noexcept = default;
    /// Ends what this held, then takes over other's.
    Subscription& operator=(Subscription&& other) noexcept;
    /// Ends what it still holds.
    ~Subscription() { Dispose(); }

    /// Ends the subscription now; later calls, and calls after the source has gone, do nothing.
    void Dispose();
    /// Keeps the subscription going until the component is destroyed (deactivating it does
    /// not end it); this Subscription is left empty.
    void AddTo(Component& component) &&;

  private:
    std::shared_ptr<Disposable> target;
};

}  // namespace engine
