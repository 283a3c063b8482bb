/*
 * Hands out the back events of the runtime current at the call.
 */
#include "engine/platform/BackAction.h"

#include "engine/core/Runtime.h"

namespace engine {

Observable<> BackAction::OnBack() {
    return Runtime::Current().Service<BackAction>().backs.AsObservable();
}

}  // namespace engine
