// lockstep-icon STAGES SIZE OUT.png: draws the game's icon in the first stage's colours, for
// the build's desktop entry and web app manifest.
#include <iostream>
#include <string>

#include "IconPainter.h"
#include "engine/core/Utf8.h"
#include "engine/platform/ArgumentValues.h"
#include "engine/render/PngWriter.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

int main(int argc, char** argv) {
    auto refuse = [](const std::string& why) {
        std::cerr << "lockstep-icon: " << why << "\n";
        return 2;
    };
    if (argc != 4) return refuse("usage: lockstep-icon STAGES SIZE OUT.png");
    int size = 0;
    if (!engine::ArgumentValues::ParseInt(argv[2], size) ||
        size < lockstep::IconPainter::MIN_SIZE || size > lockstep::IconPainter::MAX_SIZE) {
        return refuse("size " + engine::Utf8::Printable(argv[2]) +
                      ": must be a whole number from " +
                      std::to_string(lockstep::IconPainter::MIN_SIZE) + " to " +
                      std::to_string(lockstep::IconPainter::MAX_SIZE));
    }
    const lockstep::StageFileLoader::Result loaded = lockstep::StageFileLoader::LoadFile(argv[1]);
    if (!loaded.ok()) return refuse(loaded.error);
    // The loader accepts no empty stage list.
    const lockstep::StageData& first = *loaded.stages.GetStageData(0);
    std::string error;
    if (!engine::PngWriter::Write(argv[3], size, size, lockstep::IconPainter::Paint(first, size),
                                  error)) {
        return refuse(error);
    }
    return 0;
}
