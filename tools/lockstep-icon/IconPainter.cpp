#include "IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/WorldDraw.h"

namespace lockstep {

namespace {

// The camera rig looks along (-1, -1, 1): it sees the tops, the +x and the -z faces. The
// world is left-handed, as the game's transforms are.
const glm::vec3 VIEW = glm::normalize(glm::vec3(-1.0f, -1.0f, 1.0f));
const glm::vec3 RIGHT = glm::normalize(glm::cross(glm::vec3(0, 1, 0), VIEW));
const glm::vec3 UP = glm::cross(VIEW, RIGHT);
constexpr int SAMPLES = 4;  // a side, per pixel

struct Face {
    std::array<glm::vec2, 4> corners;  // on screen, in order round the face
    glm::vec3 color;
};

glm::vec2 Project(glm::vec3 p) {
    return {glm::dot(p, RIGHT), glm::dot(p, UP)};
}

// The three faces the camera sees of the unit cube centred at `centre`.
void AddCube(glm::vec3 centre, glm::vec3 color, std::vector<Face>& faces) {
    const std::array<glm::vec3, 3> normals = {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0),
                                              glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // Two axes across the face, each half a side long.
        const glm::vec3 u = n.y != 0 ? glm::vec3(0.5f, 0, 0) : glm::vec3(0, 0.5f, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = centre + n * 0.5f;
        faces.push_back(
            {{Project(c - u - v), Project(c + u - v), Project(c + u + v), Project(c - u + v)},
             color * engine::WorldDraw::Shade(n)});
    }
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Whether `p` lies inside the convex quad, whichever way round its corners go.
bool Inside(const Face& face, glm::vec2 p) {
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float side = Cross(face.corners[(i + 1) % 4] - face.corners[i], p - face.corners[i]);
        anyPositive |= side > 0;
        anyNegative |= side < 0;
    }
    return !(anyPositive && anyNegative);
}

uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<uint8_t> IconPainter::Paint(const StageData& stage, int size) {
    size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    auto colorOf = [&](size_t i) {
        return i < stage.Colors.size() ? glm::vec3(stage.Colors[i]) : glm::vec3(1.0f);
    };
    // Side by side across the lanes, the second nearer the camera, as a stage starts; faces
    // far to near, so a nearer face paints over a farther one.
    std::vector<Face> faces;
    AddCube({0, 0, 0}, colorOf(0), faces);
    AddCube({1, 0, 0}, colorOf(1), faces);

    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const Face& f : faces) {
        for (const glm::vec2& c : f.corners) {
            low = glm::min(low, c);
            high = glm::max(high, c);
        }
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    float reach = 0;
    for (const Face& f : faces) {
        for (const glm::vec2& c : f.corners) reach = std::max(reach, glm::length(c - middle));
    }
    const float pixelsPerUnit = REACH * static_cast<float>(size) / reach;

    const glm::vec3 background(stage.BackgroundColor);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0.0f);
            for (int s = 0; s < SAMPLES * SAMPLES; ++s) {
                const float px =
                    static_cast<float>(x) + (static_cast<float>(s % SAMPLES) + 0.5f) / SAMPLES;
                const float py =
                    static_cast<float>(y) + (static_cast<float>(s / SAMPLES) + 0.5f) / SAMPLES;
                // Screen up is image row 0.
                const glm::vec2 p = middle + glm::vec2(px - static_cast<float>(size) * 0.5f,
                                                       static_cast<float>(size) * 0.5f - py) /
                                                 pixelsPerUnit;
                glm::vec3 color = background;
                for (const Face& f : faces) {
                    if (Inside(f, p)) color = f.color;
                }
                sum += color;
            }
            const glm::vec3 pixel = sum / static_cast<float>(SAMPLES * SAMPLES);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                  static_cast<size_t>(x)) *
                                 4];
            out[0] = Byte(pixel.r);
            out[1] = Byte(pixel.g);
            out[2] = Byte(pixel.b);
            out[3] = 255;
        }
    }
    return rgba;
}

}  // namespace lockstep
