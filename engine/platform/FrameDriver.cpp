#include "engine/platform/FrameDriver.h"

#include "engine/core/Runtime.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void FrameDriver::Step(double delta) {
    runtime.BeginFrame(delta);
    input.Dispatch();                             // 1. pointer presses and releases
    runtime.StartPending();                       // 2. Start, in creation order
    runtime.UpdateComponents();                   // 3. Update, in creation order,
    runtime.Service<FrameStreams>().Publish();    //    then the per-frame streams
    runtime.RunTimers();                          // 4. timers, delays, delayed calls
    runtime.ResumeRoutines();                     // 5. resumable routines
    runtime.Service<TweenManager>().Step(delta);  // 6. tweens and their callbacks
    runtime.FlushDestroyed();                     // 7. deferred destruction
    runtime.ProcessSceneLoads();                  // 8. scene loading
    runtime.EndFrame();
    runtime.Service<Preferences>().SaveIfChanged();  // a changed store reaches the disk
    // 9. rendering: the backend draws after this returns (nothing to draw headless)
}

}  // namespace engine
