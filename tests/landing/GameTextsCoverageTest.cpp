// Every character of the flight's and the landing's texts, in all seven languages, has a glyph in
// the game's fonts. Later text tables join this walk as they land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"

namespace pp {
namespace {

#define PP_SEVEN(object, text)                                                              \
  &object.text##_EN, &object.text##_LT, &object.text##_RU, &object.text##_ES, &object.text##_PR, \
      &object.text##_DE, &object.text##_FR

std::vector<const std::string*> GameTexts(const DroneProperties& drone, const LandingPoint& pad) {
  return {PP_SEVEN(drone, tooFastMessageText), PP_SEVEN(drone, crashMessageText),
          PP_SEVEN(drone, batteryMessageText), PP_SEVEN(pad, crashMessageText)};
}

TEST(GameTextsCoverageTest, EveryCharacterOfEveryLanguageHasAGlyph) {
  auto fonts = FontLibrary::LoadDefault();
  ASSERT_TRUE(fonts) << "the game's fonts are not installed";
  DroneProperties drone;
  LandingPoint pad;
  int characters = 0;
  for (const std::string* text : GameTexts(drone, pad)) {
    ASSERT_FALSE(text->empty());
    size_t pos = 0;
    while (pos < text->size()) {
      const char32_t c = NextCodepoint(*text, pos);
      ++characters;
      EXPECT_NE(c, U'\uFFFD') << "malformed UTF-8 in: " << *text;
      EXPECT_TRUE(fonts->regular()->HasGlyph(c) || c == U' ') << std::hex << c << " in " << *text;
      EXPECT_TRUE(fonts->bold()->HasGlyph(c) || c == U' ') << std::hex << c << " in " << *text;
    }
  }
  EXPECT_GT(characters, 500);
}

}  // namespace
}  // namespace pp
