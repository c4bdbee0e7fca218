// The names of the game's sprites and the rotor dial's geometry: shared by the build-time tool
// that draws them into the atlas and by the game that loads it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace pp {

// The sprites' names, spelled in this one place.
namespace sprites {

// Nine-slice panels and buttons.
inline constexpr std::string_view kPanel = "panel";           // light dialog panel
inline constexpr std::string_view kPanelDark = "panel_dark";  // translucent dark HUD panel
inline constexpr std::string_view kButtonGreen = "button_green";
inline constexpr std::string_view kButtonBlue = "button_blue";
inline constexpr std::string_view kButtonOrange = "button_orange";
inline constexpr std::string_view kButtonRed = "button_red";
inline constexpr std::string_view kButtonGrey = "button_grey";  // a disabled look
inline constexpr std::string_view kButtonOk = "button_ok";  // green, with a white tick; not sliced
// One cell of the 3x3 flight pad: a white plate, so that its Image's tint gives it the look of
// its group (grey while switched off, blue while on, gold while pressed).
inline constexpr std::string_view kPadCell = "pad_cell";
// A whole flight pad's backdrop (3x3 cells): a plain frame, or the frame with a gold glow behind
// the cells of a group the first flight has just switched on.
inline constexpr std::string_view kPadFrame = "pad_frame";
inline constexpr std::string_view kPadLeftLit = "pad_left_lit";           // the eight arrow cells
inline constexpr std::string_view kPadRightYawLit = "pad_right_yaw_lit";  // the two yaw cells
inline constexpr std::string_view kPadRightLit = "pad_right_lit";  // yaw and rotor-speed cells
inline constexpr std::string_view kInputField = "input_field";
inline constexpr std::string_view kSliderTrack = "slider_track";
inline constexpr std::string_view kSliderFill = "slider_fill";
inline constexpr std::string_view kSliderHandle = "slider_handle";
// The descent indicator: a dark track that reads over bright ground, a white fill a tint colours,
// and the crash limit's notch across the track.
inline constexpr std::string_view kIndicatorTrack = "indicator_track";
inline constexpr std::string_view kIndicatorFill = "indicator_fill";
inline constexpr std::string_view kIndicatorMark = "indicator_mark";

// The flight pad's arrows (white), named by the way they point.
inline constexpr std::string_view kArrowUp = "arrow_up";
inline constexpr std::string_view kArrowDown = "arrow_down";
inline constexpr std::string_view kArrowLeft = "arrow_left";
inline constexpr std::string_view kArrowRight = "arrow_right";
inline constexpr std::string_view kArrowUpLeft = "arrow_up_left";
inline constexpr std::string_view kArrowUpRight = "arrow_up_right";
inline constexpr std::string_view kArrowDownLeft = "arrow_down_left";
inline constexpr std::string_view kArrowDownRight = "arrow_down_right";
inline constexpr std::string_view kCarouselLeft = "carousel_left";  // white chevrons
inline constexpr std::string_view kCarouselRight = "carousel_right";
inline constexpr std::string_view kCheckpointArrowUp = "checkpoint_arrow_up";  // gold, outlined
inline constexpr std::string_view kCheckpointArrowDown = "checkpoint_arrow_down";
inline constexpr std::string_view kCheckpointArrowLeft = "checkpoint_arrow_left";
inline constexpr std::string_view kCheckpointArrowRight = "checkpoint_arrow_right";

// Coloured pictures.
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kStarEmpty = "star_empty";
inline constexpr std::string_view kTrophy = "trophy";
inline constexpr std::string_view kCheckpointOpen = "checkpoint_open";
inline constexpr std::string_view kCheckpointLocked = "checkpoint_locked";
inline constexpr std::string_view kCheckpointCurrent = "checkpoint_current";
inline constexpr std::string_view kMissionOpen = "mission_open";
inline constexpr std::string_view kMissionDone = "mission_done";
inline constexpr std::string_view kGauge = "gauge";  // the rotor dial; see `dial` below
inline constexpr std::string_view kGaugeNeedle = "gauge_needle";  // points left; hub at the centre
inline constexpr std::string_view kWheel =
    "wheel";  // 8 sectors, their edges at the top and every 45 degrees
inline constexpr std::string_view kWheelPointer = "wheel_pointer";  // points down
inline constexpr std::string_view kShadowBlob = "shadow_blob";      // soft black disc
inline constexpr std::string_view kSmokePuff = "smoke_puff";        // soft white cloud

// White glyph icons.
inline constexpr std::string_view kSoundOn = "sound_on";
inline constexpr std::string_view kSoundOff = "sound_off";
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kPlay = "play";
inline constexpr std::string_view kHome = "home";
inline constexpr std::string_view kRetry = "retry";
inline constexpr std::string_view kNext = "next";  // on to the next level: a triangle to a bar
inline constexpr std::string_view kGear = "gear";
inline constexpr std::string_view kLeaderboard = "leaderboard";
inline constexpr std::string_view kGlobe = "globe";
inline constexpr std::string_view kCheck = "check";
inline constexpr std::string_view kCross = "cross";

// The battery, with 0 to 5 charged segments: "battery_0" .. "battery_5".
inline constexpr int kBatterySegments = 5;
inline std::string Battery(int segments) {  // throws std::out_of_range outside 0..5
  if (segments < 0 || segments > kBatterySegments) {
    throw std::out_of_range("sprites::Battery: " + std::to_string(segments) + " segments (0 to " +
                            std::to_string(kBatterySegments) + ")");
  }
  return "battery_" + std::to_string(segments);
}

// The drone screen's property bars, with 1 to 6 lit segments: "property_bar_1" .. "property_bar_6".
inline constexpr int kPropertyLevels = 6;
inline std::string PropertyBar(int level) {  // throws std::out_of_range outside 1..6
  if (level < 1 || level > kPropertyLevels) {
    throw std::out_of_range("sprites::PropertyBar: level " + std::to_string(level) + " (1 to " +
                            std::to_string(kPropertyLevels) + ")");
  }
  return "property_bar_" + std::to_string(level);
}

// The gamepad pointer's ring: white with a dark edge inside and out, a dot at the centre.
inline constexpr std::string_view kPointerRing = "pointer_ring";

// Every name above, the batteries' and the bars' included: what the atlas must hold.
inline std::vector<std::string> EveryName() {
  std::vector<std::string> names;
  for (std::string_view n : {kPanel,
                             kPanelDark,
                             kButtonGreen,
                             kButtonBlue,
                             kButtonOrange,
                             kButtonRed,
                             kButtonGrey,
                             kButtonOk,
                             kPadCell,
                             kPadFrame,
                             kPadLeftLit,
                             kPadRightYawLit,
                             kPadRightLit,
                             kInputField,
                             kSliderTrack,
                             kSliderFill,
                             kSliderHandle,
                             kIndicatorTrack,
                             kIndicatorFill,
                             kIndicatorMark,
                             kArrowUp,
                             kArrowDown,
                             kArrowLeft,
                             kArrowRight,
                             kArrowUpLeft,
                             kArrowUpRight,
                             kArrowDownLeft,
                             kArrowDownRight,
                             kCarouselLeft,
                             kCarouselRight,
                             kCheckpointArrowUp,
                             kCheckpointArrowDown,
                             kCheckpointArrowLeft,
                             kCheckpointArrowRight,
                             kLock,
                             kCoin,
                             kStar,
                             kStarEmpty,
                             kTrophy,
                             kCheckpointOpen,
                             kCheckpointLocked,
                             kCheckpointCurrent,
                             kMissionOpen,
                             kMissionDone,
                             kGauge,
                             kGaugeNeedle,
                             kWheel,
                             kWheelPointer,
                             kShadowBlob,
                             kSmokePuff,
                             kSoundOn,
                             kSoundOff,
                             kPause,
                             kPlay,
                             kHome,
                             kRetry,
                             kNext,
                             kGear,
                             kLeaderboard,
                             kGlobe,
                             kCheck,
                             kCross,
                             kPointerRing})
    names.emplace_back(n);
  for (int i = 0; i <= kBatterySegments; ++i) names.push_back(Battery(i));
  for (int i = 1; i <= kPropertyLevels; ++i) names.push_back(PropertyBar(i));
  return names;
}

}  // namespace sprites

// The rotor dial, drawn from the needle's own motion: at rest the needle points left, and the
// flight model turns it clockwise by the rotor speed times 180 degrees, so rotor speed 0 points to
// 9 o'clock, hover (0.5) to 12 and 1 to 3. The scale runs a little past both ends, for the one
// step the rotor speed may go beyond 0 or 1.01. Pixels of the sprite, from its top-left corner.
namespace dial {

inline constexpr Vec2 kSize{320, 208};
inline constexpr Vec2 kHub{160, 150};                           // where the needle turns
inline constexpr float kBandInner = 106, kBandOuter = 132;      // the coloured scale's radii
inline constexpr float kDegreesPerRpm = 180;                    // clockwise, from pointing left
inline constexpr float kScaleFrom = -0.03f, kScaleTo = 1.045f;  // rotor speeds at the scale's ends

// The scale's colour bands, in the flight model's regimes: below 0.2 the drone drops, below 0.5 it
// sinks, up to 0.8 it holds or climbs, above that it climbs fast. The hold band starts a hair below
// 0.5 so that the needle at hover sits inside it rather than on its edge; the nearest rotor speed
// below hover is a whole step (0.015 or more) lower, well inside the sink band.
struct Band {
  float from, to;  // rotor speeds
  Color colour;
};
inline constexpr float kHoverEdge = 0.493f;
inline constexpr Band kBands[] = {
    {kScaleFrom, 0.2f, Color::FromBytes(236, 70, 64)},   // drop: red
    {0.2f, kHoverEdge, Color::FromBytes(255, 180, 40)},  // sink: amber
    {kHoverEdge, 0.8f, Color::FromBytes(70, 196, 96)},   // hold and climb: green
    {0.8f, kScaleTo, Color::FromBytes(255, 136, 30)},    // fast climb: deep amber
};

// The clockwise screen angle (0 up, 90 right) the needle points at for a rotor speed.
constexpr float AngleOf(float rpm) { return -90.0f + rpm * kDegreesPerRpm; }

}  // namespace dial

}  // namespace pp
