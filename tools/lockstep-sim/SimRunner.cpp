/*
 * Builds the headless app, attaches the trace and drives the game to the end time, either from the
 * script or with the soak player. Both branches call Begin only after their observers exist, so
 * that what starting the game publishes is traced. The locals are destroyed in reverse order,
 * which lets the trace leave the scene manager while the app still lives.
 */
#include "SimRunner.h"

#include <filesystem>

#include "SimTrace.h"
#include "SoakBackend.h"
#include "engine/ads/AdService.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/file/PreferenceFile.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "frontend/GameStartup.h"
#include "frontend/HeadlessBackend.h"

namespace lockstep {

namespace {

void SetAdFill(engine::AdSettings& ads, SimOptions::AdFill fill) {
    using Fill = engine::AdSettings::Fill;
    // Auto and Manual both load every advertisement; they differ only in the closing delay below.
    ads.fill = fill == SimOptions::AdFill::Never  ? Fill::Never
               : fill == SimOptions::AdFill::Fail ? Fill::Fail
                                                  : Fill::Always;
    // A negative delay turns the timed close off, leaving the advertisement up until it is
    // clicked.
    if (fill == SimOptions::AdFill::Manual) ads.autoCloseAfter = -1;
}

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    GameStartup startup("lockstep-sim", options);  // outlives the scenes it registers
    engine::HeadlessApp app(options.dt);
    app.runtime().messages().SetProgram("lockstep-sim", err);
    // Refused stage data or scene names end the run before the trace has printed anything.
    if (!startup.Prepare(app.runtime().scenes(), err)) return 2;
    if (!options.dataDir.empty()) {
        app.OpenPreferences(
            std::filesystem::path(options.dataDir) / engine::PreferenceFile::FILE_NAME,
            {"lockstep-sim", "lockstep-prefs"});
    }
    // Set before Begin, so the first advertisement requested already follows the chosen mode.
    SetAdFill(app.runtime().Service<engine::AdService>().settings(), options.adFill);
    SimTrace trace(out, app.runtime().scenes());
    if (options.links) trace.TraceLinks();
    if (options.soakMinutes > 0) {
        SoakPlayer player(app.runtime(), startup.stageList(), options.stage.value_or(0),
                          options.dt);
        SoakMonitor monitor(out, app.runtime(), player);
        startup.Begin(app.runtime());
        // For a soak, until already holds soakMinutes times 60, set by SimOptions::Parse.
        SoakBackend backend(app, options.until, player, monitor);
        startup.RunScripted(backend);
    } else {
        startup.Begin(app.runtime());
        HeadlessBackend backend(app, options.until);
        startup.RunScripted(backend);
    }
    trace.End(app.runtime().Service<engine::Preferences>().store());
    return 0;
}

}  // namespace lockstep
