#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/platform/FileDrop.h"

namespace lockstep {

class NoticeBanner;

/// Where a stage file from outside comes into the game, whatever brought it (dropped on the
/// window or the page, a link): it is checked with the stage loader's rules, then played as
/// the custom list from the stage select, or refused with one message on screen and the same
/// line on the message log. The first instance takes the runtime's dropped files and is kept
/// across scene loads; later copies remove themselves.
class StageListDrop : public engine::Component {
  public:
    /// Setting: the refusal notice, a canvas above every other with a NoticeBanner on its root.
    engine::Template noticeTemplate;

    /// The entry point for a stage file's contents: `name` is what the player calls it (a
    /// file name). Accepted, the stage select of the new list replaces whatever scenes are up
    /// at this frame's scene step (a copy of the shipped list plays as the shipped list);
    /// refused, see Refuse. Called any time; true when accepted.
    static bool Open(const std::string& name, std::string_view contents);
    /// A file given from outside: its contents go to Open, a file that could not be read is
    /// refused.
    static void Take(const engine::DroppedFile& file);
    /// Says `message` on the message log and, where a StageListDrop serves, in its notice
    /// (replacing one still up).
    static void Refuse(const std::string& message);

    /// The notice up, or null.
    NoticeBanner* notice() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Handle<engine::GameObject> shown;
};

}  // namespace lockstep
