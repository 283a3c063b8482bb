/*
 * Maps each scene to its registered name; the switch has no default, so compilers can warn about a
 * member left out.
 */
#include "game/Common/Transition/SceneName.h"

namespace lockstep {

const char* ToString(SceneName scene) {
    switch (scene) {
        case SceneName::Title:
            return "Title";
        case SceneName::Select:
            return "Select";
        case SceneName::Game:
            return "Game";
        case SceneName::Thanks:
            return "Thanks";
    }
    return "";
}

}  // namespace lockstep
