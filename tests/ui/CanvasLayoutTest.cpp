// The canvas's layout: the reference 1280x720 scaled to the screen, anchors, pivots, sizes,
// drawing order, and the kept tree make-up following every change.
#include <cmath>
#include <functional>

#include "engine/core/Transform.h"
#include "tests/ui/UiFixture.h"

namespace pp {
namespace {

using CanvasLayoutTest = UiFixture;

// Corner k (bottom-left, bottom-right, top-right, top-left) of the n-th quad drawn.
Vec2 Corner(const DrawList2D& d, size_t quad, int k) { return d.vertices[quad * 4 + k].position; }

// The tolerance of a thousandth of a pixel leaves room for rounding where the scale is no round
// number, such as 1.656, yet catches any slip that could be seen. The label tells the several
// calls in one test apart.
void ExpectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// Three elements cover three ways to be placed: filling the canvas, pinned to a corner, and offset
// from the middle. Their expected corners are written in units times the scale, so the same
// formulas serve each screen size. The tree is built once and kept, so the later sizes also check
// that a change of screen moves what was already laid out.
TEST_F(CanvasLayoutTest, ReferenceLayoutScalesToTheScreen) {
  struct Case {
    int w, h;
    float scale;  // the geometric mean of the width and height ratios
  };
  // The first two sizes and the last share the reference's 16:9 shape, where both ratios agree and
  // the mean equals either of them. The third has ratios of 1.828 and 1.5, so it would show a
  // scale taken from one axis alone.
  const Case cases[] = {
      {1280, 720, 1.0f},
      {1920, 1080, 1.5f},
      {2340, 1080, std::sqrt(2340.0f / 1280.0f * 1080.0f / 720.0f)},  // a tall phone: 1.656
      {640, 360, 0.5f},
  };
  Image* full = ImageAt("full", root, {0, 0});
  full->gameObject().GetComponent<RectTransform>()->Stretch();
  // Pinned to the upper-right corner, 10 units in from both edges.
  GameObject* corner = Rect("corner", root, {200, 100}, {-10, -10}, {1, 1}, {1, 1});
  corner->AddComponent<Image>();
  GameObject* centre = Rect("centre", root, {100, 50}, {30, 0});
  centre->AddComponent<Image>();

  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SetScreen(c.w, c.h);
    EXPECT_NEAR(canvas->ScaleFactor(c.w, c.h), c.scale, 1e-4f);
    const DrawList2D d = Draw();
    // Three images of four vertices each. This has to stop the test on failure, because Corner
    // indexes the vertices without a bounds check.
    ASSERT_EQ(d.vertices.size(), 12u);
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h), s = c.scale;
    ExpectNear(Corner(d, 0, 0), {0, 0}, "full screen, bottom-left");
    ExpectNear(Corner(d, 0, 2), {W, H}, "full screen, top-right");
    ExpectNear(Corner(d, 1, 2), {W - 10 * s, H - 10 * s}, "corner element, top-right");
    // The lower-left corner lies the 10-unit inset plus the element's own size away from the
    // screen's far edges: 10 + 200 across and 10 + 100 up. At 1920x1080 that is (1920 - 315, 1080
    // - 165).
    ExpectNear(Corner(d, 1, 0), {W - 210 * s, H - 110 * s}, "corner element, bottom-left");
    // The pivot is in the middle, so the left edge is the offset of 30 less half the width of 100,
    // and the bottom is half the height of 50 below the centre. At scale 1.5 this gives (930,
    // 502.5).
    ExpectNear(Corner(d, 2, 0), {W / 2 + (30 - 50) * s, H / 2 - 25 * s}, "centred element");
    ExpectNear(CenterOf(centre), {W / 2 + 30 * s, H / 2}, "centre of the centred element");
  }
}

TEST_F(CanvasLayoutTest, AScalerSwitchedOffLaysOutOneUnitToOnePixel) {
  SetScreen(1920, 1080);
  root->GetComponent<CanvasScaler>()->SetEnabled(false);
  EXPECT_EQ(canvas->ScaleFactor(1920, 1080), 1.0f);
  ImageAt("box", root, {100, 100}, {0, 0}, {0, 0});
  const DrawList2D d = Draw();
  ExpectNear(Corner(d, 0, 2), {50, 50}, "a 100-unit box at the corner, pivot in its middle");
}

TEST_F(CanvasLayoutTest, StretchedAnchorsPivotsAndNestedRectangles) {
  // A panel over the canvas's right half, inset by 20 units; inside it a bar over its top 25%,
  // and a 40x40 square whose lower-left pivot sits 10 units right of the bar's lower-left corner.
  GameObject* panel = Rect("panel", root, {0, 0});
  auto* pr = panel->GetComponent<RectTransform>();
  // The anchors mark out x 640..1280 and y 0..720, and the offsets then pull the edges in to
  // 660..1260 and 20..700. The panel is therefore 600 by 680, which the bar's numbers below build
  // on.
  pr->SetAnchors({0.5f, 0}, {1, 1});
  pr->SetOffsets({20, 20}, {-20, -20});
  panel->AddComponent<Image>();
  GameObject* bar = Rect("bar", panel, {0, 0});
  // With a size of zero the bar is exactly what its anchors span. The lower edge is at 20 + 680 *
  // 0.75 = 530, and the top is the panel's own, 700.
  bar->GetComponent<RectTransform>()->SetAnchors({0, 0.75f}, {1, 1});
  bar->AddComponent<Image>();
  // Anchor and pivot are both the lower-left corner, so the offset of 10 is measured from corner
  // to corner: 660 + 10 = 670, with the square reaching 40 further each way.
  GameObject* square = Rect("square", bar, {40, 40}, {10, 0}, {0, 0}, {0, 0});
  square->AddComponent<Image>();
  GameObject* group = h.scene().CreateObject("group", bar);  // no RectTransform: fills the bar
  group->AddComponent<Image>();

  const DrawList2D d = Draw();
  ASSERT_EQ(d.vertices.size(), 16u);
  ExpectNear(Corner(d, 0, 0), {660, 20}, "panel bottom-left");
  ExpectNear(Corner(d, 0, 2), {1260, 700}, "panel top-right");
  ExpectNear(Corner(d, 1, 0), {660, 20 + 680 * 0.75f}, "bar bottom-left");
  ExpectNear(Corner(d, 1, 2), {1260, 700}, "bar top-right");
  ExpectNear(Corner(d, 2, 0), {670, 530}, "square bottom-left");
  ExpectNear(Corner(d, 2, 2), {710, 570}, "square top-right");
  ExpectNear(Corner(d, 3, 0), Corner(d, 1, 0), "a plain object fills its parent");
  ExpectNear(Corner(d, 3, 2), Corner(d, 1, 2), "a plain object fills its parent");
}

TEST_F(CanvasLayoutTest, DrawsParentsFirstSiblingsInOrderAndOnlyWhatIsShown) {
  Image* a = ImageAt("a", root, {10, 10});
  Image* a1 = ImageAt("a1", &a->gameObject(), {10, 10});
  Image* b = ImageAt("b", root, {10, 10});
  Image* hidden = ImageAt("hidden", &b->gameObject(), {10, 10});
  // The red byte serves as the image's name. The values stay below ten so that each quad adds a
  // single digit to the string.
  a->SetColor(Color::FromBytes(1, 0, 0));
  a1->SetColor(Color::FromBytes(2, 0, 0));
  b->SetColor(Color::FromBytes(3, 0, 0));
  hidden->SetColor(Color::FromBytes(4, 0, 0));
  // Each call draws anew and reads the low byte of a quad's first vertex, which holds red. The
  // digits come out in drawing order, so "1234" means a, its child a1, then b and its child.
  auto order = [&] {
    std::string s;
    const DrawList2D d = Draw();
    for (size_t q = 0; q < d.vertices.size() / 4; ++q)
      s += std::to_string(d.vertices[q * 4].rgba & 0xFF);
    return s;
  };
  EXPECT_EQ(order(), "1234");
  hidden->SetEnabled(false);  // hiding is disabling the component
  EXPECT_EQ(order(), "123");
  a->gameObject().SetActive(false);  // an inactive object takes its children along
  // Image a1 was never switched off itself; it goes because its parent is inactive, and it comes
  // back with the parent below.
  EXPECT_EQ(order(), "3");
  a->gameObject().SetActive(true);
  b->gameObject().transform().SetParent(nullptr);  // out of the canvas
  EXPECT_EQ(order(), "12");
  canvas->SetEnabled(false);
  EXPECT_EQ(order(), "");
}

TEST_F(CanvasLayoutTest, KeepsTheTreeUntilItChangesAndSeesEveryChange) {
  Image* a = ImageAt("a", root, {10, 10});
  // The first draw builds the tree, so the count is read after it and stands for a canvas with
  // nothing left to build.
  Draw();
  const uint64_t builds = canvas->structureBuilds();
  a->gameObject().transform().SetLocalPosition({50, 0, 0});  // moving is not a change of make-up
  a->SetColor(Color::Black());
  h.Step(3);
  // The left edge is the canvas centre, 640, plus the move of 50, less half the width of 10. The
  // moved position must show even though the tree was not rebuilt.
  EXPECT_EQ(Draw().vertices[0].position.x, 640 + 50 - 5);
  EXPECT_EQ(canvas->structureBuilds(), builds);

  struct Change {
    const char* what;
    std::function<void()> apply;
    size_t quadsAfter;
  };
  GameObject* added = nullptr;
  // The changes run in order, each starting from what the one before left. Quads are counted for
  // the whole canvas, where image a always gives one; deactivating the object with two images
  // therefore takes the count from 3 to 1.
  const Change changes[] = {
      {"a child added",
       [&] {
         added = &ImageAt("b", root, {10, 10})->gameObject();
       },
       2},
      {"a component added", [&] { added->AddComponent<Image>(); }, 3},
      {"an object deactivated", [&] { added->SetActive(false); }, 1},
      {"an object reactivated", [&] { added->SetActive(true); }, 3},
      {"a component destroyed",
       [&] {
         h.scene().Destroy(added->GetComponent<Image>());
         // The destruction is carried out by the frame, so the draw that follows must come after a
         // step.
         h.Step();
       },
       2},
      {"an object destroyed",
       [&] {
         h.scene().Destroy(added);
         h.Step();
       },
       1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const uint64_t before = canvas->structureBuilds();
    c.apply();
    EXPECT_EQ(Draw().vertices.size() / 4, c.quadsAfter);
    // Exactly one rebuild: none would mean the change went unseen, and more would mean work done
    // twice for one change.
    EXPECT_EQ(canvas->structureBuilds(), before + 1);
  }
}

TEST_F(CanvasLayoutTest, ScreenCenterOfFollowsRotationAndScaleAndRefusesHiddenOnes) {
  GameObject* arm = Rect("arm", root, {10, 10});
  arm->transform().SetLocalEulerAngles({0, 0, 90});  // +x now points up the screen
  arm->transform().SetLocalScale({2, 2, 1});
  GameObject* tip = Rect("tip", arm, {10, 10}, {50, 0});
  // The offset of 50 doubles to 100 under the arm's scale, and the quarter turn carries it from +x
  // to +y, so the tip lies 100 pixels above the screen's middle.
  ExpectNear(CenterOf(tip), {640, 360 + 100}, "50 units along the arm, doubled, turned up");
  Vec2 out;
  arm->transform().SetLocalScale({0, 0, 0});
  EXPECT_FALSE(ScreenCenterOf(*tip, 1280, 720, out)) << "squashed to nothing";
  // The scale is put back first, so that the next refusal can come only from the inactive arm.
  arm->transform().SetLocalScale({1, 1, 1});
  arm->SetActive(false);
  EXPECT_FALSE(ScreenCenterOf(*tip, 1280, 720, out)) << "inactive";
  GameObject* loose = h.scene().CreateObject("loose");
  EXPECT_FALSE(ScreenCenterOf(*loose, 1280, 720, out)) << "under no canvas";
}

}  // namespace
}  // namespace pp
