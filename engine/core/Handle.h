#pragma once

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

/// Non-owning reference to an engine object that reads as null once the object is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id(object ? object->GetObjectId() : ObjectId{}) {}
    Handle(T& object) : id(object.GetObjectId()) {}

    /// The object, or null when it was never set or has been destroyed.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Lookup(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    ObjectId GetId() const { return id; }

  private:
    ObjectId id;
};

}  // namespace engine
