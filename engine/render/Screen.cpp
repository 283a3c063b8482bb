/*
 * Keeps one screen size per runtime: the static getters read the current runtime's Screen, while
 * SetSize changes the instance it is called on.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

int Screen::width() {
    return Runtime::Current().Service<Screen>().screenWidth;
}

int Screen::height() {
    return Runtime::Current().Service<Screen>().screenHeight;
}

Observable<> Screen::OnSizeChanged() {
    return Runtime::Current().Service<Screen>().sizeChanged.AsObservable();
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    const int w = std::max(1, widthPixels);
    const int h = std::max(1, heightPixels);
    // Compared after clamping, so 0 after -5 is 1 again and publishes nothing.
    if (w == screenWidth && h == screenHeight) return;
    screenWidth = w;
    screenHeight = h;
    sizeChanged.OnNext();
}

}  // namespace engine
