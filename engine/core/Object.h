#pragma once

#include "engine/core/ObjectId.h"

namespace engine {

/// Base of everything a handle can point at: registered on construction, unregistered on
/// destruction, so handles read as null afterwards.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The id handles use to find this object again.
    ObjectId GetObjectId() const { return objectId; }

  private:
    ObjectId objectId;
};

}  // namespace engine
