#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/RuntimeService.h"
#include "engine/render/Sprite.h"

namespace engine {

/// The sprites renderers and images name, registered by the game's assets.
class SpriteLibrary : public RuntimeService {
  public:
    /// The library of the current runtime.
    static SpriteLibrary& Current();

    /// Called by asset code; a later sprite of the same name replaces the earlier one.
    void Register(std::shared_ptr<const Sprite> sprite);
    /// Registers a sprite made once and shared between runtimes, unless this very sprite is
    /// already the one of its name: a scene entered again leaves the version as it was.
    void Keep(const std::shared_ptr<const Sprite>& sprite);
    /// The sprite of that name, or null (renderers then draw a plain white square).
    const Sprite* Find(const std::string& name) const;
    /// One more at every Register: a sprite found in an earlier version may be gone.
    uint64_t version() const { return registered; }

  private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    uint64_t registered = 1;
};

}  // namespace engine
