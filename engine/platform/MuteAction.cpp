/*
 * Subscribers get the toggles of whichever runtime is current at the call.
 */
#include "engine/platform/MuteAction.h"

#include "engine/core/Runtime.h"

namespace engine {

Observable<> MuteAction::OnMute() {
    return Runtime::Current().Service<MuteAction>().toggles.AsObservable();
}

}  // namespace engine
