// Checks a screenshot: a PNG of the expected size that is not blank (a real frame has many
// colours and no colour covering nearly all of it); with RRGGBB, also that this colour (a
// scene's background) is the commonest; with +RRGGBB, that this colour covers at least
// MIN_MARK_PIXELS (a mark drawn only in one colour, the focus ring's dark band).
//
// usage: png_check FILE WIDTH HEIGHT [RRGGBB] [+RRGGBB]
#include <cstdio>
#include <cstdlib>
#include <map>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    const bool marked = argc > 4 && argv[argc - 1][0] == '+';
    const int background = marked ? argc - 1 : argc;
    if (background != 4 && background != 5) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT [RRGGBB] [+RRGGBB]\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "png_check: %s: not a readable PNG\n", argv[1]);
        return 1;
    }
    std::map<unsigned, long> counts;
    for (long i = 0; i < static_cast<long>(w) * h; ++i) {
        const unsigned char* p = pixels + i * 4;
        ++counts[(p[0] << 16) | (p[1] << 8) | p[2]];
    }
    stbi_image_free(pixels);
    long most = 0;
    unsigned commonest = 0;
    for (const auto& [colour, n] : counts) {
        if (n > most) {
            most = n;
            commonest = colour;
        }
    }
    const double share = static_cast<double>(most) / (static_cast<double>(w) * h);
    std::printf("%s: %dx%d, %zu colours, the commonest (%06X) covers %.1f%%\n", argv[1], w, h,
                counts.size(), commonest, share * 100);
    if (w != std::atoi(argv[2]) || h != std::atoi(argv[3])) {
        std::fprintf(stderr, "png_check: %s is %dx%d, not %sx%s\n", argv[1], w, h, argv[2],
                     argv[3]);
        return 1;
    }
    if (counts.size() < 3 || share > 0.99) {
        std::fprintf(stderr, "png_check: %s looks blank\n", argv[1]);
        return 1;
    }
    if (background == 5 && commonest != std::strtoul(argv[4], nullptr, 16)) {
        std::fprintf(stderr, "png_check: %s: the commonest colour is %06X, not %s\n", argv[1],
                     commonest, argv[4]);
        return 1;
    }
    if (marked) {
        constexpr long MIN_MARK_PIXELS = 200;
        const unsigned mark = std::strtoul(argv[argc - 1] + 1, nullptr, 16);
        const long n = counts.count(mark) ? counts[mark] : 0;
        std::printf("%s: %ld pixels of %06X\n", argv[1], n, mark);
        if (n < MIN_MARK_PIXELS) {
            std::fprintf(stderr, "png_check: %s: %ld pixels of %06X, fewer than %ld\n", argv[1], n,
                         mark, MIN_MARK_PIXELS);
            return 1;
        }
    }
    return 0;
}
