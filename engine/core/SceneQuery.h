#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

/// Finds components across every loaded scene of the current runtime, through the runtime's
/// lists of live components by type (no scene walk).
class SceneQuery {
  public:
    /// Every T on active objects, in the scenes' search order (SceneManager::searchOrder), each
    /// in tree order.
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> found;
        ForEach<T>([&](T& t) { found.push_back(&t); });
        return found;
    }
    /// Visits what All returns, in the same order, without a list; the visitor must not add
    /// components of T.
    template <class T, class Visit>
    static void ForEach(Visit&& visit) {
        Runtime::Current().components().ForEachActive<T>(visit);
    }
};

}  // namespace engine
