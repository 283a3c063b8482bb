/*
 * Brings the long stage up in a headless app and taps it into play.
 */
#include "LongStageRun.h"

#include "BenchStages.h"
#include "game/Assets/Scenes.h"
#include "game/Game/Input/InputListener.h"

LongStageRun::LongStageRun() : stages(BenchStages::Long()) {
    // Registered first, because LoadScene looks "Game" up by name.
    lockstep::RegisterGameScenes(app.runtime().scenes(), stages);
    app.runtime().scenes().LoadScene("Game");
    app.Step();
}

void LongStageRun::PlayIn() {
    app.RunUntil(1.2);
    lockstep::InputListener::DebugTap();
    app.RunUntil(2.0);
}
