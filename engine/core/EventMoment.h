#pragma once

namespace engine {

/// While it lives, events delivered mark `time` as the moment they happened (a tick that fell
/// inside the frame rather than at its end), so what follows them in step, like a sound, can
/// keep an even rhythm whatever the frame rate. Clamped to the frame it is made in.
class EventMoment {
  public:
    explicit EventMoment(double time);
    ~EventMoment();
    EventMoment(const EventMoment&) = delete;
    EventMoment& operator=(const EventMoment&) = delete;

  private:
    bool hadMoment;
    double previous;
};

}  // namespace engine
