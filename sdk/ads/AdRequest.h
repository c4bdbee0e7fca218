// What an ad load asks of the network: the devices that must get test ads and string extras
// (content rating, personalisation, age flags), in the order they were added.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pp {

class AdRequest {
 public:
  static constexpr const char* kTestDeviceSimulator = "SIMULATOR";  // every emulator

  // Adds a device id that receives test ads.
  AdRequest& AddTestDevice(std::string deviceId);
  // Adds a string extra; a later value for the same key is kept as a second entry, as sent.
  AdRequest& AddExtra(std::string key, std::string value);

  const std::vector<std::string>& testDevices() const { return testDevices_; }
  const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

 private:
  std::vector<std::string> testDevices_;
  std::vector<std::pair<std::string, std::string>> extras_;
};

}  // namespace pp
