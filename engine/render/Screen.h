#pragma once

#include "engine/core/RuntimeService.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

/// The size in pixels of the area the game is drawn into (the window's drawable area less any
/// letterbox bars). Headless runs keep the default portrait size.
class Screen : public RuntimeService {
  public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    /// Width of the current runtime's screen; always at least 1.
    static int width();
    /// Height of the current runtime's screen; always at least 1.
    static int height();

    /// Each change of the current runtime's screen size (a resize, a rotation), published
    /// once the new size is in place; a SetSize to the same size publishes nothing.
    static Observable<> OnSizeChanged();

    /// Called by the platform when the drawable area changes; sizes below 1 count as 1.
    void SetSize(int widthPixels, int heightPixels);

  private:
    Subject<> sizeChanged;
    int screenWidth = DEFAULT_WIDTH;
    int screenHeight = DEFAULT_HEIGHT;
};

}  // namespace engine
