#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Step(double) {}

}  // namespace engine
