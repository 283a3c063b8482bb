#pragma once

#include <cstddef>

namespace engine {

/// Base of per-runtime state owned by higher layers (event hubs, tween players, …), created on
/// first use through Runtime::Service<T>() and destroyed with the runtime.
class RuntimeService {
  public:
    virtual ~RuntimeService() = default;

    /// Hands out the dense per-type indexes that ServiceTypeIndex caches.
    static size_t NextTypeIndex();
};

/// A small dense index per service type.
template <class T>
size_t ServiceTypeIndex() {
    static const size_t index = RuntimeService::NextTypeIndex();
    return index;
}

}  // namespace engine
