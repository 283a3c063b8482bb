/*
 * Construction keeps the id that ObjectRegistry issues for the new object.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : objectId(ObjectRegistry::Register(this)) {}

}  // namespace engine
