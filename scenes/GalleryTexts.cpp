#include "scenes/GalleryTexts.h"

namespace pp {

const std::vector<std::string>& GalleryTexts() {
  static const std::vector<std::string> texts{
      // English
      "The quick brown fox jumps over the lazy dog. Land softly on the pad!",
      // Lithuanian: ą č ę ė į š ų ū ž
      "Švelniai nusileisk ant aikštelės: ąžuolų giria, čiuožykla, "
      "įėjimas, ūkis, dešinė, gęsta. ĄČĘĖĮŠŲŪŽ",
      // Russian: every letter of the alphabet, ё included
      "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖИК В ТУМАНЕ",
      // Spanish: á é í ó ú ñ ü ¡ ¿
      "¡Aterriza con cuidado! ¿Qué pingüino añoró el último vehículo? Ñandú, acción, café, más.",
      // Portuguese: à á â ã ç é ê í ó ô õ ú
      "À noite, vovô Kowalsky vê o ímã cair no pé do pinguim queixoso e vovó põe açúcar no "
      "chá à tarde, à luz da lâmpada.",
      // German: ä ö ü ß
      "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. ÄÖÜ",
      // French: à â ç é è ê ë î ï ô û ù ü ÿ œ æ, with the no-break space French puts before '!'
      "Dès Noël, où un zéphyr haï me vêt de glaçons würmiens, je dîne d\u2019exquis rôtis de "
      "bœuf au kir à l\u2019aÿ d\u2019âge mûr, et cætera\u00A0!",
      // No-break spaces: numbers and units that must stay on one line
      "Best time:\u00A012.4\u00A0s \u2014 Level\u00A07 \u2014 3\u00A0450 coins \u2014 100\u00A0%",
      // The typographic apostrophe
      "Pilot\u2019s licence: you\u2019ve landed, it\u2019s done.",
  };
  return texts;
}

}  // namespace pp
