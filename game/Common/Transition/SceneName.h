#pragma once

namespace lockstep {

/// The game's four scenes; each scene asset is registered under its member's name.
enum class SceneName : int { Title = 0, Select = 1, Game = 2, Thanks = 3 };

/// The member's name, which is the name the scene is registered under.
const char* ToString(SceneName scene);

}  // namespace lockstep
