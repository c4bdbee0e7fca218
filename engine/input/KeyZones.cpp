/*
 * Stores a zone and a bound flag per key in two arrays indexed by the key's value, and scales zone
 * centres to the real screen. Invalid keys, Key::Count included, are ignored or get null.
 */
#include "engine/input/KeyZones.h"

namespace pp {

namespace {
size_t Index(Key key) { return static_cast<size_t>(key); }
bool Valid(Key key) { return Index(key) < static_cast<size_t>(kKeyCount); }
}  // namespace

KeyZones::KeyZones(Scene& /*scene*/) {}

void KeyZones::Bind(Key key, Rect zone) {
  if (!Valid(key)) return;
  zones_[Index(key)] = zone;
  bound_[Index(key)] = true;
}

void KeyZones::Unbind(Key key) {
  if (Valid(key)) bound_[Index(key)] = false;
}

void KeyZones::Clear() { bound_.fill(false); }

// Points into the stored array, so a later Bind of the same key changes the rectangle seen through
// it.
const Rect* KeyZones::zone(Key key) const {
  if (!Valid(key) || !bound_[Index(key)]) return nullptr;
  return &zones_[Index(key)];
}

int KeyZones::boundCount() const {
  int n = 0;
  for (bool b : bound_) n += b ? 1 : 0;
  return n;
}

// A zone at x 100, 200 wide, has its centre at 200; on a screen 1920 wide that becomes 200 * 1920
// / 1280 = 300.
Vec2 KeyZones::FingerPosition(Key key, int screenWidth, int screenHeight) const {
  const Vec2 c = Valid(key) ? zones_[Index(key)].center() : Vec2(0, 0);
  return {c.x * static_cast<float>(screenWidth) / kReferenceWidth,
          c.y * static_cast<float>(screenHeight) / kReferenceHeight};
}

}  // namespace pp
