// The menu's fixed texts in seven languages, and the age-gate and consent texts in six (there is
// no Lithuanian set of those). Selecting a language saves its code, writes the current texts into
// the menu's labels by name and hands the code on to the hangar. A label missing from the scene is
// skipped, so a scene without the age gate still gets every other text.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace pp {

// Keeps every text in two forms: one constant per language, and one std::string field holding the
// words in use now. The fields own their characters, so SetLanguage can replace them while the
// constants stay as they are. Showing them is a separate step: a changed field reaches the screen
// when UpdateControlsLanguage writes the labels. A new menu text therefore needs a field, a
// constant in each language block, an assignment for each language and a label write.
class MenuTranslate : public Component {
 public:
  // Saves the code and applies its texts: "" and "en" English, "lt" the menu texts only (the
  // age and consent texts stay as they are), "ru", "es", "pr", "de", "fr" both; any other code
  // changes no text. Then writes the labels and tells the hangar.
  void SetLanguage(const std::string& lang);
  // Writes the current texts into the menu's labels that exist in the scene.
  void UpdateControlsLanguage();

  // The fields below have their first texts before this runs, because member initialisers are
  // applied when the component is constructed. Code that reads a field earlier than Start gets
  // English words, not an empty string.
  void Start() override;

  // The current age-gate and consent texts; English until a language is chosen.
  std::string ageQuestionText{ageQuestionText_EN};
  // The initialiser names a constant declared further down. That compiles because default member
  // initialisers are treated as if the class were already complete, so fields and constants can be
  // reordered without touching these lines.
  std::string confirmText{confirmText_EN};
  // The braces matter: the std::string constructor that takes a string_view is explicit, so
  // writing "=" and the constant instead would not compile.
  std::string enterYearText{enterYearText_EN};
  std::string invalidYearText{invalidYearText_EN};
  // There are three question texts but a single yes and a single no text, so answers worded
  // differently for each question would need new fields.
  std::string euConsentQuestion1Text{euConsentQuestion1Text_EN};
  std::string euConsentQuestion2Text{euConsentQuestion2Text_EN};
  std::string euConsentQuestion3Text{euConsentQuestion3Text_EN};
  std::string euConsentYesText{euConsentYesText_EN};
  std::string euConsentNoText{euConsentNoText_EN};

  // The age-gate and consent texts by language, one block per language.
  static const std::string_view ageQuestionText_EN;
  // A string_view owns no characters. Its definition must refer to some that live as long as the
  // program, as a string literal does; a view of a temporary std::string would dangle. The line
  // here is only a declaration, so each constant used needs exactly one definition in a source
  // file.
  static const std::string_view confirmText_EN;
  static const std::string_view enterYearText_EN;
  static const std::string_view invalidYearText_EN;
  static const std::string_view euConsentQuestion1Text_EN;
  static const std::string_view euConsentQuestion2Text_EN;
  static const std::string_view euConsentQuestion3Text_EN;
  static const std::string_view euConsentYesText_EN;
  static const std::string_view euConsentNoText_EN;
  // Each block repeats the same nine names in the same order under another suffix. All of them
  // have one type, so an assignment that mixes them up, such as confirmText from enterYearText_RU,
  // still compiles and shows up only on the screen.
  static const std::string_view ageQuestionText_RU;
  static const std::string_view confirmText_RU;
  static const std::string_view enterYearText_RU;
  static const std::string_view invalidYearText_RU;
  static const std::string_view euConsentQuestion1Text_RU;
  static const std::string_view euConsentQuestion2Text_RU;
  static const std::string_view euConsentQuestion3Text_RU;
  static const std::string_view euConsentYesText_RU;
  static const std::string_view euConsentNoText_RU;
  static const std::string_view ageQuestionText_ES;
  static const std::string_view confirmText_ES;
  static const std::string_view enterYearText_ES;
  static const std::string_view invalidYearText_ES;
  static const std::string_view euConsentQuestion1Text_ES;
  static const std::string_view euConsentQuestion2Text_ES;
  static const std::string_view euConsentQuestion3Text_ES;
  static const std::string_view euConsentYesText_ES;
  static const std::string_view euConsentNoText_ES;
  // The suffix is part of the C++ name and cannot be looked up at run time. The code "pr" reaches
  // this block only through assignments that name these constants one by one.
  static const std::string_view ageQuestionText_PR;
  static const std::string_view confirmText_PR;
  static const std::string_view enterYearText_PR;
  static const std::string_view invalidYearText_PR;
  static const std::string_view euConsentQuestion1Text_PR;
  static const std::string_view euConsentQuestion2Text_PR;
  static const std::string_view euConsentQuestion3Text_PR;
  static const std::string_view euConsentYesText_PR;
  static const std::string_view euConsentNoText_PR;
  static const std::string_view ageQuestionText_DE;
  static const std::string_view confirmText_DE;
  static const std::string_view enterYearText_DE;
  static const std::string_view invalidYearText_DE;
  static const std::string_view euConsentQuestion1Text_DE;
  static const std::string_view euConsentQuestion2Text_DE;
  static const std::string_view euConsentQuestion3Text_DE;
  static const std::string_view euConsentYesText_DE;
  static const std::string_view euConsentNoText_DE;
  // Last of six blocks, 54 constants in all. With no Lithuanian block here, the fields can be in
  // another language than the menu: after "de" and then "lt" the age question is still German, and
  // on a new component "lt" leaves it English.
  static const std::string_view ageQuestionText_FR;
  static const std::string_view confirmText_FR;
  static const std::string_view enterYearText_FR;
  static const std::string_view invalidYearText_FR;
  static const std::string_view euConsentQuestion1Text_FR;
  static const std::string_view euConsentQuestion2Text_FR;
  static const std::string_view euConsentQuestion3Text_FR;
  static const std::string_view euConsentYesText_FR;
  static const std::string_view euConsentNoText_FR;

  // The current menu texts: English, but for a few first values that show only while the saved
  // language is none of the seven codes.
  std::string handlingText{handlingText_EN};
  // A language change assigns to this same string object. A reference to the field sees the new
  // words, while a copy taken earlier keeps the old ones and has to be fetched again.
  std::string speedText{speedText_EN};
  std::string altitudeText{altitudeText_EN};
  std::string accelerationText{accelerationText_EN};
  // The first value is a literal, not advancedText_EN, so editing that constant does not change
  // it. The same holds for beginnerText, expertText and pleaseText below.
  std::string advancedText{"ADVANCED"};
  std::string beginnerText{"BEGINNER"};
  std::string expertText{"EXPERT"};
  std::string pleaseText{"Please.."};
  std::string rateText{rateText_EN};
  std::string exitText{exitText_EN};
  // Another literal: choosing "" or "en" replaces it with serviceNotAvailableText_EN. Where the
  // two should read alike, both have to be edited.
  std::string serviceNotAvailableText{
      "Service is currently not available. Please check your internet connection."};
  // From here the first values come from the constants again, so an edit of the English wording
  // shows in them too.
  std::string droneLockedText{droneLockedText_EN};
  std::string mapLockedText{mapLockedText_EN};
  std::string loginWarningText{loginWarningText_EN};
  std::string swipeText{swipeText_EN};

  // The menu texts by language, one block per language.
  static const std::string_view handlingText_EN;
  // Fifteen constants for each of seven languages, 105 in all. Being static they exist once for
  // the program; a component itself carries only its 24 current strings, nine for the age gate and
  // consent and fifteen for the menu.
  static const std::string_view speedText_EN;
  static const std::string_view altitudeText_EN;
  static const std::string_view accelerationText_EN;
  static const std::string_view advancedText_EN;
  static const std::string_view beginnerText_EN;
  static const std::string_view expertText_EN;
  static const std::string_view pleaseText_EN;
  static const std::string_view rateText_EN;
  static const std::string_view exitText_EN;
  static const std::string_view serviceNotAvailableText_EN;
  static const std::string_view droneLockedText_EN;
  static const std::string_view mapLockedText_EN;
  static const std::string_view loginWarningText_EN;
  static const std::string_view swipeText_EN;
  // Lithuanian has this block alone. Giving it the age and consent texts takes nine more constants
  // and their assignments under "lt".
  static const std::string_view handlingText_LT;
  static const std::string_view speedText_LT;
  static const std::string_view altitudeText_LT;
  static const std::string_view accelerationText_LT;
  static const std::string_view advancedText_LT;
  static const std::string_view beginnerText_LT;
  static const std::string_view expertText_LT;
  static const std::string_view pleaseText_LT;
  static const std::string_view rateText_LT;
  static const std::string_view exitText_LT;
  static const std::string_view serviceNotAvailableText_LT;
  static const std::string_view droneLockedText_LT;
  static const std::string_view mapLockedText_LT;
  static const std::string_view loginWarningText_LT;
  static const std::string_view swipeText_LT;
  // size() of a view counts char units, not letters. In UTF-8 a Cyrillic letter takes two, so a
  // five-letter word has size 10; do not use it to judge how wide a label gets.
  static const std::string_view handlingText_RU;
  static const std::string_view speedText_RU;
  static const std::string_view altitudeText_RU;
  static const std::string_view accelerationText_RU;
  static const std::string_view advancedText_RU;
  static const std::string_view beginnerText_RU;
  static const std::string_view expertText_RU;
  static const std::string_view pleaseText_RU;
  static const std::string_view rateText_RU;
  static const std::string_view exitText_RU;
  static const std::string_view serviceNotAvailableText_RU;
  static const std::string_view droneLockedText_RU;
  static const std::string_view mapLockedText_RU;
  static const std::string_view loginWarningText_RU;
  static const std::string_view swipeText_RU;
  static const std::string_view handlingText_ES;
  static const std::string_view speedText_ES;
  static const std::string_view altitudeText_ES;
  static const std::string_view accelerationText_ES;
  static const std::string_view advancedText_ES;
  static const std::string_view beginnerText_ES;
  static const std::string_view expertText_ES;
  static const std::string_view pleaseText_ES;
  static const std::string_view rateText_ES;
  static const std::string_view exitText_ES;
  static const std::string_view serviceNotAvailableText_ES;
  static const std::string_view droneLockedText_ES;
  static const std::string_view mapLockedText_ES;
  static const std::string_view loginWarningText_ES;
  static const std::string_view swipeText_ES;
  static const std::string_view handlingText_PR;
  static const std::string_view speedText_PR;
  static const std::string_view altitudeText_PR;
  static const std::string_view accelerationText_PR;
  static const std::string_view advancedText_PR;
  static const std::string_view beginnerText_PR;
  static const std::string_view expertText_PR;
  static const std::string_view pleaseText_PR;
  static const std::string_view rateText_PR;
  static const std::string_view exitText_PR;
  static const std::string_view serviceNotAvailableText_PR;
  static const std::string_view droneLockedText_PR;
  static const std::string_view mapLockedText_PR;
  static const std::string_view loginWarningText_PR;
  static const std::string_view swipeText_PR;
  // A view does not promise a closing null character. Where a C string is needed, take c_str() of
  // the matching field instead of data() of the constant.
  static const std::string_view handlingText_DE;
  static const std::string_view speedText_DE;
  static const std::string_view altitudeText_DE;
  static const std::string_view accelerationText_DE;
  static const std::string_view advancedText_DE;
  static const std::string_view beginnerText_DE;
  static const std::string_view expertText_DE;
  static const std::string_view pleaseText_DE;
  static const std::string_view rateText_DE;
  static const std::string_view exitText_DE;
  static const std::string_view serviceNotAvailableText_DE;
  static const std::string_view droneLockedText_DE;
  static const std::string_view mapLockedText_DE;
  static const std::string_view loginWarningText_DE;
  static const std::string_view swipeText_DE;
  // An eighth language would need a block like this one, a block of nine above and a code of its
  // own in SetLanguage, since an unknown code changes no text.
  static const std::string_view handlingText_FR;
  static const std::string_view speedText_FR;
  static const std::string_view altitudeText_FR;
  static const std::string_view accelerationText_FR;
  static const std::string_view advancedText_FR;
  static const std::string_view beginnerText_FR;
  static const std::string_view expertText_FR;
  static const std::string_view pleaseText_FR;
  static const std::string_view rateText_FR;
  static const std::string_view exitText_FR;
  static const std::string_view serviceNotAvailableText_FR;
  static const std::string_view droneLockedText_FR;
  static const std::string_view mapLockedText_FR;
  static const std::string_view loginWarningText_FR;
  static const std::string_view swipeText_FR;
};

}  // namespace pp
