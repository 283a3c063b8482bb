#pragma once

#include <string>

#include "engine/core/RuntimeService.h"
#include "engine/platform/FileContents.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

/// A file the player gave the game from outside: dropped on the window, picked on a page, or
/// carried by a link. The platform reads it (within its bound); the game decides what it is.
struct DroppedFile {
    /// What to call it in messages and on screen: the file's name, without its folders.
    std::string name;
    FileContents contents;
};

/// Files given to the game, as events the game gives their meaning to.
class FileDrop : public RuntimeService {
  public:
    /// Called by the input queue at the frame's platform-event step, in input order.
    void Publish(const DroppedFile& file) { drops.OnNext(file); }

    /// The current runtime's dropped files.
    static Observable<DroppedFile> OnDrop();

  private:
    Subject<DroppedFile> drops;
};

}  // namespace engine
