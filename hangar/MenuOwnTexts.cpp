#include "hangar/MenuOwnTexts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace pp {
namespace MenuOwnTexts {
namespace {

void SetLabel(const Scene& scene, std::string_view name, std::string_view text) {
  GameObject* o = scene.Find(name);
  if (auto* label = o ? o->GetComponent<pp::Text>() : nullptr) label->SetText(std::string(text));
}

}  // namespace

std::string_view In(const Text& text, std::string_view lang) {
  if (lang == "lt") return text.lt;
  if (lang == "ru") return text.ru;
  if (lang == "es") return text.es;
  if (lang == "pr") return text.pr;
  if (lang == "de") return text.de;
  if (lang == "fr") return text.fr;
  return text.en;
}

void WriteLabels(const Scene& scene, std::string_view lang, bool steadyHeightOn) {
  SetLabel(scene, kPrizeCaption, In(kPrize, lang));
  SetLabel(scene, kDailyCaption, In(kDaily, lang));
  SetLabel(scene, kSteadyHeightCaption, In(kSteadyHeight, lang));
  SetLabel(scene, kSteadyHeightState, In(steadyHeightOn ? kOn : kOff, lang));
  SetLabel(scene, kPrivacyCaption, In(kPrivacy, lang));
  SetLabel(scene, kPrivacyTitle, In(kPrivacy, lang));
  SetLabel(scene, kAdWarningText, In(kAdWarning, lang));
  SetLabel(scene, kChangeConsentCaption, In(kChangeConsent, lang));
  SetLabel(scene, kUnderAgeText, In(kUnderAge, lang));
  SetLabel(scene, kSignOutCaption, In(kSignOut, lang));
}

std::string_view DroneName(int number) {
  // Chosen for their looks: a small white quad, a wasp-coloured racer, a heavy lifter with a
  // payload box, a sleek pointed H-frame, a long green octocopter, a stubby ducted quad and the
  // gold-trimmed top model.
  constexpr std::string_view kNames[] = {"SPARROW",   "HORNET", "PELICAN", "KESTREL",
                                         "DRAGONFLY", "BEETLE", "PHOENIX"};
  return number >= 1 && number <= 7 ? kNames[number - 1] : std::string_view{};
}

}  // namespace MenuOwnTexts
}  // namespace pp
