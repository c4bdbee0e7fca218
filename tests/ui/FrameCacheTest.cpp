// What the UI and the frame loop keep from one frame to the next is redone whenever what it was
// made from changes: a canvas draws exactly what a fresh pass over its tree would (placements
// computed afresh, every shown graphic emitted afresh) after any change; a follower keeps up with
// components added to its object; the frame loop calls components added, re-enabled or left with
// work exactly as a walk over every component would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/ShownWith.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

// What a canvas should append to `out`: the enabled graphics of its active subtree, parents
// before children, each emitted afresh at a placement computed afresh from the canvas down.
void FreshPass(const GameObject& object, bool isRoot, int w, int hgt, DrawList2D& out) {
  // The canvas the pass starts from carries a Canvas too, so the flag keeps it from being taken
  // for a nested one and skipped.
  if (!isRoot && object.GetComponent<Canvas>()) return;  // a nested canvas draws itself
  for (size_t j = 0; j < object.componentCount(); ++j) {
    // The cast picks out anything that draws, images and texts alike, in the order the components
    // sit on the object. Several graphics on one object are each emitted.
    auto* g = dynamic_cast<Graphic*>(object.componentAt(j));
    if (!g || !g->enabled()) continue;
    UiPlacement p;
    // A failed assertion returns from this call alone; the callers further up go on with the rest
    // of the tree.
    ASSERT_TRUE(ComputePlacement(object, w, hgt, p)) << object.name();
    g->Emit(out, p);
  }
  const Transform& t = object.transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    // An inactive child is passed over with everything below it, since the walk never enters it.
    if (child.activeInHierarchy()) FreshPass(child, false, w, hgt, out);
  }
}

void AppendUtf8(std::string& s, char32_t c) {  // two or three bytes: the code points used here
  // The code point is cut into groups of six bits from the low end, with the lead byte telling how
  // many bytes follow. U+0400 becomes D0 80, and U+0800, the first to need three bytes, becomes E0
  // A0 80. Nothing above U+FFFF fits here.
  if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (c & 0x3F));
}

// Compares everything in the two lists, with no tolerance given for positions. The sizes are
// asserted before the loops because both lists are indexed by the length of the wanted one.
void ExpectSameLists(const DrawList2D& got, const DrawList2D& want) {
  ASSERT_EQ(got.vertices.size(), want.vertices.size());
  for (size_t i = 0; i < want.vertices.size(); ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    EXPECT_EQ(got.vertices[i].position, want.vertices[i].position);
    EXPECT_EQ(got.vertices[i].uv, want.vertices[i].uv);
    EXPECT_EQ(got.vertices[i].rgba, want.vertices[i].rgba);
  }
  // Indices matter as much as vertices: a kept piece copied to another place in the list may have
  // the right corners and still point at the wrong ones.
  EXPECT_EQ(got.indices, want.indices);
  ASSERT_EQ(got.commands.size(), want.commands.size());
  for (size_t i = 0; i < want.commands.size(); ++i) {
    SCOPED_TRACE("command " + std::to_string(i));
    EXPECT_EQ(got.commands[i].texture, want.commands[i].texture);
    EXPECT_EQ(got.commands[i].fill, want.commands[i].fill);
    EXPECT_EQ(got.commands[i].firstIndex, want.commands[i].firstIndex);
    EXPECT_EQ(got.commands[i].indexCount, want.commands[i].indexCount);
  }
}

// Sets what the canvas draws from its kept pieces against a pass that keeps nothing. Fresh reads
// the same tree and screen size as Draw, so a difference between the two lists comes from
// something kept too long.
class FrameCacheTest : public UiFixture {
 protected:
  std::shared_ptr<Texture> sheet = std::make_shared<Texture>(64, 64, Texture::Format::Rgba8);

  // Cuts a sprite out of the shared sheet. All the sprites have the same texture, so switching
  // between them changes coordinates, size and border without changing the texture.
  Sprite Region(Vec2 uvMin, Vec2 uvMax, Vec4 border = {0, 0, 0, 0}) const {
    Sprite s;
    s.texture = sheet;
    s.uvMin = uvMin;
    s.uvMax = uvMax;
    // The size follows from the sheet's 64 pixels: a region from (0, 0) to (0.5, 0.5) is 32 by 32,
    // and one half as wide and a quarter as high as the sheet is 32 by 16.
    s.pixelSize = (uvMax - uvMin) * 64.0f;
    s.border = border;
    return s;
  }

  DrawList2D Fresh() {
    DrawList2D out;
    FreshPass(*root, true, screenW(), screenH(), out);
    return out;
  }

  // Draws until nothing is left to settle (kept triangles, then the canvas copied in one go).
  void Settle() {
    // More than one draw is needed because keeping happens in stages, and a single draw after a
    // change would leave the later stage untested.
    for (int i = 0; i < 3; ++i) Draw();
  }
};

// Goes through the setters that can alter what is drawn, one at a time, on a small tree: a
// bordered panel with an icon, a label and a bar inside it, and a box beside it. A new property
// that affects drawing needs an entry here, or a forgotten refresh will pass unnoticed.
TEST_F(FrameCacheTest, TheCanvasDrawsWhatAFreshPassWouldAfterEveryChange) {
  GameObject* panelObject = Rect("panel", nullptr, {600, 400}, {20, 10});
  Image* panel = panelObject->AddComponent<Image>();
  panel->SetSprite(Region({0, 0}, {0.5f, 0.5f}, {4, 4, 4, 4}));
  GameObject* iconObject = Rect("icon", panelObject, {80, 60}, {-100, 50});
  Image* icon = iconObject->AddComponent<Image>();
  icon->SetSprite(Region({0.5f, 0}, {1, 0.25f}));
  GameObject* labelObject = Rect("label", panelObject, {300, 80}, {40, -60});
  Text* label = labelObject->AddComponent<Text>();
  label->SetText("Hangar");
  GameObject* fillObject = Rect("fill", panelObject, {200, 20}, {0, -150});
  fillObject->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0});
  Image* fill = fillObject->AddComponent<Image>();
  GameObject* side = Rect("side", nullptr, {200, 200}, {-400, 0});
  side->AddComponent<Image>()->SetColor(Color::FromBytes(10, 20, 30));
  auto* scaler = root->GetComponent<CanvasScaler>();
  RectTransform* iconRect = iconObject->GetComponent<RectTransform>();
  RectTransform* panelRect = panelObject->GetComponent<RectTransform>();
  Transform& panelMove = panelObject->transform();
  // Filled in by one change and destroyed by the next; the lambdas hold it by reference and so see
  // the value at the time they run.
  Image* added = nullptr;

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up and none is undone unless an entry says so, which makes their order matter.
  // The caret must be on before half a second passes, for example, and the scaler must be off
  // before it is switched on.
  const Change changes[] = {
      {"the panel moved", [&] { panelMove.SetLocalPosition({-30, 25, 0}); }},
      {"the panel turned", [&] { panelMove.SetLocalEulerAngles({0, 0, 15}); }},
      {"the panel scaled", [&] { panelMove.SetLocalScale({1.5f, 0.75f, 1}); }},
      {"the panel's size", [&] { panelRect->SetSizeDelta({500, 300}); }},
      {"the icon's anchors", [&] { iconRect->SetAnchors({0, 0}, {0.5f, 0.5f}); }},
      {"the icon's lower anchor", [&] { iconRect->SetAnchorMin({0.25f, 0.1f}); }},
      {"the icon's upper anchor", [&] { iconRect->SetAnchorMax({0.75f, 0.9f}); }},
      {"the icon's pivot", [&] { iconRect->SetPivot({0, 1}); }},
      {"the icon's offsets", [&] { iconRect->SetOffsets({5, 6}, {-7, -8}); }},
      {"the icon's anchored position", [&] { iconRect->SetAnchoredPosition({12, -3}); }},
      {"the icon stretched", [&] { iconRect->Stretch(9); }},
      {"the screen resized", [&] { SetScreen(1000, 760); }},
      {"the scaler follows the height", [&] { scaler->SetMatchWidthOrHeight(1); }},
      {"the scaler's reference", [&] { scaler->SetReferenceResolution({1024, 600}); }},
      {"the scaler off", [&] { scaler->SetEnabled(false); }},
      {"the scaler on", [&] { scaler->SetEnabled(true); }},
      {"a colour", [&] { icon->SetColor(Color::FromBytes(200, 100, 50)); }},
      {"a tint", [&] { icon->SetTint(Color::FromBytes(128, 128, 128)); }},
      {"another sprite", [&] { icon->SetSprite(Region({0, 0.5f}, {0.25f, 1})); }},
      {"the panel's border", [&] { panel->SetSprite(Region({0, 0}, {0.5f, 0.5f}, {8, 2, 6, 4})); }},
      {"pixels per unit", [&] { panel->SetPixelsPerUnit(0.25f); }},
      {"simple, border and all", [&] { panel->SetType(Image::Type::Simple); }},
      {"no sprite", [&] { icon->ClearSprite(); }},
      {"filled", [&] { fill->SetType(Image::Type::Filled); }},
      {"a fill amount", [&] { fill->SetFillAmount(0.3f); }},
      {"a fill origin", [&] { fill->SetFillOrigin(Image::FillOrigin::RightOrTop); }},
      {"a fill method", [&] { fill->SetFillMethod(Image::FillMethod::Vertical); }},
      {"the shape kept", [&] {
         // Keeping the shape needs a sprite to take it from. This region is 64 by 16 pixels, four
         // to one, unlike the bar it is drawn in.
         fill->SetSprite(Region({0, 0}, {1, 0.25f}));
         fill->SetPreserveAspect(true);
       }},
      {"a text", [&] { label->SetText("Drone 2"); }},
      {"a font size", [&] { label->SetFontSize(40); }},
      {"an alignment", [&] { label->SetAlignment(TextAlign::LowerRight); }},
      {"no wrapping", [&] { label->SetWrap(false); }},
      {"a line spacing", [&] {
         // Spacing shows only between lines, and wrapping was switched off by an earlier change,
         // so the text brings its own line break.
         label->SetText("two\nlines");
         label->SetLineSpacing(1.6f);
       }},
      {"bold", [&] { label->SetBold(true); }},
      {"shrunk to fit", [&] {
         // The short text before would fit as it is; this one is long enough for the fitting to
         // alter the drawn size.
         label->SetText("a caption far too long for its rectangle");
         label->SetBestFit(10);
       }},
      {"a text's colour", [&] { label->SetColor(Color::FromBytes(250, 0, 0)); }},
      {"a caret", [&] { label->SetCaretVisible(true); }},
      {"half a second later, the caret blinked", [&] { h.StepSeconds(0.5f); }},
      {"no caret", [&] { label->SetCaretVisible(false); }},
      {"an image hidden", [&] { icon->SetEnabled(false); }},
      {"shown again", [&] { icon->SetEnabled(true); }},
      {"the panel deactivated", [&] { panelObject->SetActive(false); }},
      {"and reactivated", [&] { panelObject->SetActive(true); }},
      {"the icon moved to the side box", [&] {
         iconObject->transform().SetParent(&side->transform(), false);
       }},
      {"an image added", [&] { added = fillObject->AddComponent<Image>(); }},
      {"an image destroyed", [&] {
         h.scene().Destroy(added);
         // A destroyed component stays until the end of the frame, so the step is what makes it
         // vanish from the tree.
         h.Step();
       }},
      {"an object destroyed", [&] {
         // The icon has been under this box since it was moved there, so changes that use the icon
         // have to come before this entry.
         h.scene().Destroy(side);
         h.Step();
       }},
  };
  // Without this the first change would meet a canvas with nothing kept yet, and could not show
  // that kept work is thrown away.
  Settle();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    // C++ leaves open which of the two arguments runs first, so the check relies on neither pass
    // altering what the other draws.
    ExpectSameLists(Draw(), Fresh());  // the pass that sees the change
    Settle();
    // The first comparison catches a change that was missed; this one catches a result kept
    // wrongly afterwards. It also leaves all the pieces kept for the next change to upset.
    ExpectSameLists(Draw(), Fresh());  // and once everything is kept again
  }
}

// The kept text is never touched after it has settled, so nothing in its own state says it is out
// of date. Only the atlas changes, because of glyphs that another text asks for.
TEST_F(FrameCacheTest, KeptTextIsRedrawnWhenTheGlyphAtlasGrows) {
  FontLibrary* fonts = h.scene().services().fonts;
  ASSERT_NE(fonts, nullptr);
  Text* kept = Rect("kept", nullptr, {600, 100}, {0, 200})->AddComponent<Text>();
  kept->SetText("Pad Pilot");
  Text* growing = Rect("growing", nullptr, {1200, 400}, {0, -100})->AddComponent<Text>();
  growing->SetFontSize(12);
  Settle();
  // Held by reference, so the width and height in the loop are read anew each time. This depends
  // on the font growing the same texture object.
  const Texture& atlas = fonts->regular()->atlas();
  const int startArea = atlas.width() * atlas.height();
  std::string more;
  // Ends as soon as the atlas has another area. The upper bound keeps the loop finite, and the
  // assertion after it tells running out of characters from success.
  for (char32_t c = 0x400; c < 0x2000 && atlas.width() * atlas.height() == startArea; ++c) {
    AppendUtf8(more, c);  // a new glyph a pass, until the atlas has to grow
    growing->SetText(more);
    Draw();
  }
  ASSERT_GT(atlas.width() * atlas.height(), startArea) << "the atlas never grew";
  // Texture coordinates are fractions of the atlas, so growth alone makes the old ones wrong: 64
  // texels in are 0.25 of a width of 256 but 0.125 of 512.
  ExpectSameLists(Draw(), Fresh());  // the kept text's glyphs moved within the bigger atlas
}

// Indices count from the start of the whole list, so those of the second canvas depend on how much
// the first has drawn. Two plain images put its first vertex at 8; with one of them hidden it
// starts at 4, though nothing in the second canvas has changed.
TEST_F(FrameCacheTest, ACanvasDrawnAfterAnotherFindsItsTrianglesWhereverTheyLand) {
  GameObject* other = MakeCanvas("Other");
  Image* first = ImageAt("first", nullptr, {100, 100}, {-200, 0});
  Image* second = ImageAt("second", nullptr, {100, 100}, {200, 0});
  GameObject* far = h.scene().CreateObject("far", other);
  far->AddComponent<RectTransform>()->SetSizeDelta({50, 50});
  far->AddComponent<Image>()->SetColor(Color::FromBytes(1, 2, 3));
  Canvas* otherCanvas = other->GetComponent<Canvas>();
  // Both canvases go into one list, in the same order as in the fresh pass below; otherwise the
  // offsets could not be compared.
  auto drawBoth = [&] {
    DrawList2D out;
    canvas->Emit(out, screenW(), screenH());
    otherCanvas->Emit(out, screenW(), screenH());
    return out;
  };
  auto freshBoth = [&] {
    DrawList2D out;
    FreshPass(*root, true, screenW(), screenH(), out);
    FreshPass(*other, true, screenW(), screenH(), out);
    return out;
  };
  // Three draws, as in Settle, but with both canvases in the list, so that the second is kept at
  // its place behind the first.
  for (int i = 0; i < 3; ++i) drawBoth();
  ExpectSameLists(drawBoth(), freshBoth());
  second->SetEnabled(false);  // the first canvas draws less: the other's triangles start sooner
  ExpectSameLists(drawBoth(), freshBoth());
  // Drawn a second time at the new place, since the draw after a shift may take another path than
  // the draw that first meets it.
  ExpectSameLists(drawBoth(), freshBoth());
  first->SetSprite(Region({0, 0}, {1, 1}, {8, 8, 8, 8}));  // and now more
  ExpectSameLists(drawBoth(), freshBoth());
  ExpectSameLists(drawBoth(), freshBoth());
  // The last place it landed was behind the first canvas; now it must start from vertex 0.
  DrawList2D alone;  // the other canvas alone, at the start of a list
  otherCanvas->Emit(alone, screenW(), screenH());
  DrawList2D freshAlone;
  FreshPass(*other, true, screenW(), screenH(), freshAlone);
  ExpectSameLists(alone, freshAlone);
}

// The follower lists the components of its own object, and that list has to be made again when the
// object gains or loses one. Each addition or removal here comes after the list was already in
// use.
TEST_F(FrameCacheTest, AFollowerKeepsUpWithComponentsAddedToItsObjectOrDestroyed) {
  Image* leader = ImageAt("leader", nullptr, {200, 80});
  GameObject* follower = Rect("follower", nullptr, {200, 80});
  Image* picture = follower->AddComponent<Image>();
  follower->AddComponent<ShownWith>()->leader = leader;
  // Lets the follower start and run, so that its list holds the picture and not yet the caption.
  h.Step(2);
  Text* caption = follower->AddComponent<Text>();  // after the follower has listed its parts
  leader->SetEnabled(false);
  h.Step();
  EXPECT_FALSE(picture->enabled());
  EXPECT_FALSE(caption->enabled());
  // The picture is destroyed while the follower still has it listed, so the next frames must get
  // by without it. The test does not use the pointer again either.
  h.scene().Destroy(picture);
  h.Step();
  auto* button = follower->AddComponent<Button>();
  leader->SetEnabled(true);
  h.Step();
  EXPECT_TRUE(caption->enabled());
  EXPECT_TRUE(button->enabled());
  // The button was enabled when it was added, so being shown above proves little. That it now goes
  // off with the leader shows that the follower has found it.
  leader->SetEnabled(false);
  h.Step();
  EXPECT_FALSE(caption->enabled());
  EXPECT_FALSE(button->enabled());
}

// Records its callbacks into a shared log, and can switch another component on from its Update.
class Recorder : public Component {
 public:
  // The log is held by reference and belongs to the test body, while the component belongs to the
  // scene. It may therefore be written only during frames that the test itself steps.
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Start() override { log_.push_back(name_ + ".Start"); }
  void Update() override {
    log_.push_back(name_ + ".Update");
    // The reference is empty except in the frame that tries this out, hence the check for null.
    if (Component* c = wake.get()) c->SetEnabled(true);
  }
  void LateUpdate() override { log_.push_back(name_ + ".LateUpdate"); }
  Ref<Component> wake;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class OnlyStarts : public Component {  // no Update or LateUpdate: the loop stops calling it
 public:
  explicit OnlyStarts(std::vector<std::string>& log) : log_(log) {}
  // Logged so that a second Start would show up as an extra entry in the lists below.
  void Start() override { log_.push_back("quiet.Start"); }

 private:
  std::vector<std::string>& log_;
};

// Fixes the order of a frame: Start for what is new, then all the Updates, then all the
// LateUpdates, each going object by object and, within an object, in the order the components were
// added.
TEST_F(FrameCacheTest, TheFrameLoopCallsWhatAWalkOverEveryComponentWould) {
  std::vector<std::string> log;
  GameObject* a = h.scene().CreateObject("a");
  GameObject* b = h.scene().CreateObject("b");
  // Placed first on its object, so that when the loop stops calling it the components behind it
  // must still keep their order.
  a->AddComponent<OnlyStarts>(log);
  Recorder* early = a->AddComponent<Recorder>(log, "early");
  Recorder* late = b->AddComponent<Recorder>(log, "late");
  // Gets the Start calls over and lets the loop drop what has nothing to do. The log is then
  // cleared, so the lists below begin with a settled loop.
  h.Step(3);
  log.clear();

  struct Frame {
    const char* what;
    std::function<void()> before;
    std::vector<std::string> calls;
  };
  Recorder* added = nullptr;
  // The frames build on one another. A new component starts before any Update and then takes its
  // place behind early, ahead of the second object. One destroyed is still called in that frame
  // and missing from the next. Switching a component or its object back on brings no second Start.
  const Frame frames[] = {
      {"a settled frame", [] {},
       {"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}},
      {"a component added to the first object: called in its object's place",
       [&] { added = a->AddComponent<Recorder>(log, "added"); },
       {"added.Start", "early.Update", "added.Update", "late.Update", "early.LateUpdate",
        "added.LateUpdate", "late.LateUpdate"}},
      {"one switched off", [&] { late->SetEnabled(false); },
       {"early.Update", "added.Update", "early.LateUpdate", "added.LateUpdate"}},
      {"switched on again by an earlier Update in the same frame",
       [&] { early->wake = late; },
       {"early.Update", "added.Update", "late.Update", "early.LateUpdate", "added.LateUpdate",
        "late.LateUpdate"}},
      {"its object deactivated", [&] { b->SetActive(false); },
       {"early.Update", "added.Update", "early.LateUpdate", "added.LateUpdate"}},
      {"and reactivated", [&] { b->SetActive(true); },
       {"early.Update", "added.Update", "late.Update", "early.LateUpdate", "added.LateUpdate",
        "late.LateUpdate"}},
      {"one destroyed", [&] { h.scene().Destroy(added); },
       {"early.Update", "added.Update", "late.Update", "early.LateUpdate", "added.LateUpdate",
        "late.LateUpdate"}},
      {"gone from the next frame", [] {},
       {"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    f.before();
    // Cleared after the change and before the step, so the list holds the calls of this one frame
    // alone.
    log.clear();
    h.Step();
    EXPECT_EQ(log, f.calls);
    // The waking is for a single frame; left in place, it would switch late on in later frames and
    // hide whether the loop had kept its state.
    early->wake = nullptr;
  }
}

}  // namespace
}  // namespace pp
