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

void Screen::SetSize(int widthPixels, int heightPixels) {
    screenWidth = std::max(1, widthPixels);
    screenHeight = std::max(1, heightPixels);
}

}  // namespace engine
