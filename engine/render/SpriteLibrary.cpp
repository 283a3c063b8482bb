/*
 * Holds a runtime's sprites by name. The map's shared ownership keeps the raw pointers from Find
 * valid until Register replaces that name.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/Runtime.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Current() {
    return Runtime::Current().Service<SpriteLibrary>();
}

void SpriteLibrary::Register(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    const std::string name = sprite->name();
    sprites[name] = std::move(sprite);
    ++registered;
}

void SpriteLibrary::Keep(const std::shared_ptr<const Sprite>& sprite) {
    // Compares the object, not its contents: an equal copy under the same name still replaces it.
    if (sprite && Find(sprite->name()) != sprite.get()) Register(sprite);
}

const Sprite* SpriteLibrary::Find(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second.get();
}

}  // namespace engine
