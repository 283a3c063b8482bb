// Checks the colour aid as a player with a red-green colour-vision deficiency sees it. Takes
// two screenshots of the same moment, with the aid on and off, and the stage's two player
// colours (first, second). Both screenshots go through the deuteranopia and the protanopia
// simulations (Machado, Oliveira and Fernandes 2009, full severity, in linear RGB); under each:
//   - under deuteranopia the two player colours come out nearly the same (the stage is a fair
//     test; no one pair of a red and a green collides fully for both),
//   - the marks are what the aid adds to the simulated picture, and each mark belongs to the
//     player whose colour lies under it (or, on a pale tile, whose colour it is drawn in),
//   - every mark of the first player encloses a hole (a ring) and none of the second's does
//     (a cross), so the two still read apart in shape.
// With OUT_PREFIX, also writes the simulated aid-on pictures as OUT_PREFIX-<name>.png.
//
// usage: cvd_marks ON.png OFF.png RRGGBB RRGGBB [OUT_PREFIX]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using Rgb = std::array<float, 3>;  // display values, 0..1
using Matrix = std::array<Rgb, 3>;

struct Deficiency {
    const char* name;
    Matrix linear;   // applied to linear RGB
    bool colliding;  // the stage's colours must look nearly the same under it
};

const Deficiency DEFICIENCIES[] = {
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}},
     true},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}},
     false},
};

// Simulated colours closer than this (display units, Euclidean) count as "nearly the same"; the
// originals must lie further apart than the second figure.
constexpr float SAME_UNDER_CVD = 0.06f;
constexpr float APART_IN_COLOUR = 0.3f;
// A pixel belongs to a mark where the aid changes the simulated picture by more than this.
constexpr float MARK_CHANGE = 0.15f;
// Smaller pieces of change are edges and fringes, not marks.
constexpr int MIN_MARK_PIXELS = 25;

float ToLinear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float ToDisplay(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

Rgb Simulate(const Deficiency& d, const Rgb& c) {
    const Rgb lin{ToLinear(c[0]), ToLinear(c[1]), ToLinear(c[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        out[i] =
            ToDisplay(d.linear[i][0] * lin[0] + d.linear[i][1] * lin[1] + d.linear[i][2] * lin[2]);
    }
    return out;
}

float Distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// Hue without brightness: shading scales a face's colour, and this stays put.
Rgb Chroma(const Rgb& c) {
    const float sum = c[0] + c[1] + c[2];
    return sum <= 0 ? Rgb{1 / 3.0f, 1 / 3.0f, 1 / 3.0f} : Rgb{c[0] / sum, c[1] / sum, c[2] / sum};
}

float Saturation(const Rgb& c) {
    return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end());
}

struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;

    Rgb at(int i) const { return px[static_cast<size_t>(i)]; }
};

bool Load(const char* file, Image& image) {
    int channels = 0;
    unsigned char* data = stbi_load(file, &image.w, &image.h, &channels, 3);
    if (!data) return false;
    image.px.resize(static_cast<size_t>(image.w) * image.h);
    for (size_t i = 0; i < image.px.size(); ++i) {
        for (int c = 0; c < 3; ++c) image.px[i][c] = data[i * 3 + c] / 255.0f;
    }
    stbi_image_free(data);
    return true;
}

Image SimulateImage(const Deficiency& d, const Image& in) {
    Image out = in;
    for (Rgb& p : out.px) p = Simulate(d, p);
    return out;
}

bool Parse(const char* hex, Rgb& out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(hex, &end, 16);
    if (std::string(hex).size() != 6 || *end) return false;
    out = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
    return true;
}

struct Mark {
    std::vector<int> pixels;
    int x0, y0, x1, y1;  // bounding box, inclusive
};

// 8-connected pieces of the mask.
std::vector<Mark> Pieces(const std::vector<bool>& mask, int w, int h) {
    std::vector<Mark> marks;
    std::vector<bool> seen(mask.size(), false);
    for (int start = 0; start < w * h; ++start) {
        if (!mask[start] || seen[start]) continue;
        Mark m{{}, w, h, -1, -1};
        std::vector<int> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            m.pixels.push_back(i);
            const int x = i % w, y = i / w;
            m.x0 = std::min(m.x0, x), m.y0 = std::min(m.y0, y);
            m.x1 = std::max(m.x1, x), m.y1 = std::max(m.y1, y);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int n = ny * w + nx;
                    if (mask[n] && !seen[n]) {
                        seen[n] = true;
                        stack.push_back(n);
                    }
                }
            }
        }
        if (static_cast<int>(m.pixels.size()) >= MIN_MARK_PIXELS) marks.push_back(std::move(m));
    }
    return marks;
}

// Whether the piece encloses background that cannot reach the edge of its box (4-connected).
bool HasHole(const Mark& m, int w) {
    const int bw = m.x1 - m.x0 + 3, bh = m.y1 - m.y0 + 3;     // one pixel of margin all round
    std::vector<char> cell(static_cast<size_t>(bw) * bh, 0);  // 1 mark, 2 reached
    for (int i : m.pixels) cell[(i / w - m.y0 + 1) * bw + (i % w - m.x0 + 1)] = 1;
    std::vector<int> stack{0};
    cell[0] = 2;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % bw, y = i / bw;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= bw || n[1] >= bh) continue;
            const int j = n[1] * bw + n[0];
            if (cell[j] == 0) {
                cell[j] = 2;
                stack.push_back(j);
            }
        }
    }
    return std::count(cell.begin(), cell.end(), 0) > 0;
}

// The mean colour of these pixels.
Rgb Mean(const Image& image, const std::vector<int>& pixels) {
    Rgb sum{0, 0, 0};
    for (int i : pixels) {
        for (int c = 0; c < 3; ++c) sum[c] += image.at(i)[c];
    }
    for (float& s : sum) s /= static_cast<float>(pixels.size());
    return sum;
}

void Write(const std::string& file, const Image& image) {
    std::vector<unsigned char> bytes(image.px.size() * 3);
    for (size_t i = 0; i < image.px.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            bytes[i * 3 + c] = static_cast<unsigned char>(std::lround(image.px[i][c] * 255));
        }
    }
    stbi_write_png(file.c_str(), image.w, image.h, 3, bytes.data(), image.w * 3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: cvd_marks ON.png OFF.png RRGGBB RRGGBB [OUT_PREFIX]\n");
        return 2;
    }
    Image on, off;
    if (!Load(argv[1], on) || !Load(argv[2], off)) {
        std::fprintf(stderr, "cvd_marks: %s or %s is not a readable PNG\n", argv[1], argv[2]);
        return 2;
    }
    Rgb colours[2];
    if (!Parse(argv[3], colours[0]) || !Parse(argv[4], colours[1])) {
        std::fprintf(stderr, "cvd_marks: the colours must be RRGGBB\n");
        return 2;
    }
    if (on.w != off.w || on.h != off.h) {
        std::fprintf(stderr, "cvd_marks: the two screenshots differ in size\n");
        return 1;
    }
    int failures = 0;
    auto fail = [&](const char* what, const std::string& why) {
        std::fprintf(stderr, "cvd_marks: %s: %s\n", what, why.c_str());
        ++failures;
    };
    if (Distance(colours[0], colours[1]) < APART_IN_COLOUR) {
        fail("colours", "the two player colours are not far apart to begin with");
    }
    for (const Deficiency& d : DEFICIENCIES) {
        const float seen = Distance(Simulate(d, colours[0]), Simulate(d, colours[1]));
        if (d.colliding && seen > SAME_UNDER_CVD) {
            fail(d.name, "the player colours stay apart (" + std::to_string(seen) +
                             "): not a test of the aid");
        }
        const Image simOn = SimulateImage(d, on), simOff = SimulateImage(d, off);
        if (argc == 6) Write(std::string(argv[5]) + "-" + d.name + ".png", simOn);
        std::vector<bool> mask(on.px.size());
        for (size_t i = 0; i < mask.size(); ++i) {
            mask[i] = Distance(simOn.px[i], simOff.px[i]) > MARK_CHANGE;
        }
        int rings[2] = {0, 0}, crosses[2] = {0, 0};
        for (const Mark& m : Pieces(mask, on.w, on.h)) {
            // What the mark lies on, seen with the aid off; on a pale tile, the mark's own
            // colour tells its player instead.
            const Rgb under = Mean(off, m.pixels), drawn = Mean(on, m.pixels);
            const Rgb cue = Chroma(Saturation(under) >= Saturation(drawn) ? under : drawn);
            const int player =
                Distance(cue, Chroma(colours[0])) <= Distance(cue, Chroma(colours[1])) ? 0 : 1;
            (HasHole(m, on.w) ? rings : crosses)[player]++;
        }
        std::printf(
            "%s: colours %.3f apart (%.3f in full colour); first player: %d rings, %d "
            "crosses; second player: %d rings, %d crosses\n",
            d.name, seen, Distance(colours[0], colours[1]), rings[0], crosses[0], rings[1],
            crosses[1]);
        if (rings[0] == 0 || crosses[1] == 0) fail(d.name, "a player's marks are missing");
        if (crosses[0] != 0 || rings[1] != 0) {
            fail(d.name, "a mark has the other player's shape, or none that reads");
        }
    }
    return failures == 0 ? 0 : 1;
}
