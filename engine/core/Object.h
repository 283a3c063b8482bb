#pragma once

#include <cstddef>
#include <new>

#include "engine/core/BlockPool.h"
#include "engine/core/ObjectId.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

/// Base of everything a handle can point at: registered on construction, unregistered on
/// destruction, so handles read as null afterwards.
class Object {
  public:
    /// Inline, like the registering: a stage build makes some twelve thousand objects.
    Object() : objectId(ObjectRegistry::Register(this)) {}
    /// Inline: by then a destroyed object is unregistered already, so this is one failed check.
    virtual ~Object() { ObjectRegistry::Unregister(objectId); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Objects and components come from BlockPool: a stage builds and frees thousands of them
    /// together.
    static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
    /// Sized: the virtual destructor passes the whole object's size, which picks its block.
    static void operator delete(void* block, size_t bytes) noexcept {
        BlockPool::Free(block, bytes);
    }
    /// A type aligned beyond the pool's blocks goes to the heap.
    static void* operator new(size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    /// Returns what the aligned operator new took; unsized, since not every compiler declares the
    /// global sized form by default.
    static void operator delete(void* block, size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    /// The id handles use to find this object again.
    ObjectId GetObjectId() const { return objectId; }

  private:
    ObjectId objectId;
};

}  // namespace engine
