/*
 * Maps each direction to a one-unit step on the ground plane, Forward being +z and Right +x, so
 * opposite directions cancel out.
 */
#include "game/Game/Common/DirectionManager.h"

namespace lockstep {

glm::vec3 DirectionManager::GetVector3(Direction direction) {
    switch (direction) {
        case Direction::Forward:
            return {0, 0, 1};
        case Direction::Back:
            return {0, 0, -1};
        case Direction::Right:
            return {1, 0, 0};
        case Direction::Left:
            return {-1, 0, 0};
    }
    return {0, 0, 0};
}

}  // namespace lockstep
