/*
 * Gives subscribers the current runtime's stream of files, fed by Publish.
 */
#include "engine/platform/FileDrop.h"

#include "engine/core/Runtime.h"

namespace engine {

Observable<DroppedFile> FileDrop::OnDrop() {
    return Runtime::Current().Service<FileDrop>().drops.AsObservable();
}

}  // namespace engine
