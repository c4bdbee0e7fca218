/*
 * Appends to a request's two lists and returns the request itself, so calls can be chained.
 */
#include "sdk/ads/AdRequest.h"

namespace pp {

AdRequest& AdRequest::AddTestDevice(std::string deviceId) {
  testDevices_.push_back(std::move(deviceId));
  return *this;
}

AdRequest& AdRequest::AddExtra(std::string key, std::string value) {
  extras_.emplace_back(std::move(key), std::move(value));
  return *this;
}

}  // namespace pp
