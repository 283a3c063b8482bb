#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : objectId(ObjectRegistry::Register(this)) {}

Object::~Object() {
    ObjectRegistry::Unregister(objectId);
}

}  // namespace engine
