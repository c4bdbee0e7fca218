// The map screens: the highest open checkpoint, stepping through checkpoints, the markers, the
// lock overlay, the daily landing and the layout over the hangar.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/menu/MapPictures.h"
#include "tests/hangar/MenuFixture.h"

namespace pp {
namespace {

// Starts each test as a returning player on the drone screen, with the first Industrial level
// open. The tests then change the saved flags and call the hangar's methods directly, so they
// check single steps without tapping through the menu.
class HangarMapsTest : public HangarMenuTest {
 protected:
  // The store has to be filled before Start, because the start-up reads it when the menu loads and
  // runs its first frame.
  void SetUp() override {
    ReturningPlayer();
    Start();
  }
  // Writes only the flags of the listed levels. Levels that are already open stay open, so a test
  // that needs closed levels must clear them itself.
  void OpenLevels(Map map, std::initializer_list<int> levels, int value = 1) {
    for (int l : levels) h.store().SetInt(keys::LevelUnlocked(map, l), value);
  }
  // Changes only the saved screen number and shows no canvas. Tests that need a map's canvas on
  // display also call the matching ActivateCanvas method.
  void OnScreen(int screen) { h.store().SetInt(keys::kCurrentScreen, screen); }
};

// The answer is the length of the unbroken run of open levels from level 1. With 1 to 5 and 7
// open, the run stops at the closed 6 and gives 5; with level 1 closed it gives 0, however many
// follow. Screens that belong to no map give 1.
TEST_F(HangarMapsTest, HighestCheckpointReachableWithoutAGap) {
  struct Case {
    const char* what;
    int screen;
    std::vector<int> open;
    int expected;
  };
  std::vector<int> all;
  for (int l = 1; l <= 20; ++l) all.push_back(l);
  std::vector<int> allButTheLastAtTwo(all.begin(), all.end() - 1);
  const std::vector<Case> cases = {
      {"nothing open", 3, {}, 0},
      {"1 to 5", 2, {1, 2, 3, 4, 5}, 5},
      {"1 to 5 and 7, not 6", 2, {1, 2, 3, 4, 5, 7}, 5},
      {"2 to 20, not 1", 4, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0},
      {"all twenty", 5, all, 20},
      {"all twenty on the City", 4, all, 20},
      {"the drone screen", 1, all, 1},
      {"no such screen", 6, all, 1},
  };
  for (const Case& c : cases) {
    // Gets a value only when MapFromScreen succeeds, so the else branch below must not read it.
    Map map;
    // All cases share one store, and the set-up has already opened some levels, so every map is
    // cleared before each case opens its own.
    for (Map m : kAllMaps) {
      for (int l = 1; l <= 20; ++l) h.store().SetInt(keys::LevelUnlocked(m, l), 0);
    }
    if (MapFromScreen(c.screen, &map)) {
      for (int l : c.open) h.store().SetInt(keys::LevelUnlocked(map, l), 1);
    } else {
      // For a screen without a map the flags go to Industrial, to show that twenty open levels
      // there do not change the answer of 1.
      for (int l : c.open) h.store().SetInt(keys::LevelUnlocked(Map::Industrial, l), 1);
    }
    OnScreen(c.screen);
    EXPECT_EQ(hangar().GetMaxCheckPointUnlocked(), c.expected) << c.what;
  }

  // Every flag set, but the last one not exactly 1: the answer falls back to 1.
  for (int l = 1; l <= 20; ++l) h.store().SetInt(keys::LevelUnlocked(Map::Mountains, l), 1);
  // Levels 1 to 19 still hold exactly 1, so a plain run would give 19. The expected 1 pins down
  // the different result for this state.
  h.store().SetInt(keys::LevelUnlocked(Map::Mountains, 20), 2);
  OnScreen(3);
  EXPECT_EQ(hangar().GetMaxCheckPointUnlocked(), 1);
}

// Pins which count field limits which screen. GetMaxCheckPointUnlocked matches field and map by
// name, while the markers of screen 2 use the field and object names of the other map. Renaming or
// tidying one side alone breaks this test.
TEST_F(HangarMapsTest, TheCountsAreTakenCrosswiseAsTheScreensWereNamed) {
  for (Map m : kAllMaps) {
    // Eight open levels are more than either count set below, so the answers 4 and 6 can come only
    // from the count fields and not from the flags.
    for (int l = 1; l <= 8; ++l) h.store().SetInt(keys::LevelUnlocked(m, l), 1);
  }
  DroneChoose& d = hangar();
  d.checkPointCountIndustrial = 4;  // counts the Industrial map's open levels
  d.checkPointCountHavana = 6;      // counts the Havana map's
  OnScreen(2);
  EXPECT_EQ(d.GetMaxCheckPointUnlocked(), 4);
  OnScreen(5);
  EXPECT_EQ(d.GetMaxCheckPointUnlocked(), 6);

  // ...while the markers of the Industrial screen are counted by the Havana field.
  OnScreen(2);
  d.ShowCheckPointOnMap(2);
  for (int i = 1; i <= 20; ++i) {
    const std::string name = "CheckPoint" + std::to_string(i) + "Havana";
    // With a count of 6 and checkpoint 2 shown, marker 2 gets the enabled sprite and markers 1, 3,
    // 4, 5 and 6 the disabled one.
    const std::string expected = i == 2 ? d.checkPointEnabled.name
                                 : i <= 6 ? d.checkPointDisabled.name
                                          : SpriteOf(name);  // beyond the count: untouched
    EXPECT_EQ(SpriteOf(name), expected) << name;
  }
}

// Next stops at the highest level open without a gap, and Previous stops at 1. A step that
// succeeds also updates the label and the marker.
TEST_F(HangarMapsTest, CheckpointArrowsStayWithinTheOpenLevels) {
  OpenLevels(Map::Industrial, {1, 2, 3, 4, 5});
  OnScreen(2);
  DroneChoose& d = hangar();
  // The current checkpoint is set by hand to start right at the limit: 5 of 5 open, so Next must
  // leave it alone. From 3 it moves to 4.
  d.checkPointCurrent = 5;
  d.OnNextCheckPointClick();
  EXPECT_EQ(d.checkPointCurrent, 5);
  d.checkPointCurrent = 3;
  d.OnNextCheckPointClick();
  EXPECT_EQ(d.GetCheckpointCurrent(), 4);
  EXPECT_EQ(TextOf("LevelText"), "Level 4");
  // Screen 2 is the Industrial map, yet its markers carry the Havana suffix.
  EXPECT_EQ(SpriteOf("CheckPoint4Havana"), d.checkPointEnabled.name);
  d.checkPointCurrent = 1;
  d.OnPreviousCheckPointClick();
  EXPECT_EQ(d.checkPointCurrent, 1);
  d.checkPointCurrent = 2;
  d.OnPreviousCheckPointClick();
  EXPECT_EQ(d.checkPointCurrent, 1);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 1);  // stepping saves nothing
}

// The City's markers have no suffix in their names. All twenty are repainted on each call, so the
// marker shown before loses its highlight, and the label takes its word from the current language.
TEST_F(HangarMapsTest, ShowingACityCheckpointMarksItAndNoOther) {
  OnScreen(4);
  hangar().SetLanguage("lt");
  hangar().ShowCheckPointOnMap(3);
  for (int i = 1; i <= 20; ++i) {
    const std::string name = "CheckPoint" + std::to_string(i);
    EXPECT_EQ(SpriteOf(name), i == 3 ? hangar().checkPointEnabled.name : hangar().checkPointDisabled.name) << name;
  }
  EXPECT_EQ(TextOf("LevelText"), "Lygis 3");

  // No marker has the number 0, so none is highlighted, and the label still shows the number as
  // given.
  hangar().ShowCheckPointOnMap(0);  // a map whose level was never saved
  EXPECT_EQ(SpriteOf("CheckPoint1"), hangar().checkPointDisabled.name);
  EXPECT_EQ(TextOf("LevelText"), "Lygis 0");
}

// A closed map shows the lock and hides the level label and both arrows; an open map does the
// reverse. Both the image and the button of a control are checked, since each has its own enabled
// flag.
TEST_F(HangarMapsTest, TheLockOverlayFollowsTheMapFlag) {
  OnScreen(3);
  hangar().CheckMapLocked();
  EXPECT_TRUE(ImageShown("ButtonLockMap"));
  EXPECT_TRUE(ButtonShown("ButtonLockMap"));
  EXPECT_FALSE(TextShown("LevelText"));
  for (const char* arrow : {"ButtonRightLevel", "ButtonLeftLevel"}) {
    EXPECT_FALSE(ImageShown(arrow));
    EXPECT_FALSE(ButtonShown(arrow));
  }
  // The flag goes straight into the store, so CheckMapLocked is called again to bring the overlay
  // in line with it.
  h.store().SetInt(keys::MapUnlocked(Map::Mountains), 1);
  hangar().CheckMapLocked();
  EXPECT_FALSE(ImageShown("ButtonLockMap"));
  EXPECT_TRUE(TextShown("LevelText"));
  EXPECT_TRUE(ButtonShown("ButtonRightLevel"));
  EXPECT_TRUE(ImageShown("ButtonLeftLevel"));

  OnScreen(1);  // the drone screen: the overlay goes, the rest stays as it was
  hangar().CheckMapLocked();
  EXPECT_FALSE(ImageShown("ButtonLockMap"));
  EXPECT_TRUE(TextShown("LevelText"));
}

// The canvases are shown in screen order 2 to 5 and hidden in reverse. The method names do not
// match the canvases: the Ind method shows CanvasMapHavana, and the Havana method shows
// CanvasMapIndustrial.
TEST_F(HangarMapsTest, ScreenCanvasesShowAndHideAndTheCitySavesTheDrone) {
  DroneChoose& d = hangar();
  // Differs from the saved drone 1, so the moment of saving can be seen: the store still holds 1
  // after the Mountains step and holds 4 after the City step.
  d.currentDronePos = 4;
  d.ActivateCanvasMovementLeftInd();
  EXPECT_TRUE(CanvasShown("CanvasMapMenu"));
  EXPECT_TRUE(CanvasShown("CanvasMapHavana"));
  d.ActivateCanvasMovementLeftMount();
  EXPECT_TRUE(CanvasShown("CanvasMapMountains"));
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 1);
  d.ActivateCanvasMovementLeft();
  EXPECT_TRUE(CanvasShown("CanvasMap"));
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 4);
  d.ActivateCanvasMovementLeftHavana();
  EXPECT_TRUE(CanvasShown("CanvasMapIndustrial"));
  d.ActivateCanvasMovementRightHavana();
  d.ActivateCanvasMovementRight();
  d.ActivateCanvasMovementRightMount();
  d.ActivateCanvasMovementRightInd();
  for (const char* c : {"CanvasMapMenu", "CanvasMapHavana", "CanvasMapMountains", "CanvasMap", "CanvasMapIndustrial"})
    EXPECT_FALSE(CanvasShown(c)) << c;
}

// Adds nothing to its parent; it gives the daily landing tests a suite name of their own.
class HangarDailyTest : public HangarMapsTest {};

// Draws many times in one scene and checks two things: after every draw the store, the label and
// the canvases agree with each other, and over all draws the screens and levels are spread as
// expected.
TEST_F(HangarDailyTest, ManyDrawsStayWithinTheMapsAndLevels) {
  DroneChoose& d = hangar();
  d.currentDronePos = 2;
  std::map<int, int> screens;
  std::map<int, std::set<int>> levels;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    d.GetRandomLevel();
    const int screen = h.store().GetInt(keys::kCurrentScreen);
    // ASSERT stops at the first bad draw instead of reporting thousands, and keeps a screen
    // without a map from reaching the lookup below.
    ASSERT_GE(screen, 2);
    ASSERT_LE(screen, 5);
    ++screens[screen];
    Map map;
    ASSERT_TRUE(MapFromScreen(screen, &map));
    const int level = h.store().GetInt(keys::CurrentLevel(map));
    levels[screen].insert(level);
    ASSERT_EQ(d.checkPointCurrent, level);
    ASSERT_EQ(TextOf("LevelText"), "Level " + std::to_string(level));
    // The canvases of every map up to the drawn one, and none after it.
    ASSERT_TRUE(CanvasShown("CanvasMapHavana"));
    // Draws follow each other in one scene, so a lower screen after a higher one must hide
    // canvases again. After a draw of 3, the Havana and Mountains canvases are shown and the other
    // two are not.
    ASSERT_EQ(CanvasShown("CanvasMapMountains"), screen >= 3);
    ASSERT_EQ(CanvasShown("CanvasMap"), screen >= 4);
    ASSERT_EQ(CanvasShown("CanvasMapIndustrial"), screen == 5);
  }
  // Has to come before the loops below, because reading a missing key with [] adds it to the map
  // and would raise the size.
  EXPECT_EQ(screens.size(), 4u);
  for (int s = 2; s <= 4; ++s) {
    // Screens 2, 3 and 4 weigh 1 each and screen 5 weighs 0.9, 3.9 in total. That is about 0.256
    // for each of the first three and 0.231 for screen 5.
    EXPECT_NEAR(screens[s] / double(kDraws), 1 / 3.9, 0.03) << s;
  }
  EXPECT_NEAR(screens[5] / double(kDraws), 0.9 / 3.9, 0.03);
  for (int s : {2, 3, 5}) {
    // The set is sorted, so its first element is the lowest level drawn and its last the highest.
    EXPECT_EQ(*levels[s].begin(), 1) << s;
    EXPECT_GE(*levels[s].rbegin(), 14) << s;  // 15 only on an exact draw of the top
    EXPECT_LE(*levels[s].rbegin(), 15) << s;
  }
  // The City has a wider range than the other maps: its highest draw must be 18 or 19, against 14
  // or 15 there.
  EXPECT_EQ(*levels[4].begin(), 1);
  EXPECT_GE(*levels[4].rbegin(), 18);
  EXPECT_LE(*levels[4].rbegin(), 19);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 2);  // a City or Havana draw saved the drone
}

// Start-up on a map screen swaps NextButton for FlyButton, but a daily draw shows its map and
// keeps the drone screen's buttons: FlyButton stays scaled to zero.
TEST_F(HangarDailyTest, TheDailyLandingTestsNoLockAndLeavesTheButtons) {
  hangar().GetRandomLevel();
  EXPECT_TRUE(ButtonShown("NextButton"));
  EXPECT_EQ(Scale("FlyButton"), 0.0f);
  EXPECT_FALSE(ImageShown("ButtonLockMap"));  // even on a closed map: Fly tests it later
}

// The layout: the navigation over the map screens, the unlock dialog over everything below.
class HangarLayoutTest : public HangarMapsTest {
 protected:
  // The control a finger at the centre of the named element would press.
  GameObject* PressedAt(const std::string& name) {
    GameObject* o = h.Find(name);
    Vec2 centre;
    // Null for a missing object or one without a screen centre. The size is fixed here, unlike in
    // the harness's TapObject, so this helper does not follow a call to Resize.
    if (!o || !ScreenCenterOf(*o, 1280, 720, centre)) return nullptr;
    // This is the control that would take the touch, which need not be the named element: anything
    // lying over it is returned instead.
    Selectable* control = h.scene().module<EventSystem>()->ControlAt(centre);
    return control ? &control->gameObject() : nullptr;
  }
};

TEST_F(HangarLayoutTest, NavigationStaysReachableOverTheMapScreens) {
  // The map must be open, or CheckMapLocked would hide the level arrows that this test tries to
  // press.
  h.store().SetInt(keys::MapUnlocked(Map::Mountains), 1);
  hangar().ActivateCanvasMovementLeftInd();
  hangar().ActivateCanvasMovementLeftMount();
  OnScreen(3);
  hangar().CheckMapLocked();
  h.Step();
  for (const char* name : {"LeftButton", "RightButton", "NextButton", "ButtonLeftLevel", "ButtonRightLevel"}) {
    EXPECT_EQ(PressedAt(name), h.Find(name)) << name;
  }
  EXPECT_EQ(PressedAt("MoreMenuButton"), h.Find("MoreMenuButton"));  // the top bar lies over the map
}

TEST_F(HangarLayoutTest, TheUnlockDialogCoversTheDroneScreen) {
  EXPECT_EQ(PressedAt("LeftButton"), h.Find("LeftButton"));
  while (hangar().currentDronePos < 2) hangar().OnRightButtonClick();
  // Only drone 1 is unlocked for a returning player, so drone 2 shows its lock. It can be pressed
  // here, which gives the check after the dialog opens its meaning.
  EXPECT_EQ(PressedAt("ButtonLock"), h.Find("ButtonLock"));
  hangar().OnUnlockClick();
  h.Step();
  EXPECT_NE(PressedAt("ButtonLock"), h.Find("ButtonLock"));
  EXPECT_EQ(PressedAt("CancelButton"), h.Find("CancelButton"));
}

TEST_F(HangarMapsTest, AMapScreenGetsItsPictureWhenFirstShown) {
  // Goes through the Havana and Mountains screens first, the order in which a player reaches the
  // City.
  hangar().ActivateCanvasMovementLeftInd();
  hangar().ActivateCanvasMovementLeftMount();
  hangar().ActivateCanvasMovementLeft();
  h.Step();
  const Image* picture = Get<Image>("CanvasMapPicture");
  ASSERT_NE(picture->sprite(), nullptr);
  EXPECT_EQ(picture->sprite()->name, "map_city");
  EXPECT_TRUE(MapPictures::Loaded(Map::City));

  // The picture is the scenery seen from above: many colours, no blank areas.
  const Texture& t = *picture->sprite()->texture;
  std::set<uint32_t> colours;
  // Samples every seventh pixel to keep the test short. A pixel takes four bytes, and its red,
  // green and blue are packed into one number to count distinct colours; alpha is checked apart
  // and must be opaque.
  for (int i = 0; i < t.width() * t.height(); i += 7) {
    const uint8_t* px = t.pixels() + static_cast<size_t>(i) * 4;
    colours.insert(px[0] | px[1] << 8 | px[2] << 16);
    ASSERT_EQ(px[3], 255);
  }
  EXPECT_GT(colours.size(), 200u);
}

TEST_F(HangarLayoutTest, TheDronesStandInARowAlongTheCameraAndTurn) {
  const Transform& camera = h.Find("Main Camera")->transform();
  for (int n = 1; n <= 7; ++n) {
    const Vec3 drone = h.Find("drone" + std::to_string(n))->transform().position();
    Vec3 fromDroneOne = drone - h.Find("drone1")->transform().position();
    fromDroneOne.y = 0;  // each drone stands on its own feet: the heights differ by their legs
    // The part of the offset that runs along the camera's right must be 35 per place in the row: 0
    // for drone 1, 70 for drone 3, 210 for drone 7.
    EXPECT_NEAR(glm::dot(fromDroneOne, camera.right()), 35.0f * (n - 1), 1e-3f) << n;
    // What remains after taking that part away must be zero, so no drone stands nearer to or
    // farther from the camera than the row.
    EXPECT_NEAR(glm::length(fromDroneOne - camera.right() * (35.0f * (n - 1))), 0.0f, 1e-3f) << n;
  }
  const Vec3 ahead = h.Find("drone1")->transform().position() - camera.position();
  // A cosine above 0.95 means the drone lies within about 18 degrees of the view direction.
  EXPECT_GT(glm::dot(glm::normalize(ahead), camera.forward()), 0.95f);  // drone 1 in front of the camera

  const Vec3 noseBefore = h.Find("drone1")->transform().forward();
  h.StepSeconds(1.0f);
  const Vec3 noseAfter = h.Find("drone1")->transform().forward();
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
  // the clamp prevents that.
  const float turned = glm::degrees(std::acos(std::clamp(glm::dot(noseBefore, noseAfter), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 14.0f, 1.5f);
}

TEST(HangarMapPicturesTest, EveryPadLiesOnItsMapsPicture) {
  // The order must follow the values of the Map enum, because the loop below picks a table by
  // casting the map to an index.
  const PadPositions::Table* tables[] = {&PadPositions::Industrial(), &PadPositions::Mountains(), &PadPositions::City(),
                                         &PadPositions::Havana()};
  for (Map map : kAllMaps) {
    EXPECT_GE(MapPictures::Aspect(map), 1.0f);
    for (const Vec3& pad : *tables[static_cast<int>(map)]) {
      // Positions on the picture are fractions of its width and height, so a pad at exactly 0 or 1
      // would sit on the edge and fail.
      const Vec2 at = MapPictures::PlaceOnPicture(map, pad);
      EXPECT_GT(at.x, 0.0f);
      EXPECT_LT(at.x, 1.0f);
      EXPECT_GT(at.y, 0.0f);
      EXPECT_LT(at.y, 1.0f);
    }
  }
}

}  // namespace
}  // namespace pp
