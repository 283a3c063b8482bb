/*
 * Forwards the tween-only settings to the manager, which ignores them once a sequence holds the
 * tween.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (TweenManager* m = Manager()) m->SetEase(id(), ease);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenManager* m = Manager()) m->SetRelative(id(), relative);
    return *this;
}

}  // namespace engine
