#pragma once

#include <string>
#include <vector>

namespace engine {

class InputQueue;

/// Presses planned at moments of game time, for scripted runs: each is delivered in the first
/// frame that ends at or after its moment.
class ScriptedInput {
  public:
    /// A press on the named element.
    void AddPress(double time, std::string target) {
        entries.push_back({time, std::move(target), false});
    }
    /// A press and release on the named element.
    void AddClick(double time, std::string target) {
        entries.push_back({time, std::move(target), true});
    }
    /// Called before each frame with the time that frame will end at: queues what is due.
    void QueueDue(InputQueue& input, double frameEnd);

  private:
    struct Entry {
        double time;
        std::string target;
        bool release;
        bool delivered = false;
    };
    std::vector<Entry> entries;
};

}  // namespace engine
