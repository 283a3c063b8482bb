/*
 * Builds a fixed scene in two halves: a world of cubes, flat sprites and a ticking sound source
 * under an orthographic camera, and a canvas with shapes and text. The sprite and the sound are
 * computed here, so neither is loaded from a file. After building, three small components keep the
 * scene moving: one turns a cube, one plays the click by game time, and one rewrites the hint text
 * on each press. Register hands the builder to the scene manager under NAME.
 */
#include "DemoScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lockstep {

namespace {

using engine::Color;
using engine::GameObject;

// Single precision is enough here: it is used only for the short click waveform.
constexpr float PI = 3.14159265f;

/// Turns its object about y.
class Spinner : public engine::Component {
  public:
    explicit Spinner(float degreesPerSecond) : speed(degreesPerSecond) {}

  protected:
    void Update() override {
        // The angle is kept here and written whole each frame, not read back from the transform.
        // At 45 degrees per second and a delta of 1/60 it grows by 0.75 per frame, a full turn in
        // 8 s.
        angle += speed * static_cast<float>(engine::Time::deltaTime());
        transform().SetLocalEulerAngles({0, angle, 0});
    }

  private:
    float speed;
    float angle = 0;
};

/// Plays its source at every multiple of the interval in game time.
class Metronome : public engine::Component {
  protected:
    void Update() override {
        // Game time is compared with a tolerance because summed frame deltas can end a hair below
        // 0.5, which would delay the click by a frame.
        if (engine::Time::time() + engine::FrameClock::TOLERANCE < next) return;
        // Advances from the planned moment and not from the current time, so lateness doesn't add
        // up. At most one click starts per update: if time jumps from 0.4 to 1.2, next becomes 1.0
        // and the following frame plays the second click.
        next += DemoScene::CLICK_INTERVAL;
        if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    }

  private:
    // The first click falls at 0.5 s, not at time 0.
    double next = DemoScene::CLICK_INTERVAL;
};

/// Counts presses on the play area and shows the count.
class PressCounter : public engine::Component, public engine::PointerHandler {
  public:
    // Keeps a reference, so the label must live as long as this component receives presses.
    explicit PressCounter(engine::Text& label) : label(label) {}
    void OnPointerDown() override {
        ++presses;
        label.SetText("presses: " + std::to_string(presses));
    }

  private:
    engine::Text& label;
    int presses = 0;
};

std::shared_ptr<const engine::AudioClip> ClickClip() {
    // 30 ms of samples. Multiplying before dividing keeps the integer arithmetic exact for more
    // rates; a rate of 48000 would give 1440 samples.
    std::vector<float> samples(engine::AudioClip::SAMPLE_RATE * 3 / 100);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / engine::AudioClip::SAMPLE_RATE;
        // A 1000 Hz sine starting at zero, with a decay constant of 6 ms. At the end, 30 ms in,
        // the envelope is 0.8 * exp(-5), about 0.005, so the clip stops without an audible cut.
        samples[i] = 0.8f * std::sin(2 * PI * 1000 * t) * std::exp(-t / 0.006f);
    }
    return std::make_shared<engine::AudioClip>("click", std::move(samples));
}

std::shared_ptr<const engine::Sprite> DotSprite() {
    constexpr int SIZE = 64;
    std::vector<uint8_t> rgba(SIZE * SIZE * 4);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Distance from the pixel's centre, hence the 0.5, to the middle of the image.
            const float d = std::hypot(x + 0.5f - SIZE / 2.0f, y + 0.5f - SIZE / 2.0f);
            // Softens the rim over one pixel: a distance of 31 or less gives 1, 31.5 gives 0.5
            // (stored as 127), and 32 or more gives 0.
            const float a = std::clamp(SIZE / 2.0f - d, 0.0f, 1.0f);
            uint8_t* p = &rgba[(y * SIZE + x) * 4];
            // White everywhere, even where alpha is 0, so the shape is carried by alpha alone.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    }
    // FlatSprite callers refer to this name, so a change here must be made in BuildWorld too.
    return std::make_shared<engine::Sprite>("DemoDot", SIZE, SIZE, std::move(rgba), 64.0f);
}

// Returns the object so that callers can go on to scale it or add components.
GameObject& Cube(engine::Scene& scene, const char* name, glm::vec3 at, Color color) {
    GameObject& cube = scene.CreateObject(name);
    cube.transform().SetPosition(at);
    cube.AddComponent<engine::MeshRenderer>().material().SetColor(color);
    return cube;
}

void FlatSprite(engine::Scene& scene, const char* name, const std::string& sprite, glm::vec3 at,
                float scale, Color color, int order) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalEulerAngles({90, 0, 0});  // lying on the ground
    o.transform().SetLocalScale(glm::vec3(scale));
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetColor(color);
    r.SetSortingOrder(order);
}

// Both anchors get the same point, so the rect keeps its size when the parent's changes, and
// position runs from that point to the rect's centre. The panel's anchor {0.5, 1} with {0, -190}
// and a height of 260 spans 60 to 320 below the top edge.
engine::RectTransform& Rect(GameObject& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Text& Label(GameObject& o, const std::string& text, float size, Color color, bool bold) {
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    return label;
}

void BuildWorld(engine::Scene& scene) {
    GameObject& rig = scene.CreateObject("CameraRig");
    rig.transform().SetPosition({0, 0.64f, 0});
    GameObject& eye = rig.AddChild("Camera");
    // Looking along (-1, -1, 1), far enough back that nothing in front is clipped.
    eye.transform().SetLocalEulerAngles({35.264f, -45, 0});
    // Moves the eye 50 units back along its own line of sight, so it still looks at the rig's
    // position. The rotation has to be set first because it is read here. With an orthographic
    // camera the distance doesn't change the size of things.
    eye.transform().SetLocalPosition(eye.transform().localRotation() * glm::vec3(0, 0, -50));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(4);
    camera.SetBackgroundColor({0.55f, 0.78f, 0.86f, 1});

    for (int lane = 0; lane < 2; ++lane) {
        for (int step = 0; step < 5; ++step) {
            // The z centres run from -2.4 to 2.4 in steps of 1.2, so each lane is centred on 0. A
            // thickness of 0.3 around y = -0.35 puts the top at -0.2, leaving the flat sprites at
            // -0.19 just above it.
            Cube(scene, "Tile", {lane * 1.2f, -0.35f, step * 1.2f - 2.4f},
                 lane == 0 ? Color{0.95f, 0.95f, 0.92f, 1} : Color{0.85f, 0.88f, 0.95f, 1})
                .transform()
                .SetLocalScale({1, 0.3f, 1});
        }
    }
    Cube(scene, "RedCube", {0, 0.5f, 0}, {0.9f, 0.25f, 0.3f, 1});
    Cube(scene, "BlueCube", {1.2f, 0.5f, 1.2f}, {0.2f, 0.45f, 0.9f, 1})
        .AddComponent<Spinner>(45.0f);
    Cube(scene, "GlassCube", {0, 0.5f, -2.4f}, {1, 0.85f, 0.2f, 0.5f});

    // Makes the generated sprite known by name before the renderers below ask for "DemoDot".
    engine::SpriteLibrary::Current().Register(DotSprite());
    // Same place, rising sorting orders: the later colours must cover the earlier ones.
    FlatSprite(scene, "DotLow", "DemoDot", {-1.0f, -0.19f, 1.6f}, 1.2f, {0.2f, 0.7f, 0.3f, 1}, 0);
    FlatSprite(scene, "DotHigh", "DemoDot", {-0.7f, -0.19f, 1.9f}, 0.9f, {1, 1, 1, 0.8f}, 1);
    FlatSprite(scene, "Square", "", {1.2f, -0.19f, -2.4f}, 0.6f, {0.9f, 0.3f, 0.8f, 0.7f}, 0);

    GameObject& metronome = scene.CreateObject("Metronome");
    auto& source = metronome.AddComponent<engine::AudioSource>();
    source.SetClip(ClickClip());
    source.SetVolume(0.8f);
    // Must sit on the same object as the AudioSource, which it looks up there at each click.
    metronome.AddComponent<Metronome>();
}

void BuildUi(engine::Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>().Layout();

    GameObject& playArea = canvas.AddChild("PlayArea");
    auto& area = playArea.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners and a zero size delta make the area fill the canvas whatever the
    // window's shape.
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({1, 1});
    area.SetSizeDelta({0, 0});

    GameObject& panel = canvas.AddChild("Panel");
    Rect(panel, {0.5f, 1}, {0, -190}, {960, 260});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.SetShape(engine::Image::Shape::RoundedRect);
    panelImage.SetCornerRadius(48);
    panelImage.SetColor({1, 1, 1, 0.9f});
    GameObject& title = panel.AddChild("Title");
    Rect(title, {0.5f, 0.5f}, {0, 20}, {900, 150});
    Label(title, "Lockstep", 120, {0.15f, 0.2f, 0.3f, 1}, true);
    GameObject& subtitle = panel.AddChild("Subtitle");
    Rect(subtitle, {0.5f, 0.5f}, {0, -80}, {900, 60});
    Label(subtitle, "renderer demo", 44, {0.35f, 0.4f, 0.5f, 1}, false);

    GameObject& ring = canvas.AddChild("Ring");
    Rect(ring, {0, 0}, {180, 400}, {220, 220});
    auto& ringImage = ring.AddComponent<engine::Image>();
    ringImage.SetShape(engine::Image::Shape::Ring);
    ringImage.SetRingThickness(20);
    ringImage.SetColor({1, 0.55f, 0.1f, 1});

    GameObject& dot = canvas.AddChild("Dot");
    // Same anchor and position as the ring, so the two stay concentric.
    Rect(dot, {0, 0}, {180, 400}, {90, 90});
    auto& dotImage = dot.AddComponent<engine::Image>();
    dotImage.SetShape(engine::Image::Shape::Circle);
    dotImage.SetColor({0.2f, 0.3f, 0.6f, 1});

    GameObject& faded = canvas.AddChild("Faded");
    Rect(faded, {1, 0}, {-250, 400}, {360, 160});
    // The image and the text below both have full alpha of their own; the group fades the two
    // together.
    faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& fadedImage = faded.AddComponent<engine::Image>();
    fadedImage.SetShape(engine::Image::Shape::RoundedRect);
    // Half the height of 160, which rounds the short ends fully.
    fadedImage.SetCornerRadius(80);
    fadedImage.SetColor({0.1f, 0.1f, 0.2f, 1});
    GameObject& fadedText = faded.AddChild("FadedText");
    Rect(fadedText, {0.5f, 0.5f}, {0, 0}, {340, 140});
    Label(fadedText, "half faded", 48, {1, 1, 1, 1}, false);

    GameObject& hint = canvas.AddChild("Hint");
    Rect(hint, {0.5f, 0}, {0, 160}, {1000, 120});
    engine::Text& label = Label(hint, "tap anywhere", 56, {1, 1, 1, 1}, true);
    // Added last because it needs the hint's label, although its object was created first.
    playArea.AddComponent<PressCounter>(label);
}

}  // namespace

void DemoScene::Register(engine::SceneManager& scenes) {
    scenes.Register(NAME, [](engine::Scene& scene) { Build(scene); });
}

void DemoScene::Build(engine::Scene& scene) {
    BuildWorld(scene);
    BuildUi(scene);
}

}  // namespace lockstep
