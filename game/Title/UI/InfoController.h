#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace lockstep {

class ButtonController;

/// The title's info window: opening it takes the play button out of play, closing it gives the
/// play button back (which opens the button lock); its links open the privacy policy and the
/// developer's page, as often as asked. Every action clicks with "infoButton".
class InfoController : public engine::Component {
  public:
    static constexpr float SE_VOLUME = 0.8f;
    static constexpr int SE_PRIORITY = 128;

    /// Settings. The window, hidden at creation.
    engine::Handle<engine::GameObject> infoWindow;
    /// The play button's animated button, disabled while the window is open.
    engine::Handle<ButtonController> playButton;
    /// The privacy policy page (path "/privacy-policy-app-ad/").
    std::string policyURL;
    /// The developer's page (path "/rd/devpage.html").
    std::string storeURL;

    void OpenInfo();
    void CloseInfo();
    void LinkPolicy();
    void LinkStore();

  protected:
    void Awake() override;

  private:
    static void PlaySE();
};

}  // namespace lockstep
