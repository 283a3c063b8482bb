/*
 * Samples the engine's live counts after every frame and keeps the highest of each since the last
 * loop ended. AfterFrame compares the clock and the player's tally with the last minute and loop
 * it reported, and prints a line when either has moved on. Growth from one loop's peak to the next
 * shows what is not being released.
 */
#include "SoakMonitor.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "SimTrace.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/TweenManager.h"

namespace lockstep {

namespace {

// Resident set size, from the kernel's page counts; 0 where there is no /proc.
size_t ResidentKiB() {
    // The first two fields are total and resident size, both in pages.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // With 4096-byte pages, 25600 resident pages give 102400 KiB.
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

// Each field peaks on its own, so the result may mix values from different frames.
void Raise(SoakMonitor::Counters& peak, const SoakMonitor::Counters& now) {
    peak.objects = std::max(peak.objects, now.objects);
    peak.components = std::max(peak.components, now.components);
    peak.subscriptions = std::max(peak.subscriptions, now.subscriptions);
    peak.timers = std::max(peak.timers, now.timers);
    peak.routines = std::max(peak.routines, now.routines);
    peak.tweens = std::max(peak.tweens, now.tweens);
    peak.residentKiB = std::max(peak.residentKiB, now.residentKiB);
}

}  // namespace

SoakMonitor::Counters SoakMonitor::Sample(bool withMemory) const {
    Counters c;
    c.objects = engine::ObjectRegistry::LiveCount();
    c.components = runtime.componentCount();
    c.subscriptions = engine::Disposable::LiveCount();
    c.timers = runtime.timers().pendingCount();
    c.routines = runtime.routines().runningCount();
    c.tweens = runtime.Service<engine::TweenManager>().activeCount();
    if (withMemory) c.residentKiB = ResidentKiB();
    return c;
}

// Writes bare fields without braces, so the soak line can hold them directly and the loop line
// inside "peak".
void SoakMonitor::Print(const Counters& c) {
    out << "\"objects\":" << c.objects << ",\"components\":" << c.components
        << ",\"subscriptions\":" << c.subscriptions << ",\"timers\":" << c.timers
        << ",\"routines\":" << c.routines << ",\"tweens\":" << c.tweens
        << ",\"residentKiB\":" << c.residentKiB;
}

void SoakMonitor::AfterFrame() {
    // The small addition absorbs rounding in the summed frame times: at 59.99999999 s the quotient
    // falls just short of 1 and would otherwise be cut to minute 0.
    const long nowMinute = static_cast<long>(engine::Time::time() / 60 + 1e-9);
    const SoakPlayer::Tally& tally = player.tally();
    const bool minuteEnds = nowMinute > minute;
    const bool loopEnds = tally.loops > loops;
    // Memory is read from /proc only when a line is due, so its peak covers those samples and not
    // every frame.
    const Counters now = Sample(minuteEnds || loopEnds);
    // Done before printing, so the frame that ends a loop still counts towards that loop's peak.
    Raise(peak, now);
    if (minuteEnds) {
        minute = nowMinute;
        SimTrace::Line(out, "soak")
            << ",\"minute\":" << minute << ",\"loop\":" << tally.loops << ",";
        Print(now);
        out << "}\n";
    }
    if (loopEnds) {
        loops = tally.loops;
        SimTrace::Line(out, "loop")
            << ",\"loop\":" << loops << ",\"clears\":" << tally.clears
            << ",\"gameOvers\":" << tally.gameOvers << ",\"pauses\":" << tally.pauses
            << ",\"backButtons\":" << tally.backButtons << ",\"adsShown\":" << tally.adsShown
            << ",\"adsFailed\":" << tally.adsFailed << ",\"scenes\":" << tally.scenes
            << ",\"peak\":{";
        Print(peak);
        out << "}}\n";
        // The next loop starts from the present counts rather than zero, since whatever is alive
        // now carries over into it.
        peak = now;
    }
}

}  // namespace lockstep
