#pragma once

#include "engine/platform/headless/HeadlessApp.h"
#include "game/Game/Stage/Data/StageListData.h"

/// The game scene on the 1,000-step stage, headless, after its first frame.
struct LongStageRun {
    lockstep::StageListData stages;
    engine::HeadlessApp app;

    LongStageRun();
    /// Taps play in at 1.2 s and runs on to 2.0 s, where the players walk.
    void PlayIn();
};
