// Input fields (focus, typing, UTF-8 backspace, limits, digits only, placeholder, end of editing)
// and sliders (value, fill and handle, dragging).
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

// A field wired up as in a real form, with a text to show what is typed and a placeholder behind
// it. Both callbacks append to lists, so the tests can check how often they fire and in what order
// as well as the values they carry.
class InputFieldTest : public UiFixture {
 protected:
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, ends;

  void SetUp() override {
    UiFixture::SetUp();
    GameObject* o = Rect("BirthYearInput", root, {300, 60}, {0, 100});
    o->AddComponent<Image>();
    field = o->AddComponent<InputField>();
    shown = Rect("BirthYearText", o, {280, 50})->AddComponent<Text>();
    placeholder = Rect("Placeholder", o, {280, 50})->AddComponent<Text>();
    placeholder->SetText("Year of birth");
    field->SetTextComponent(shown);
    field->SetPlaceholder(placeholder);
    field->onValueChanged = [this](const std::string& s) { changes.push_back(s); };
    field->onEndEdit = [this](const std::string& s) { ends.push_back(s); };
    // Gives the tests something to tap that is not the field, which is how editing is ended from
    // outside.
    ImageAt("elsewhere", root, {100, 100}, {0, -200});
    h.Step();
  }
  // Text and backspaces are handed over before the one step, so both belong to the same frame.
  // Called with an empty string and no backspaces it is a frame without input.
  void Type(const std::string& s, int backspaces = 0) {
    h.Type(s);
    for (int i = 0; i < backspaces; ++i) h.engine().input().Backspace();
    h.Step();
  }
  void Focus() { Tap(CenterOf(&field->gameObject())); }
};

TEST_F(InputFieldTest, TappingFocusesTypingEditsAndTappingElsewhereEnds) {
  EXPECT_TRUE(placeholder->enabled());
  Type("12");
  EXPECT_EQ(field->text(), "") << "no typing reaches a field that is not focused";
  EXPECT_FALSE(events->wantsTextInput());

  Focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(events->wantsTextInput());
  EXPECT_EQ(events->selected(), &field->gameObject());
  EXPECT_TRUE(shown->caretVisible());
  Type("žą€");
  EXPECT_EQ(field->text(), "žą€");
  EXPECT_EQ(shown->text(), "žą€");
  EXPECT_FALSE(placeholder->enabled()) << "the placeholder shows only while the text is empty";
  // The text holds two characters of two bytes and one of three. Two backspaces in one frame take
  // the last five bytes and leave "ž".
  Type("", 2);  // each backspace takes one character, however many bytes it has
  EXPECT_EQ(field->text(), "ž");
  Type("😀");
  Type("", 1);
  EXPECT_EQ(field->text(), "ž");
  // The frame's text goes in before its backspaces: "ž" becomes "žab" and then "ža". The middle
  // step is not reported, as the list of changes below shows.
  Type("ab", 1);  // typing first, then the frame's backspaces
  EXPECT_EQ(field->text(), "ža");
  Type("", 5);  // more than there is
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());
  Type("1990");
  // One entry for each frame that altered the text, however many characters or backspaces it
  // brought.
  EXPECT_EQ(changes, (std::vector<std::string>{"žą€", "ž", "ž😀", "ž", "ža", "", "1990"}));
  EXPECT_TRUE(ends.empty());

  Focus();  // tapping the focused field again keeps it
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ends.empty());
  Tap(Screen({0, -200}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(events->wantsTextInput());
  EXPECT_FALSE(shown->caretVisible());
  // The end of editing is told once, with the final text. The second tap on the field itself must
  // not have added an entry.
  EXPECT_EQ(ends, (std::vector<std::string>{"1990"}));
  Type("5");
  EXPECT_EQ(field->text(), "1990");
}

TEST_F(InputFieldTest, EachEditTellsOnceAndCodeCanSetTheText) {
  Focus();
  Type("ab");
  Type("", 1);
  // A frame without input must not report a change.
  Type("");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a"}));
  field->SetText("xyz");
  EXPECT_EQ(shown->text(), "xyz");
  // Setting the text it already has is silent, while the first SetText above reports just as
  // typing does.
  field->SetText("xyz");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a", "xyz"}));
}

// The same filters must hold whether text is typed or set by code, so each case goes through both
// ways. A limit of 0 means no limit. With digits only and a limit of 4, "2001999" keeps its first
// four digits, "2001".
TEST_F(InputFieldTest, LimitAndDigitsOnlyFilterTypingAndSetText) {
  struct Case {
    int limit;
    InputField::ContentType type;
    const char* typed;
    const char* kept;
  };
  using T = InputField::ContentType;
  const Case cases[] = {
      {0, T::Standard, "héllo wörld", "héllo wörld"},
      {4, T::Standard, "abcdef", "abcd"},
      {4, T::Standard, "žąčęė", "žąčę"},       // counted in characters, not bytes
      {0, T::Standard, "a\nb\tc\x7f", "abc"},  // one line, no control characters
      {0, T::DigitsOnly, "19a8-7 ", "1987"},
      {4, T::DigitsOnly, "2001999", "2001"},
      {0, T::Standard, "ok\xff!", "ok\xEF\xBF\xBD!"},  // a broken byte reads as U+FFFD
  };
  Focus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied before the new rules are set, so that nothing left by the last case takes up room
    // under the limit.
    field->SetText("");
    field->SetCharacterLimit(c.limit);
    field->SetContentType(c.type);
    Type(c.typed);
    EXPECT_EQ(field->text(), c.kept);
    field->SetText("");
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.kept) << "set by code";
  }
  field->SetCharacterLimit(0);
  field->SetContentType(T::Standard);
  field->SetText("12345");
  field->SetCharacterLimit(3);
  EXPECT_EQ(field->text(), "123") << "a new limit cuts the text";
  // The field is still focused but already holds its three characters, so the typed one is dropped
  // and nothing is pushed out.
  Type("9");
  EXPECT_EQ(field->text(), "123");
}

TEST_F(InputFieldTest, HidingAFocusedFieldEndsTheEditing) {
  Focus();
  Type("42");
  field->SetEnabled(false);
  // Checked before any frame has run: a field just hidden must stop asking for text input at once.
  // The selection and the end of editing are checked after the step.
  EXPECT_FALSE(events->wantsTextInput());
  h.Step();
  EXPECT_EQ(events->selected(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
  field->SetText("");  // emptied while its dialog is hidden, placeholder and all
  h.Step();
  EXPECT_FALSE(placeholder->enabled()) << "a hidden field leaves its placeholder as it was set";
  field->SetText("42");
  field->SetEnabled(true);
  // Put on although the text is "42", so the frame after has something to correct.
  placeholder->SetEnabled(true);  // shown again, in the dialog's order
  h.Step();
  EXPECT_FALSE(placeholder->enabled()) << "the text is not empty";
}

// A slider 400 pixels wide, so that 4 pixels are one hundredth of its value. The fill and the
// handle sit in plain objects that take the slider's full rectangle, which makes their anchors
// fractions of the slider itself.
class SliderTest : public UiFixture {
 protected:
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> values;

  void SetUp() override {
    UiFixture::SetUp();
    GameObject* o = Rect("Slider", root, {400, 40});  // spans x 440..840 on 1280x720
    o->AddComponent<Image>();
    slider = o->AddComponent<Slider>();
    GameObject* area = h.scene().CreateObject("Fill Area", o);  // no RectTransform: fills it
    // A size of zero makes the fill span exactly what its anchors say, and those are what the
    // slider moves.
    fill = Rect("Fill", area, {0, 0})->GetComponent<RectTransform>();
    fill->SetAnchors({0, 0}, {1, 1});
    fill->gameObject().AddComponent<Image>();
    GameObject* handleArea = h.scene().CreateObject("Handle Slide Area", o);
    handle = Rect("Handle", handleArea, {20, 0})->GetComponent<RectTransform>();
    handle->SetAnchors({0, 0}, {0, 1});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged = [this](float v) { values.push_back(v); };
  }
};

TEST_F(SliderTest, ValueIsClampedAndTheFillAndHandleFollowIt) {
  // SetUp left this anchor at 1; attaching the fill to a slider whose value is 0 has already
  // pulled it in.
  EXPECT_EQ(fill->anchorMax().x, 0.0f);
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMin(), Vec2(0, 0));
  EXPECT_EQ(fill->anchorMax(), Vec2(0.25f, 1));
  EXPECT_EQ(handle->anchorMin(), Vec2(0.25f, 0));
  EXPECT_EQ(handle->anchorMax(), Vec2(0.25f, 1));
  // At 0.25 the fill covers 440..540, so its centre is at 490, while the handle is centred on the
  // fill's end at 540.
  EXPECT_NEAR(CenterOf(&fill->gameObject()).x, 440 + 50, 1e-3f);
  EXPECT_NEAR(CenterOf(&handle->gameObject()).x, 440 + 100, 1e-3f);
  slider->SetValue(3);
  EXPECT_EQ(slider->value(), 1.0f);
  slider->SetValue(-1);
  EXPECT_EQ(slider->value(), 0.0f);
  // The value is 0 already, so this adds no callback, and neither does the silent setter after it.
  slider->SetValue(0);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f, 0.0f}));

  slider->SetDirection(Slider::Direction::BottomToTop);
  EXPECT_EQ(fill->anchorMin(), Vec2(0, 0));
  EXPECT_EQ(fill->anchorMax(), Vec2(0.5f, 0.5f)) << "the other axis keeps what it had";
}

TEST_F(SliderTest, ADragSetsTheValueWhileInteractable) {
  // (540 - 440) / 400 = 0.25.
  Down(1, {540, 360});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
  Move(1, {740, 300});  // a drag keeps its slider when the finger drifts off it
  EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
  // The position works out at (1000 - 440) / 400 = 1.4, which is clamped to 1.
  Move(1, {1000, 360});
  EXPECT_EQ(slider->value(), 1.0f);
  Up(1);
  slider->SetInteractable(false);
  // The left end would mean 0, so a slider that wrongly took this press would lose its value of 1.
  Down(2, {440, 360});
  Move(2, {500, 360});
  Up(2);
  EXPECT_EQ(slider->value(), 1.0f);
  slider->SetInteractable(true);
  slider->SetDirection(Slider::Direction::RightToLeft);
  // Measured from the right end now: (840 - 740) / 400 = 0.25. The fill hangs from that end too
  // and covers 0.75..1.
  Down(3, {740, 360});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
  EXPECT_EQ(fill->anchorMin().x, 0.75f);
  EXPECT_EQ(fill->anchorMax().x, 1.0f);
  Up(3);
}

}  // namespace
}  // namespace pp
