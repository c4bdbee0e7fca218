/*
 * Paints the game's pictures in code and hands them to the atlas under their sprite names.
 * DrawGameSprites keeps one canvas and runs one painter after another on it; a painter starts with
 * Reset, which sets the picture's size and clears what the last one left, and its pixels are then
 * copied into the atlas before the next begins. Shapes are layered from back to front: shadow,
 * dark rim or lip, face, then gloss and details. The painters share the palette, the point-list
 * builders and the shadow helpers at the top. Sizes are pixels, and the nine-slice borders must
 * follow any change to a margin or corner radius.
 */
#include "assets/sprites/GamePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "assets/sprites/Canvas.h"
#include "scenes/SpriteNames.h"

namespace pp {
namespace build {

namespace {

using Shape = std::function<void(Canvas&)>;

// The palette: flat colours with a darker partner for lips and outlines.
constexpr Color kWhite = Color::White();
// Also the colour of shapes handed to DropShadow, where it does not show, since a shadow is made
// from their alpha alone.
constexpr Color kInk = Color::FromBytes(34, 45, 64);
constexpr Color kGreen = Color::FromBytes(76, 190, 90);
constexpr Color kGreenDark = Color::FromBytes(44, 140, 62);
constexpr Color kBlue = Color::FromBytes(46, 134, 232);
constexpr Color kBlueDark = Color::FromBytes(28, 92, 172);
constexpr Color kOrange = Color::FromBytes(255, 156, 32);
constexpr Color kOrangeDark = Color::FromBytes(212, 104, 0);
constexpr Color kRed = Color::FromBytes(236, 76, 76);
constexpr Color kRedDark = Color::FromBytes(174, 40, 50);
constexpr Color kGrey = Color::FromBytes(170, 178, 190);
constexpr Color kGreyDark = Color::FromBytes(118, 126, 140);
constexpr Color kGold = Color::FromBytes(255, 202, 44);
constexpr Color kGoldLight = Color::FromBytes(255, 234, 136);
constexpr Color kGoldDark = Color::FromBytes(220, 142, 0);
constexpr Color kSteel = Color::FromBytes(214, 220, 228);
constexpr Color kSteelDark = Color::FromBytes(140, 150, 164);

constexpr int kIcon = 96;  // glyph icons and most pictures are painted on a 96 px square
// Half of kIcon each way; the arrows turn about this point, so it must move with the size.
constexpr Vec2 kIconCentre{48, 48};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Paint Vertical(float top, Color topColour, float bottom, Color bottomColour) {
  // Both ends share x = 0, so the colour depends on y alone. Above `top` and below `bottom` the
  // end colours carry on.
  return Paint::Linear({0, top}, topColour, {0, bottom}, bottomColour);
}

// Paints a shape with its soft shadow below it.
void WithShadow(Canvas& p, const Shape& shape, float drop = 3, float blur = 2.5f,
                float alpha = 0.3f) {
  // The shape must draw on the canvas it is given, which is a separate layer. Drawing on p from
  // inside it would land beneath the shadow.
  p.DrawWithShadow(shape, {0, drop}, blur, {0, 0, 0, alpha});
}

Vec2 Rotate(Vec2 p, Vec2 centre, float deg) {  // clockwise on the screen
  const float a = deg * kDegToRad, c = std::cos(a), s = std::sin(a);
  const Vec2 q = p - centre;
  // With y growing downwards this standard rotation turns clockwise: (48, 16) turned by 90 about
  // (48, 48) lands on (80, 48).
  return centre + Vec2{q.x * c - q.y * s, q.x * s + q.y * c};
}

std::vector<Vec2> Rotated(std::vector<Vec2> points, Vec2 centre, float deg) {
  for (Vec2& p : points) p = Rotate(p, centre, deg);
  return points;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int tips = 5) {
  std::vector<Vec2> pts;
  // Outer and inner points alternate, starting with a tip straight up. Five tips make ten points,
  // 36 degrees apart.
  for (int i = 0; i < tips * 2; ++i) {
    pts.push_back(centre + Canvas::Direction(i * 180.0f / tips) * (i % 2 ? inner : outer));
  }
  return pts;
}

std::vector<Vec2> EllipsePoints(Vec2 centre, Vec2 radii, int count) {
  std::vector<Vec2> pts;
  // The points run clockwise from the top, which matters where the list is used as a hole. The
  // first point is not repeated at the end, so an outline of it must be stroked closed.
  for (int i = 0; i < count; ++i) {
    const Vec2 d = Canvas::Direction(i * 360.0f / count);
    pts.push_back(centre + Vec2{d.x * radii.x, d.y * radii.y});
  }
  return pts;
}

std::vector<Vec2> RectPoints(Rect r, bool reversed) {  // reversed: a hole under the nonzero rule
  std::vector<Vec2> pts{{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  // Swapping the second and fourth corners keeps the start and turns the order round.
  if (reversed) std::swap(pts[1], pts[3]);
  return pts;
}

// A polygon with rounded corners: filled, then stroked with round joins in the same paint.
void FillRounded(Canvas& p, const std::vector<Vec2>& pts, float rounding, const Paint& paint) {
  // The stroke is centred on the outline, so the result grows by half of `rounding` on all sides:
  // 8 adds 4 px and gives the tips a radius of 4. Points near the canvas edge need that much room.
  p.FillPolygon(pts, paint);
  p.StrokePolyline(pts, rounding, paint, true);
}

// ---- Panels and buttons (nine-slice) ----

void Button(Canvas& p, Color face, Color lip) {
  p.Reset(96, 96);
  // The lip is the same shape 6 px lower, so once the face covers it a strip from y = 80 to 86 is
  // left showing, which gives the button its thickness.
  const Rect faceRect{8, 6, 80, 74}, lipRect{8, 12, 80, 74};
  // DropShadow leaves the shape itself unpainted; the lip and face are drawn over the shadow next.
  p.DropShadow([&](Canvas& s) { s.FillRoundedRect(lipRect, 22, kInk); }, {0, 3}, 3,
               {0, 0, 0, 0.28f});
  p.FillRoundedRect(lipRect, 22, lip);
  p.FillRoundedRect(faceRect, 22, Vertical(6, Mix(face, kWhite, 0.18f), 80, face));
  p.FillRoundedRect({16, 11, 64, 20}, 10, WithAlpha(kWhite, 0.16f));  // a soft gloss on the top
}
// On the left and right, 30 is the 8 px margin plus the corner radius of 22, which keeps the
// curves out of the part that stretches.
constexpr Vec4 kButtonBorder{30, 36, 30, 30};  // left, bottom, right, top: the lip lies below

void Panel(Canvas& p, Color fill, Color edge, float shadowAlpha) {
  p.Reset(128, 128);
  const Rect r{10, 8, 108, 108};
  // The shadow also lies under the plate, so with a translucent fill it shows through and darkens
  // the panel.
  p.DropShadow([&](Canvas& s) { s.FillRoundedRect(r, 26, kInk); }, {0, 4}, 5,
               {0, 0, 0, shadowAlpha});
  p.FillRoundedRect(r, 26, fill);
  // The line's centre runs 1 px inside the fill with a radius 1 less, so a 2 px stroke ends
  // exactly on the fill's edge.
  p.StrokeRoundedRect({11, 9, 106, 106}, 25, 2, edge);
}
// Wider than margin plus radius on all sides: 10 + 26 = 36 at the left and right, 12 + 26 = 38 at
// the bottom, 8 + 26 = 34 at the top.
constexpr Vec4 kPanelBorder{40, 44, 40, 40};

void PadCell(Canvas& p) {  // white, for a tint: a lit plate with a lip, a rim and a gloss
  p.Reset(96, 96);
  p.DropShadow(
      [](Canvas& s) {
        s.FillRoundedRect({6, 6, 84, 84}, 18, kInk);
      },
      {0, 3}, 3, {0, 0, 0, 0.35f});
  p.FillRoundedRect({6, 8, 84, 82}, 18, WithAlpha(Mix(kWhite, kInk, 0.28f), 0.95f));  // the lip
  // The plate ends at y = 84 and the lip below it at 90, which leaves 6 px of lip in view.
  p.FillRoundedRect({6, 6, 84, 78}, 18, Vertical(6, kWhite, 84, Mix(kWhite, kInk, 0.12f)));
  p.StrokeRoundedRect({7, 7, 82, 76}, 17, 2, WithAlpha(kWhite, 0.9f));
  p.FillRoundedRect({14, 11, 68, 18}, 9, WithAlpha(kWhite, 0.5f));
}

// A pad's backdrop on a 150 px square (cells of 50): a dark frame that keeps the cells readable
// over bright roofs, plus a gold glow behind each lit cell (columns and rows from the top-left;
// bit r * 3 + c).
void PadBackdrop(Canvas& p, unsigned litCells) {
  p.Reset(150, 150);
  p.FillRoundedRect({2, 2, 146, 146}, 14, WithAlpha(kInk, 0.22f));
  p.StrokeRoundedRect({2, 2, 146, 146}, 14, 2, WithAlpha(kWhite, 0.3f));
  auto lit = [&](Canvas& s) {
    for (int i = 0; i < 9; ++i) {
      // Bit i stands for column i % 3 and row i / 3. Bit 5 is column 2, row 1, so its cell starts
      // at (104, 54), 4 px inside its 50 px square.
      if (!(litCells & (1u << i))) continue;
      const Rect cell{4.0f + 50.0f * static_cast<float>(i % 3),
                      4.0f + 50.0f * static_cast<float>(i / 3), 42, 42};
      s.FillRoundedRect(cell, 10, WithAlpha(kGold, 0.5f));
      s.StrokeRoundedRect(cell, 10, 3, kGold);
    }
  };
  // With no offset the blurred shape spreads evenly and reads as a glow. When litCells is 0 the
  // layer stays clear and neither the glow nor the cells add anything.
  p.DrawWithShadow(lit, {0, 0}, 5, WithAlpha(kGoldLight, 0.85f));
}

void InputField(Canvas& p) {
  p.Reset(64, 64);
  p.FillRoundedRect({2, 2, 60, 60}, 12, kWhite);
  p.FillRoundedRect({4, 4, 56, 8}, 4, WithAlpha(kInk, 0.06f));  // a hint of an inset top
  // Drawn last and lined up with the edge of the white plate: the centre line at 3 less half the
  // width is 2, where the plate starts.
  p.StrokeRoundedRect({3, 3, 58, 58}, 11, 2, Color::FromBytes(188, 198, 212));
}

void Pill(Canvas& p, const Paint& fill, Color edge) {
  p.Reset(48, 28);
  // The radius is half the height of 26, so the ends are half circles.
  p.FillRoundedRect({1, 1, 46, 26}, 13, fill);
  p.StrokeRoundedRect({1.5f, 1.5f, 45, 25}, 12.5f, 1.5f, edge);
}

// The caps take 1 + 13 = 14 px on each side, leaving 20 columns to stretch, and 13 px above and
// below leave two rows.
constexpr Vec4 kPillBorder{14, 13, 14, 13};

void SliderHandle(Canvas& p) {
  p.Reset(48, 48);
  WithShadow(
      p,
      [](Canvas& s) {
        // The disc sits 1 px above the canvas's middle, which leaves a little more room for the
        // shadow below. It spans y = 5 to 41, the same range as its gradient.
        s.FillCircle({24, 23}, 18, Vertical(5, kWhite, 41, kSteel));
      },
      2, 2);
  p.StrokeCircle({24, 23}, 17.5f, 1.5f, kSteelDark);
  p.FillCircle({24, 23}, 6, kGreen);
}

// The crash limit's notch across the descent indicator's track: white, for a tint.
void IndicatorMark(Canvas& p) {
  p.Reset(64, 16);
  p.FillRoundedRect({2, 3, 60, 10}, 5, kInk);
  // Inset by 2 px all round, so the dark slab beneath stays visible as an outline.
  p.FillRoundedRect({4, 5, 56, 6}, 3, kWhite);
}

// ---- Arrows ----

std::vector<Vec2> PadArrowPoints() {  // pointing up, on the icon square
  return {{48, 16}, {76, 46}, {58, 46}, {58, 78}, {38, 78}, {38, 46}, {20, 46}};
}

void PadArrow(Canvas& p, float angleDeg) {
  p.Reset(kIcon, kIcon);
  // The points are turned rather than the finished picture, so the edges stay sharp at 45 degrees
  // and the shadow falls downwards in every direction.
  const auto pts = Rotated(PadArrowPoints(), kIconCentre, angleDeg);
  WithShadow(p, [&](Canvas& s) { FillRounded(s, pts, 8, kWhite); });
}

void Chevron(Canvas& p, bool left) {
  p.Reset(80, 112);
  // The two versions mirror each other about x = 40, half the width: 24 against 56 for the tip, 54
  // against 26 for the arms.
  const float tip = left ? 24 : 56, back = left ? 54 : 26;
  const std::vector<Vec2> pts{{back, 22}, {tip, 56}, {back, 90}};
  WithShadow(
      p, [&](Canvas& s) { s.StrokePolyline(pts, 16, kWhite); }, 3, 3);
}

void CheckpointArrow(Canvas& p, float angleDeg) {
  p.Reset(kIcon, kIcon);
  const auto pts = Rotated({{48, 12}, {82, 76}, {48, 60}, {14, 76}}, kIconCentre, angleDeg);
  // The gradient's ends turn with the arrow, so the light colour stays at its tip whichever way it
  // points.
  const Vec2 top = Rotate({48, 12}, kIconCentre, angleDeg),
             bottom = Rotate({48, 76}, kIconCentre, angleDeg);
  // The same points with more rounding make the outline: 10 grows them by 5 px and the gold's 2 by
  // 1, which leaves 4 px of dark edge.
  WithShadow(p, [&](Canvas& s) { FillRounded(s, pts, 10, kInk); });
  FillRounded(p, pts, 2, Paint::Linear(top, kGoldLight, bottom, kOrange));
}

// ---- Pictures ----

void LockShape(Canvas& p, Vec2 at, float scale, const Paint& shackle, const Paint& body,
               Color hole) {
  // Offsets are given for scale 1 around `at`. Widths and radii below are multiplied by the scale
  // as well, so a small lock keeps its proportions.
  auto P = [&](float x, float y) { return at + Vec2{x, y} * scale; };
  // From 270 clockwise to 90 passes over the top, so this is the upper half circle. The two legs
  // run on from its ends down behind the body, which is drawn after them.
  p.StrokeArc(P(0, -10), 18 * scale, 270, 90, 10 * scale, shackle);
  p.StrokeLine(P(-18, -10), P(-18, 2), 10 * scale, shackle);
  p.StrokeLine(P(18, -10), P(18, 2), 10 * scale, shackle);
  p.FillRoundedRect({at.x - 30 * scale, at.y - 4 * scale, 60 * scale, 42 * scale}, 10 * scale,
                    body);
  // A clear hole colour leaves the keyhole out, so a caller can add it in a later pass.
  if (hole.a > 0) {
    p.FillCircle(P(0, 12), 6 * scale, hole);
    p.FillPolygon({P(-3, 14), P(3, 14), P(5, 26), P(-5, 26)}, hole);
  }
}

void Lock(Canvas& p) {
  p.Reset(kIcon, kIcon);
  WithShadow(p, [](Canvas& s) {
    LockShape(s, {48, 48}, 1, Vertical(20, kSteel, 50, kSteelDark),
              Vertical(44, kGoldLight, 86, kGoldDark), Color::Clear());
  });
  p.FillRoundedRect({18, 78, 60, 8}, 4, WithAlpha(kGoldDark, 0.8f));  // the body's darker foot
  // A second pass with a clear shackle and body adds just the keyhole, on top of the finished lock
  // and outside its shadow layer.
  LockShape(p, {48, 48}, 1, Color::Clear(), Color::Clear(), kInk);
}

void Coin(Canvas& p) {
  p.Reset(kIcon, kIcon);
  WithShadow(p, [](Canvas& s) { s.FillCircle(kIconCentre, 40, kGoldDark); });
  // The face is smaller than the dark disc and 2 px higher, so the rim shows 2 px at the top and 6
  // px at the bottom, as if the coin had thickness. The gradient's centre lies up and to the left
  // for the highlight.
  p.FillCircle({48, 46}, 36, Paint::Radial({40, 36}, 46, kGoldLight, kGold));
  p.StrokeCircle({48, 46}, 29, 3, WithAlpha(kGoldDark, 0.55f));
  FillRounded(p, StarPoints({48, 47}, 17, 7.5f), 2, WithAlpha(kGoldDark, 0.8f));
  p.StrokeArc({48, 46}, 31, 292, 338, 4, WithAlpha(kWhite, 0.75f));  // the shine
}

void Star(Canvas& p, bool filled) {
  p.Reset(kIcon, kIcon);
  // The centre is below 48 because a five-pointed star reaches further up than down: its tips span
  // y = 9 to about 85.
  const auto pts = StarPoints({48, 51}, 42, 19);
  if (filled) {
    WithShadow(p, [&](Canvas& s) { FillRounded(s, pts, 6, kGoldDark); });
    // A smaller star over the dark one leaves an even outline. The gradient is given in canvas
    // pixels, so it runs across the whole star.
    FillRounded(p, StarPoints({48, 51}, 38, 17), 4, Vertical(12, kGoldLight, 86, kGold));
  } else {
    p.FillPolygon(pts, WithAlpha(kInk, 0.35f));
    p.StrokePolyline(pts, 4, WithAlpha(kWhite, 0.7f), true);
  }
}

std::vector<Vec2> CupPoints() {
  std::vector<Vec2> pts{{24, 14}, {72, 14}};
  // The end angles of 90 and 270 are left out, so the rim's corners connect straight to the curve.
  // At i = 12 the direction is straight down and gives the lowest point, (48, 56).
  for (int i = 1; i < 24; ++i) {  // the lower half of an ellipse, right to left
    const Vec2 d = Canvas::Direction(90.0f + i * 180.0f / 24);
    pts.push_back({48 + d.x * 24, 24 + d.y * 32});
  }
  return pts;
}

void Trophy(Canvas& p) {
  p.Reset(kIcon, kIcon);
  // The gradient runs across the canvas from x = 24 to 72, so handles, cup and stem share one
  // sweep of light instead of each having its own.
  const Paint gold = Paint::Linear({24, 0}, kGoldLight, {72, 0}, kGoldDark);
  auto shape = [&](Canvas& s) {
    // From 180 clockwise to 360 is the left half circle; the other handle takes the right half.
    // The cup is drawn after both and covers their inner ends.
    s.StrokeArc({24, 30}, 12, 180, 360, 6, gold);
    s.StrokeArc({72, 30}, 12, 0, 180, 6, gold);
    FillRounded(s, CupPoints(), 3, gold);
    s.FillRect({43, 54, 10, 14}, gold);
    s.FillRoundedRect({30, 66, 36, 8}, 3, kGoldDark);
    s.FillRoundedRect(
        {24, 74, 48, 14}, 4,
        Vertical(74, Color::FromBytes(150, 94, 54), 88, Color::FromBytes(110, 64, 34)));
  };
  WithShadow(p, shape);
  FillRounded(p, StarPoints({48, 32}, 11, 5), 1.5f, WithAlpha(kGoldDark, 0.85f));
  p.StrokeLine({33, 21}, {34, 35}, 4, WithAlpha(kWhite, 0.55f));                // the shine
  p.FillRoundedRect({36, 78, 24, 6}, 2, Color::FromBytes(255, 220, 120, 200));  // the plate
}

void CheckpointMarker(Canvas& p, Color fill, Color fillDark, bool halo, bool locked) {
  p.Reset(kIcon, kIcon);
  // Painted first, so the white disc of radius 37 leaves a 9 px ring of it showing.
  if (halo) p.FillCircle(kIconCentre, 46, WithAlpha(fill, 0.35f));
  WithShadow(p, [](Canvas& s) { s.FillCircle(kIconCentre, 37, kWhite); });
  // Six pixels narrower than the white disc, which leaves a white rim.
  p.FillCircle(kIconCentre, 31, Vertical(17, Mix(fill, kWhite, 0.2f), 79, fillDark));
  if (locked)
    LockShape(p, {48, 50}, 0.5f, WithAlpha(kWhite, 0.9f), WithAlpha(kWhite, 0.9f), fillDark);
}

void Mission(Canvas& p, bool done) {
  p.Reset(64, 64);
  const Vec2 c{32, 32};
  if (done) {
    WithShadow(
        p, [&](Canvas& s) { s.FillCircle(c, 26, kWhite); }, 2, 2);
    p.FillCircle(c, 22, Vertical(10, Mix(kGreen, kWhite, 0.2f), 54, kGreenDark));
    p.StrokePolyline({{21, 33}, {29, 41}, {43, 25}}, 6, kWhite);
  } else {
    // The open mark has a see-through dark middle, so the ring stands out without a shadow.
    p.FillCircle(c, 24, WithAlpha(kInk, 0.35f));
    p.StrokeCircle(c, 24, 5, kWhite);
  }
}

void BatteryPicture(Canvas& p, int charged) {
  p.Reset(128, 64);
  // Indexed by the number of charged segments, 0 to 5, so `charged` must stay in that range. Entry
  // 0 colours just the shell, since no segment is lit then.
  static constexpr Color kLevels[] = {
      Color::FromBytes(240, 70, 60),  Color::FromBytes(240, 70, 60), Color::FromBytes(255, 150, 30),
      Color::FromBytes(250, 205, 50), Color::FromBytes(96, 206, 96), Color::FromBytes(96, 206, 96)};
  const Color shell = charged == 0 ? kLevels[0] : kWhite;  // an empty battery warns in red
  auto outline = [&](Canvas& s) {
    s.StrokeRoundedRect({8, 10, 100, 44}, 10, 5, shell);
    s.FillRoundedRect({110, 22, 10, 20}, 4, shell);
  };
  // The outline is used twice: here for its shadow, and again after the dark inside is filled, so
  // that the fill does not cover the inner half of its line.
  p.DropShadow(outline, {0, 2}, 2, {0, 0, 0, 0.35f});
  p.FillRoundedRect({8, 10, 100, 44}, 10, WithAlpha(kInk, 0.55f));
  outline(p);
  // The width comes to (86 - 16) / 5 = 14, so segments start at 15, 33, 51, 69 and 87 and the last
  // ends at 101.
  const float x0 = 15, gap = 4, w = (86 - 4 * gap) / 5;  // five segments across the shell's inside
  for (int i = 0; i < sprites::kBatterySegments; ++i) {
    const Rect seg{x0 + i * (w + gap), 17, w, 30};
    if (i < charged) {
      // All lit segments take the colour of the current level, not one of their own, so the whole
      // bar changes colour as it drains.
      const Color c = kLevels[charged];
      p.FillRoundedRect(seg, 3, Vertical(17, Mix(c, kWhite, 0.25f), 47, c));
    } else {
      p.FillRoundedRect(seg, 3, WithAlpha(kWhite, 0.1f));
    }
  }
}

// The rotor dial of `dial`: a half-round face over the needle's hub, the colour bands at the
// angles the needle takes, a tick every 0.1 of rotor speed, and a fall and a climb arrow at the
// ends.
void Gauge(Canvas& p) {
  using namespace dial;
  p.Reset(static_cast<int>(kSize.x), static_cast<int>(kSize.y));
  const Vec2 c = kHub;
  auto outline = [&](float r) {  // the arc over the hub, closed by a flat foot
    std::vector<Vec2> pts;
    const float footY = kSize.y - 8;
    // The arc goes past the horizontal on both sides until it meets the foot. If the foot lay half
    // a radius below the hub, asin would give 30 and the reach would be 120 degrees. The min keeps
    // asin in its domain when the foot is deeper than the radius.
    const float reach = 90.0f + std::asin(std::min(1.0f, (footY - c.y) / r)) / kDegToRad;
    for (int i = 0; i <= 48; ++i) {
      // i runs from -reach at 0 through straight up at 24 to +reach at 48. The polygon's closing
      // edge then forms the flat foot.
      pts.push_back(c + Canvas::Direction(-reach + reach * static_cast<float>(i) / 24) * r);
    }
    return pts;
  };
  WithShadow(
      p,
      [&](Canvas& s) {
        FillRounded(
            s, outline(150), 8,
            Vertical(0, Color::FromBytes(92, 104, 124), kSize.y, Color::FromBytes(40, 48, 62)));
      },
      4, 4, 0.35f);
  FillRounded(p, outline(140), 6,
              Paint::Radial(c, 150, Color::FromBytes(46, 58, 78), Color::FromBytes(20, 26, 38)));
  for (const Band& b : kBands) {
    // FillSector sweeps clockwise from the first angle, so a band's `from` must map to the end
    // that comes first in that direction.
    p.FillSector(c, kBandOuter, kBandInner, AngleOf(b.from), AngleOf(b.to), b.colour);
  }
  for (int i = 0; i <= 10; ++i) {
    const Vec2 d = Canvas::Direction(AngleOf(static_cast<float>(i) * 0.1f));
    // The ticks at 0, 5 and 10 are long: 20 px against 10. All start 2 px inside the bands' inner
    // edge.
    const bool major = i % 5 == 0;
    p.StrokeLine(c + d * (kBandInner - 2), c + d * (kBandInner - (major ? 22.0f : 12.0f)),
                 major ? 5.0f : 2.5f, WithAlpha(kWhite, major ? 0.95f : 0.65f));
  }
  // A falling arrow by the low end, a climbing one by the high end.
  const Vec2 low = c + Vec2{-72, 22}, high = c + Vec2{72, 22};
  // The arrows borrow the first and third band's colours, so kBands needs at least three entries,
  // ordered from the low end to the high end.
  FillRounded(p, {low + Vec2{-11, -10}, low + Vec2{11, -10}, low + Vec2{0, 10}}, 3,
              kBands[0].colour);
  FillRounded(p, {high + Vec2{-11, 10}, high + Vec2{11, 10}, high + Vec2{0, -10}}, 3,
              kBands[2].colour);
}

void GaugeNeedle(Canvas& p) {  // points left, its hub at the centre
  p.Reset(208, 32);
  // Exactly half of 208 by 32, so turning the picture about its centre turns the needle about its
  // hub. The blade reaches 94 px to the left and the tail 24 px to the right, and the canvas is
  // padded to keep the balance.
  const Vec2 hub{104, 16};
  WithShadow(
      p,
      [&](Canvas& s) {
        FillRounded(s, {{10, 16}, {104, 22}, {128, 19}, {128, 13}, {104, 10}}, 2, kWhite);
        s.FillCircle(hub, 13, Vertical(3, kWhite, 29, kSteelDark));
      },
      3, 2);
  p.StrokeLine({14, 16}, {92, 16}, 2, kRed);  // a red line down the blade
  p.FillCircle(hub, 5, kInk);
}

void Wheel(Canvas& p) {
  p.Reset(384, 384);
  const Vec2 c{192, 192};
  const Color rim = Color::FromBytes(40, 48, 72);
  const Color a = Color::FromBytes(255, 196, 46), b = Color::FromBytes(232, 74, 96);
  WithShadow(
      p, [&](Canvas& s) { s.FillCircle(c, 188, rim); }, 5, 5, 0.35f);
  p.FillCircle(c, 170, a);  // one colour under all, the other over alternate sectors: no seams
  // i takes 1, 3, 5 and 7, so the second colour covers 45 to 90, 135 to 180 and so on, and the
  // sector just clockwise of the top keeps the first colour.
  for (int i = 1; i < 8; i += 2) p.FillSector(c, 170, 0, i * 45.0f, i * 45.0f + 45.0f, b);
  p.FillRing(c, 170, 160, WithAlpha(kInk, 0.14f));  // a shaded inner rim
  for (int i = 0; i < 8; ++i) {
    const Vec2 d = Canvas::Direction(i * 45.0f);
    // The spokes lie on the sector boundaries and cover the edges where the colours meet. Their
    // inner ends vanish under the white hub of radius 30 drawn later.
    p.StrokeLine(c + d * 30.0f, c + d * 168.0f, 4, WithAlpha(kWhite, 0.9f));
  }
  // A stud every 22.5 degrees, at radius 179, midway across the rim between 170 and 188.
  for (int i = 0; i < 16; ++i)
    p.FillCircle(c + Canvas::Direction(i * 22.5f) * 179.0f, 4.5f, kGoldLight);
  WithShadow(
      p, [&](Canvas& s) { s.FillCircle(c, 30, kWhite); }, 2, 3);
  p.FillCircle(c, 22, rim);
  p.FillCircle(c, 9, kGold);
}

void WheelPointer(Canvas& p) {
  p.Reset(72, 92);
  const std::vector<Vec2> pts{{12, 14}, {60, 14}, {36, 78}};
  // The white backing grows the triangle by 11 px and the red one by 6, which leaves a 5 px
  // border. The tip at y = 78 then reaches 89, within the height of 92.
  WithShadow(
      p, [&](Canvas& s) { FillRounded(s, pts, 22, kWhite); }, 3, 2.5f, 0.35f);
  FillRounded(p, pts, 12, Vertical(8, Mix(kRed, kWhite, 0.15f), 84, kRedDark));
  p.FillCircle({36, 30}, 7, kGoldLight);  // the peg it hangs on
  p.StrokeCircle({36, 30}, 7, 2, kGoldDark);
}

void ShadowBlob(Canvas& p) {
  p.Reset(128, 128);
  p.FillCircle({64, 64}, 36, Color{0, 0, 0, 0.55f});
  // The blur comes last, as it affects the whole canvas. A blur of 8 uses boxes of radius 8, so
  // three passes spread 24 px, less than the 28 px between the disc and the edge, and the blob
  // fades out fully.
  p.Blur(8);
}

void SmokePuff(Canvas& p) {
  p.Reset(128, 128);
  p.FillCircle({64, 64}, 34, kWhite);
  // Here the boxes have radius 10 and spread 30 px, exactly the margin around the disc. A larger
  // disc or blur would be cut off at the edges.
  p.Blur(10);
}

// ---- White glyph icons ----

void Icon(Canvas& p, const Shape& glyph) {
  // The glyph is drawn on the shadow helper's layer, so its holes stay transparent in the finished
  // icon.
  p.Reset(kIcon, kIcon);
  WithShadow(p, glyph);
}

std::vector<Vec2> SpeakerPoints() {
  // Both sound icons use this outline, so the speaker stays put when one replaces the other.
  return {{16, 38}, {30, 38}, {48, 22}, {48, 74}, {30, 58}, {16, 58}};
}

void SoundOn(Canvas& p) {
  Icon(p, [](Canvas& s) {
    FillRounded(s, SpeakerPoints(), 6, kWhite);
    // Angles are centred on 90, which points right, so the waves open away from the speaker.
    s.StrokeArc({50, 48}, 14, 48, 132, 7, kWhite);
    s.StrokeArc({50, 48}, 27, 44, 136, 7, kWhite);
  });
}

void SoundOff(Canvas& p) {
  Icon(p, [](Canvas& s) {
    FillRounded(s, SpeakerPoints(), 6, kWhite);
    s.StrokeLine({62, 37}, {82, 59}, 7, kWhite);
    s.StrokeLine({82, 37}, {62, 59}, 7, kWhite);
  });
}

void Pause(Canvas& p) {
  Icon(p, [](Canvas& s) {
    s.FillRoundedRect({26, 20, 16, 56}, 5, kWhite);
    s.FillRoundedRect({54, 20, 16, 56}, 5, kWhite);
  });
}

void Play(Canvas& p) {
  // The average of the three corners is (48, 48), so the triangle looks centred although its box
  // lies to the right.
  Icon(p, [](Canvas& s) { FillRounded(s, {{34, 22}, {76, 48}, {34, 74}}, 10, kWhite); });
}

void Home(Canvas& p) {
  Icon(p, [](Canvas& s) {
    FillRounded(s, {{48, 14}, {84, 46}, {12, 46}}, 6, kWhite);
    // The reversed rectangle cuts the doorway out of the walls. Both end at y = 80, so the door is
    // open at the bottom. The walls start at 42, under the roof's edge at 46, to leave no gap.
    s.FillPath({RectPoints({24, 42, 48, 38}, false), RectPoints({41, 58, 14, 22}, true)}, kWhite);
  });
}

void Retry(Canvas& p) {
  Icon(p, [](Canvas& s) {
    const Vec2 c{48, 50};
    const float end = 320, r = 25;
    s.StrokeArc(c, r, 40, end, 10, kWhite);
    // The arrowhead sits on the arc's end. `along` is the clockwise tangent there, 90 degrees on
    // from the outward direction, so the head points the way the arc travels: 17 px ahead, with
    // its wings 15 px to either side.
    const Vec2 at = c + Canvas::Direction(end) * r, along = Canvas::Direction(end + 90);
    const Vec2 out = Canvas::Direction(end);
    FillRounded(
        s, {at + along * 17.0f, at + out * 15.0f - along * 3.0f, at - out * 15.0f - along * 3.0f},
        3, kWhite);
  });
}

void Next(Canvas& p) {
  Icon(p, [](Canvas& s) {
    FillRounded(s, {{22, 22}, {62, 48}, {22, 74}}, 8, kWhite);
    s.FillPath({RectPoints({64, 24, 11, 48}, false)}, kWhite);
  });
}

void Gear(Canvas& p) {
  Icon(p, [](Canvas& s) {
    std::vector<Vec2> teeth;
    for (int i = 0; i < 8; ++i) {
      const float a = i * 45.0f;
      // Pairs of degrees from the tooth's middle and radius. A tooth rises from radius 30 to 40
      // and back, and the last point lies halfway to the next tooth, which starts at 45 - 15 = 30
      // degrees.
      static constexpr float kTooth[][2] = {{-15, 30}, {-9, 40}, {9, 40}, {15, 30}, {22.5f, 30}};
      for (const auto& t : kTooth)
        teeth.push_back(kIconCentre + Canvas::Direction(a + t[0]) * t[1]);
    }
    auto hole = EllipsePoints(kIconCentre, {13, 13}, 40);
    // The ellipse runs clockwise like the teeth, so it has to be turned round to cut a hole under
    // the nonzero rule.
    std::reverse(hole.begin(), hole.end());
    s.FillPath({teeth, hole}, kWhite);
    s.StrokePolyline(teeth, 3, kWhite, true);  // softens the teeth's corners
  });
}

void Leaderboard(Canvas& p) {
  Icon(p, [](Canvas& s) {
    // The three steps differ in height but all end at y = 82, so they stand on one line.
    s.FillRoundedRect({36, 34, 24, 48}, 3, kWhite);
    s.FillRoundedRect({10, 50, 24, 32}, 3, kWhite);
    s.FillRoundedRect({62, 60, 24, 22}, 3, kWhite);
    FillRounded(s, StarPoints({48, 18}, 11, 5), 2, kWhite);
  });
}

void Globe(Canvas& p) {
  Icon(p, [](Canvas& s) {
    s.StrokeCircle(kIconCentre, 32, 6, kWhite);
    s.StrokePolyline(EllipsePoints(kIconCentre, {14, 32}, 64), 5, kWhite, true);
    s.StrokeLine({48, 17}, {48, 79}, 5, kWhite);
    s.StrokeLine({17, 48}, {79, 48}, 5, kWhite);
    // Half the chord of the circle of radius 32 at 17 px from its centre, about 27.1, so the two
    // parallels at y = 31 and 65 end on the circle.
    const float half = std::sqrt(32.0f * 32.0f - 17.0f * 17.0f);
    s.StrokeLine({48 - half, 31}, {48 + half, 31}, 4, kWhite);
    s.StrokeLine({48 - half, 65}, {48 + half, 65}, 4, kWhite);
  });
}

void Check(Canvas& p) {
  Icon(p, [](Canvas& s) { s.StrokePolyline({{22, 50}, {40, 68}, {76, 30}}, 14, kWhite); });
}

void Cross(Canvas& p) {
  Icon(p, [](Canvas& s) {
    s.StrokeLine({27, 27}, {69, 69}, 14, kWhite);
    s.StrokeLine({69, 27}, {27, 69}, 14, kWhite);
  });
}

// ---- The drone screen and the gamepad pointer ----

// Level N lights N of six segments, cool to warm as the level rises.
void PropertyBarPicture(Canvas& p, int level) {
  p.Reset(264, 36);
  const Color lit[6] = {Color::FromBytes(90, 200, 255),  Color::FromBytes(80, 210, 200),
                        Color::FromBytes(110, 214, 110), Color::FromBytes(220, 214, 70),
                        Color::FromBytes(255, 170, 50),  Color::FromBytes(255, 110, 70)};
  // Segments are 43 px apart and 38 wide, which leaves gaps of 5. Unlike the battery's, a lit
  // segment keeps its own colour whatever the level. A level above 6 would simply light all six.
  for (int i = 0; i < 6; ++i) {
    const Rect seg{4.0f + i * 43.0f, 6.0f, 38.0f, 24.0f};
    p.FillRoundedRect({seg.x, seg.y + 2, seg.width, seg.height}, 6, Color{0, 0, 0, 0.35f});
    p.FillRoundedRect(seg, 6, i < level ? lit[i] : Color{1, 1, 1, 0.16f});
    if (i < level)
      p.FillRoundedRect({seg.x + 3, seg.y + 3, seg.width - 6, 6}, 3, Color{1, 1, 1, 0.35f});
  }
}

// A white ring with a dark edge inside and out, so it shows over sky and tarmac alike, and a dot
// at the centre where A presses.
void PointerRing(Canvas& p) {
  p.Reset(64, 64);
  const Vec2 c{32, 32};
  const Color dark{0.05f, 0.07f, 0.1f, 0.75f};
  p.FillRing(c, 30.0f, 17.0f, dark);
  // Lies 2.5 px inside the dark ring at both edges: 30 to 27.5 outside and 19.5 to 17 inside.
  p.FillRing(c, 27.5f, 19.5f, Color{1, 1, 1, 0.95f});
  p.FillCircle(c, 4.5f, dark);
  p.FillCircle(c, 3.0f, Color{1, 1, 1, 0.95f});
}

}  // namespace

void DrawGameSprites(AtlasWriter& atlas) {
  using namespace sprites;
  Canvas p(1, 1);  // one canvas for every picture, reset to each one's size
  auto add = [&](std::string_view name, Vec4 border, const std::function<void()>& paint) {
    // The painter has to run before the canvas is read, since it sets the size as well as the
    // pixels. It runs at once and is not kept, so the painters below may capture loop variables by
    // reference.
    paint();
    atlas.Add(std::string(name), p.width(), p.height(), p.Rgba(), border);
  };
  constexpr Vec4 kNone{0, 0, 0, 0};
  add(kPanel, kPanelBorder,
      [&] { Panel(p, Color::FromBytes(250, 251, 253), Color::FromBytes(222, 228, 236), 0.3f); });
  add(kPanelDark, kPanelBorder, [&] {
    Panel(p, {0.09f, 0.12f, 0.19f, 0.84f}, WithAlpha(kWhite, 0.14f), 0.2f);
  });
  add(kButtonGreen, kButtonBorder, [&] { Button(p, kGreen, kGreenDark); });
  add(kButtonBlue, kButtonBorder, [&] { Button(p, kBlue, kBlueDark); });
  add(kButtonOrange, kButtonBorder, [&] { Button(p, kOrange, kOrangeDark); });
  add(kButtonRed, kButtonBorder, [&] { Button(p, kRed, kRedDark); });
  add(kButtonGrey, kButtonBorder, [&] { Button(p, kGrey, kGreyDark); });
  // It has no slice borders, because stretching would distort the tick. The tick is drawn straight
  // onto the finished button, without a Reset between.
  add(kButtonOk, kNone, [&] {
    Button(p, kGreen, kGreenDark);
    WithShadow(
        p,
        [](Canvas& s) {
          s.StrokePolyline({{30, 44}, {43, 57}, {67, 31}}, 10, kWhite);
        },
        2, 1.5f, 0.25f);
  });
  add(kPadCell, {24, 24, 24, 24}, [&] { PadCell(p); });
  add(kPadFrame, kNone, [&] { PadBackdrop(p, 0); });
  // Bits count along the rows from the top-left: 0x1EF leaves out bit 4, 0x028 sets bits 3 and 5,
  // and 0x0AA sets bits 1, 3, 5 and 7.
  add(kPadLeftLit, kNone, [&] { PadBackdrop(p, 0x1EF); });      // every cell but the centre
  add(kPadRightYawLit, kNone, [&] { PadBackdrop(p, 0x028); });  // middle row, both ends
  add(kPadRightLit, kNone, [&] { PadBackdrop(p, 0x0AA); });     // the four arms of the plus
  add(kInputField, {16, 16, 16, 16}, [&] { InputField(p); });
  add(kSliderTrack, kPillBorder, [&] { Pill(p, WithAlpha(kInk, 0.3f), WithAlpha(kInk, 0.25f)); });
  add(kSliderFill, kPillBorder, [&] {
    Pill(p, Vertical(1, Mix(kGreen, kWhite, 0.2f), 27, kGreenDark), WithAlpha(kGreenDark, 0.6f));
  });
  add(kSliderHandle, kNone, [&] { SliderHandle(p); });
  add(kIndicatorTrack, kPillBorder,
      [&] { Pill(p, WithAlpha(kInk, 0.62f), WithAlpha(kWhite, 0.55f)); });
  add(kIndicatorFill, kPillBorder,
      [&] { Pill(p, Vertical(1, kWhite, 27, Mix(kWhite, kInk, 0.18f)), WithAlpha(kWhite, 0.8f)); });
  add(kIndicatorMark, kNone, [&] { IndicatorMark(p); });

  const std::pair<std::string_view, float> padArrows[] = {
      {kArrowUp, 0},     {kArrowUpRight, 45},   {kArrowRight, 90}, {kArrowDownRight, 135},
      {kArrowDown, 180}, {kArrowDownLeft, 225}, {kArrowLeft, 270}, {kArrowUpLeft, 315}};
  // The angle is copied into a capture of its own because C++17 does not let a lambda capture a
  // structured binding directly.
  for (const auto& [name, angle] : padArrows) add(name, kNone, [&, a = angle] { PadArrow(p, a); });
  add(kCarouselLeft, kNone, [&] { Chevron(p, true); });
  add(kCarouselRight, kNone, [&] { Chevron(p, false); });
  const std::pair<std::string_view, float> checkpointArrows[] = {{kCheckpointArrowUp, 0},
                                                                 {kCheckpointArrowRight, 90},
                                                                 {kCheckpointArrowDown, 180},
                                                                 {kCheckpointArrowLeft, 270}};
  for (const auto& [name, angle] : checkpointArrows) {
    add(name, kNone, [&, a = angle] { CheckpointArrow(p, a); });
  }

  add(kLock, kNone, [&] { Lock(p); });
  add(kCoin, kNone, [&] { Coin(p); });
  add(kStar, kNone, [&] { Star(p, true); });
  add(kStarEmpty, kNone, [&] { Star(p, false); });
  add(kTrophy, kNone, [&] { Trophy(p); });
  add(kCheckpointOpen, kNone, [&] { CheckpointMarker(p, kBlue, kBlueDark, false, false); });
  add(kCheckpointLocked, kNone, [&] { CheckpointMarker(p, kGrey, kGreyDark, false, true); });
  add(kCheckpointCurrent, kNone, [&] { CheckpointMarker(p, kOrange, kOrangeDark, true, false); });
  add(kMissionOpen, kNone, [&] { Mission(p, false); });
  add(kMissionDone, kNone, [&] { Mission(p, true); });
  // The end is inclusive, since an empty battery needs a picture too: one more than there are
  // segments.
  for (int i = 0; i <= kBatterySegments; ++i) add(Battery(i), kNone, [&] { BatteryPicture(p, i); });
  add(kGauge, kNone, [&] { Gauge(p); });
  add(kGaugeNeedle, kNone, [&] { GaugeNeedle(p); });
  add(kWheel, kNone, [&] { Wheel(p); });
  add(kWheelPointer, kNone, [&] { WheelPointer(p); });
  add(kShadowBlob, kNone, [&] { ShadowBlob(p); });
  add(kSmokePuff, kNone, [&] { SmokePuff(p); });

  add(kSoundOn, kNone, [&] { SoundOn(p); });
  add(kSoundOff, kNone, [&] { SoundOff(p); });
  add(kPause, kNone, [&] { Pause(p); });
  add(kPlay, kNone, [&] { Play(p); });
  add(kHome, kNone, [&] { Home(p); });
  add(kRetry, kNone, [&] { Retry(p); });
  add(kNext, kNone, [&] { Next(p); });
  add(kGear, kNone, [&] { Gear(p); });
  add(kLeaderboard, kNone, [&] { Leaderboard(p); });
  add(kGlobe, kNone, [&] { Globe(p); });
  add(kCheck, kNone, [&] { Check(p); });
  add(kCross, kNone, [&] { Cross(p); });

  // Starts at 1, so there is no picture of a bar with nothing lit.
  for (int level = 1; level <= kPropertyLevels; ++level)
    add(PropertyBar(level), kNone, [&] { PropertyBarPicture(p, level); });
  add(kPointerRing, kNone, [&] { PointerRing(p); });
}

}  // namespace build
}  // namespace pp
