// Reads a raw recording of the game's output (48 kHz interleaved stereo float, as SDL's disk
// audio driver writes it), finds the onsets of the cues in it and checks that they follow
// each other every SPACING seconds to within TOLERANCE. Prints the figures either way.
//
// usage: onset_spacing FILE SPACING TOLERANCE [LOWPASS_HZ]
// With LOWPASS_HZ, only what is below that frequency counts (to pick out a low cue, such as the
// game's "ground", among higher sounds).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr double RATE = 48000;
// A cue begins where the level first passes THRESHOLD after at least QUIET seconds below it.
constexpr float THRESHOLD = 0.02f;
constexpr double QUIET = 0.1;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: onset_spacing FILE SPACING TOLERANCE [LOWPASS_HZ]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "onset_spacing: " << argv[1] << ": cannot be opened\n";
        return 2;
    }
    const double spacing = std::atof(argv[2]);
    const double tolerance = std::atof(argv[3]);
    // Four one-pole low-pass stages, so higher sounds fall well below the threshold.
    const double cutoff = argc == 5 ? std::atof(argv[4]) : 0;
    const double k = cutoff > 0 ? 1 - std::exp(-2 * 3.14159265358979 * cutoff / RATE) : 1;
    double stage[4] = {0, 0, 0, 0};
    std::vector<float> samples;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        double x = frame[0];
        if (cutoff > 0) {
            for (double& y : stage) x = y += k * (x - y);
        }
        samples.push_back(static_cast<float>(std::abs(x)));
    }
    std::vector<double> onsets;
    size_t lastLoud = 0;
    bool any = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] < THRESHOLD) continue;
        if (!any || static_cast<double>(i - lastLoud) / RATE >= QUIET) {
            onsets.push_back(static_cast<double>(i) / RATE);
        }
        any = true;
        lastLoud = i;
    }
    std::printf("%zu samples (%.2f s), %zu onsets\n", samples.size(),
                static_cast<double>(samples.size()) / RATE, onsets.size());
    if (onsets.size() < 3) {
        std::cerr << "onset_spacing: fewer than 3 onsets in " << argv[1] << "\n";
        return 1;
    }
    double worst = 0, sum = 0;
    for (size_t i = 1; i < onsets.size(); ++i) {
        const double gap = onsets[i] - onsets[i - 1];
        sum += gap;
        worst = std::max(worst, std::abs(gap - spacing));
    }
    std::printf("mean spacing %.6f s, largest deviation from %.3f s: %.3f ms\n",
                sum / static_cast<double>(onsets.size() - 1), spacing, worst * 1000);
    return worst <= tolerance ? 0 : 1;
}
