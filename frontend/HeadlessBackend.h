#pragma once

#include "engine/platform/GamepadTranslator.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "frontend/FrontEndBackend.h"

namespace lockstep {

/// The headless app as a scripted run's backend: frames of the app's delta until the first
/// frame that would end after `until`. A script's pad buttons go straight to the translator
/// a desktop pad's would reach, timed by the game clock.
class HeadlessBackend : public FrontEndBackend {
  public:
    HeadlessBackend(engine::HeadlessApp& app, double until) : app(app), until(until) {}

    double frameDelta() const override { return app.frameDelta(); }
    engine::InputQueue& input() override { return app.input(); }
    engine::PadInput* pad() override { return &padInput; }
    bool BeforeFrame(double frameEnd) override;
    void Step() override { app.Step(); }
    void Quit() override { app.Quit(); }

  private:
    engine::HeadlessApp& app;
    double until;
    engine::GamepadTranslator padInput{app.input()};
};

}  // namespace lockstep
