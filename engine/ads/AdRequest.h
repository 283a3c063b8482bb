#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// What a load asks for: built once and passed to every load.
class AdRequest {
  public:
    /// Adds a device on which advertisements are test advertisements; returns this request.
    AdRequest& AddTestDevice(std::string id) {
        devices.push_back(std::move(id));
        return *this;
    }
    const std::vector<std::string>& testDevices() const { return devices; }

  private:
    std::vector<std::string> devices;
};

}  // namespace engine
