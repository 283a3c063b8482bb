#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Removes item from a list of owners and hands its ownership back (null if absent). Searches
/// from the back, since trees are mostly taken apart last child first.
template <class T>
std::unique_ptr<T> TakeOwned(std::vector<std::unique_ptr<T>>& owners, T* item) {
    for (size_t i = owners.size(); i-- > 0;) {
        if (owners[i].get() == item) {
            std::unique_ptr<T> owned = std::move(owners[i]);
            owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(i));
            return owned;
        }
    }
    return nullptr;
}

}  // namespace engine
