#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace lockstep {

class StageListData;

/// The clear screen: at each activation it moves the saved stage on, tells its animation
/// whether an interstitial plays in the middle, and after the last stage starts loading the
/// scene that follows. Its clips call the sound cues, OnAd, and OnNextEnd last.
class ClearCanvasController : public engine::Component, public engine::AnimationEventReceiver {
  public:
    /// Bool parameter of the animation: the interstitial path.
    static constexpr const char* IS_AD_PARAM_NAME = "isAd";
    /// Trigger of the animation: the interstitial has closed.
    static constexpr const char* CLOSE_AD_PARAM_NAME = "closeAd";
    static constexpr int SE_PRIORITY = 128;

    /// Setting: the stages in play order; only their count is read. Must outlive the canvas.
    const StageListData* stageListData = nullptr;
    /// Setting: the label that shows the cleared stage's number, if any.
    engine::Handle<engine::Text> stageLabel;

    /// False after the last stage; otherwise whether an interstitial is due.
    bool IsAd() const;
    /// Animation event: shows the due interstitial; OnAdClosed follows its close or failure.
    void OnAd();
    /// The ads service's callback: lets the animation go on.
    void OnAdClosed();
    /// Animation events: the sound cues (some deliberately silent).
    void OnExpandClearSE();
    void OnRotateClearSE();
    void OnCoveredClearSE();
    void OnNextSE();
    void OnRotateNextSE();
    void OnHideNextSE();
    /// Animation event, last of every path: the next stage, or the scene loaded at activation;
    /// then the canvas goes.
    void OnNextEnd();

    int stageId() const { return clearedStageId; }
    bool isFinal() const { return finalStage; }
    bool isReview() const { return review; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Handle<engine::Animator> animator;
    int clearedStageId = 0;
    bool finalStage = false;
    bool review = false;
};

}  // namespace lockstep
