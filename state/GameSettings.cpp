/*
 * Looks up a setting's value, using its fallback when there are no settings.
 */
#include "state/GameSettings.h"

namespace pp::settings {

std::string Get(const Settings* settings, const Setting& setting) {
  const std::string fallback(setting.fallback);
  return settings ? settings->Get(setting.key, fallback) : fallback;
}

}  // namespace pp::settings
