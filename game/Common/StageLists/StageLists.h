#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RuntimeService.h"
#include "game/Game/Stage/Data/StageListData.h"

namespace lockstep {

/// The stage lists of a run: the shipped one, and a custom one from outside (a stage file on
/// the command line, dropped on the window, or from a link) played beside it, with its
/// progress kept apart under a key made from its contents. The scenes built from now on play
/// the list playing; a scene keeps the list it was built with.
class StageLists : public engine::RuntimeService {
  public:
    /// One list and what tells it apart.
    struct List {
        /// What the player calls it: the file's name; empty for the shipped list.
        std::string name;
        /// Its progress key (SaveManager::UseProgressOf); empty for the shipped list.
        std::string key;
        std::shared_ptr<const StageListData> stages;
    };

    /// The longest name kept, in characters.
    static constexpr size_t MAX_NAME = 60;
    /// Hex digits of a progress key.
    static constexpr size_t KEY_DIGITS = 12;

    /// Set by the front end before the first scene; `text` is the file its loader accepted,
    /// so a copy of it from outside is known for what it is. Plays it.
    void SetShipped(StageListData stages, std::string text);
    /// Plays `stages` from now on as the custom list `name` (made printable and cut to
    /// MAX_NAME), with its own progress, or as the shipped list when the accepted file `text`
    /// is the shipped list's in any layout. True for a custom list.
    bool PlayCustom(const std::string& name, StageListData stages, std::string_view text);
    /// Plays the shipped list from now on, with its progress; the custom list is let go.
    void PlayShipped();

    /// The list playing.
    const List& playing() const { return custom.stages ? custom : shipped; }
    bool customPlaying() const { return static_cast<bool>(custom.stages); }

    /// The progress key of a list with this canonical text: a short hash, the same on every
    /// platform.
    static std::string KeyOf(std::string_view canonical);

  private:
    List shipped;
    std::string shippedText;
    /// Made when a custom list is first compared with it: a start needs none.
    std::string shippedCanonical;
    List custom;
};

}  // namespace lockstep
