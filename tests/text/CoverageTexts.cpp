#include "tests/text/CoverageTexts.h"

namespace pp {

const std::vector<std::string>& CoverageTexts() {
  static const std::vector<std::string> texts = {
      // English
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
      // Digits and ASCII punctuation
      "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
      // Lithuanian
      "ąčęėįšųūž ĄČĘĖĮŠŲŪŽ",
      // Russian
      "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
      // Spanish
      "ñáéíóúü¿¡ ÑÁÉÍÓÚÜ",
      // Portuguese
      "ãõâêôàçáéíóú ÃÕÂÊÔÀÇÁÉÍÓÚ",
      // German
      "äöüß ÄÖÜ",
      // French
      "àâæçéèêëîïôœùûüÿ ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ «»",
      // No-break space, typographic apostrophe, ellipsis
      "Drone\u00A0s\u2019est\u00A0écrasé\u00A0! Please\u2026",
  };
  return texts;
}

}  // namespace pp
