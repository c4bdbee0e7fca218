// The drone carousel and buying a drone with gold.
#include "tests/hangar/MenuFixture.h"

namespace pp {
namespace {

// Drives the hangar's row of drones and its unlock dialog, and checks what ends up on the screen
// and in the store. SetUp starts the menu for a returning player with drone 1 in view, and tests
// move along the row with ShowDrone or the arrows. A purchase goes from the unlock button, which
// brings up an offer or a refusal depending on the gold, to Yes or No, and the gold is compared
// with the price again at Yes. The unlock tests extend this fixture and begin from the same state.
class HangarCarouselTest : public HangarMenuTest {
 protected:
  void SetUp() override {
    ReturningPlayer();
    Start();
  }
  void ShowDrone(int n) {
    while (hangar().currentDronePos < n) hangar().OnRightButtonClick();
  }
};

TEST_F(HangarCarouselTest, TheEndsOfTheRowStopTheCameraButStillRefresh) {
  EXPECT_FLOAT_EQ(CameraX(), 0.0f);
  hangar().OnLeftButtonClick();
  EXPECT_EQ(hangar().currentDronePos, 1);
  EXPECT_FLOAT_EQ(CameraX(), 0.0f);

  for (int n = 2; n <= 7; ++n) {
    hangar().OnRightButtonClick();
    EXPECT_EQ(hangar().currentDronePos, n);
    // The camera moves 35 units a drone, so drone 7 is at 35 * 6 = 210, where the extra press
    // below must leave it.
    EXPECT_FLOAT_EQ(CameraX(), 35.0f * (n - 1));
  }
  Get<Image>("DronePropertiesImageSpeed")->SetSprite(hangar().propertiesI);  // stale on purpose
  hangar().OnRightButtonClick();
  EXPECT_EQ(hangar().currentDronePos, 7);
  EXPECT_FLOAT_EQ(CameraX(), 210.0f);
  EXPECT_EQ(SpriteOf("DronePropertiesImageSpeed"), hangar().propertiesVI.name);  // refreshed
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 1);  // the carousel saves nothing
}

TEST_F(HangarCarouselTest, ALockedDroneShowsItsPriceAndLock) {
  ShowDrone(5);
  EXPECT_EQ(TextOf("TextLock"), "25000");
  EXPECT_TRUE(ButtonShown("ButtonLock"));
  EXPECT_EQ(Scale("ButtonLock"), 1.0f);
  EXPECT_TRUE(ImageShown("LockImage"));
  // Drone 5 has stability 4 and speed 3, hence pictures IV and III.
  EXPECT_EQ(SpriteOf("DronePropertiesImageStability"), hangar().propertiesIV.name);
  EXPECT_EQ(SpriteOf("DronePropertiesImageSpeed"), hangar().propertiesIII.name);
}

TEST_F(HangarCarouselTest, BarPicturesFollowEachLevelAndUnknownsGiveTheFirst) {
  DroneChoose& d = hangar();
  const Sprite* bars[] = {&d.propertiesI, &d.propertiesII, &d.propertiesIII, &d.propertiesIV, &d.propertiesV, &d.propertiesVI};
  // One row a drone, with columns in the order of names below. Levels count from 1 and bars from
  // 0: drone 6 has speed 6, which is bars[5], propertiesVI.
  const int levels[7][4] = {{2, 2, 2, 1}, {2, 2, 1, 2}, {2, 2, 3, 2}, {3, 2, 4, 4}, {4, 3, 3, 4}, {5, 6, 5, 5}, {6, 6, 6, 6}};
  const char* names[] = {"Stability", "Speed", "Altitude", "Acceleration"};
  for (int n = 1; n <= 7; ++n) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.GetSprite(n, names[k]).name, bars[levels[n - 1][k] - 1]->name) << n << names[k];
  }
  EXPECT_EQ(d.GetSprite(8, "Speed").name, d.propertiesI.name);
  // The property name must match in case too; a name that is not known falls back to the first
  // picture, as drone 8 does.
  EXPECT_EQ(d.GetSprite(7, "speed").name, d.propertiesI.name);
  // The level is read from the field at the call, and 9 is above the six pictures there are.
  d.drone7Speed = 9;
  EXPECT_EQ(d.GetSprite(7, "Speed").name, d.propertiesI.name);
}

TEST_F(HangarCarouselTest, DronePricesAndOutsideNumbers) {
  // Indexed by drone number, with 0 and 8 just outside the row. Drone 1 also costs 0, so a price
  // of 0 does not tell a free drone from an unknown one.
  const int prices[] = {0, 0, 4000, 9000, 13000, 25000, 50000, 100000, 0};
  for (int n = 0; n <= 8; ++n) EXPECT_EQ(hangar().GetDroneCost(n), prices[n]) << n;
}

class HangarUnlockTest : public HangarCarouselTest {
 protected:
  void DialogIsClosed() {
    EXPECT_FALSE(ImageShown("YNDialog"));
    EXPECT_FALSE(TextShown("UnlockText"));
    for (const char* b : {"YesButton", "NoButton", "CancelButton"}) {
      EXPECT_FALSE(ButtonShown(b)) << b;
      EXPECT_FALSE(ImageShown(b)) << b;
    }
  }
  void OfferIsShown(const std::string& text) {
    EXPECT_TRUE(ImageShown("YNDialog"));
    EXPECT_EQ(TextOf("UnlockText"), text);
    EXPECT_TRUE(TextShown("UnlockText"));
    EXPECT_TRUE(ButtonShown("YesButton"));
    EXPECT_TRUE(ButtonShown("NoButton"));
    EXPECT_FALSE(ButtonShown("CancelButton"));
    EXPECT_EQ(Scale("YesButton"), 1.0f);
    EXPECT_EQ(Scale("NoButton"), 1.0f);
    EXPECT_EQ(Scale("CancelButton"), 0.0f);
  }
  void RefusalIsShown() {
    EXPECT_TRUE(ImageShown("YNDialog"));
    // Compared with the hangar's current message, so this check holds in whichever language is
    // set.
    EXPECT_EQ(TextOf("UnlockText"), hangar().notEnoughtGoldMessage);
    EXPECT_FALSE(ButtonShown("YesButton"));
    EXPECT_FALSE(ButtonShown("NoButton"));
    EXPECT_TRUE(ButtonShown("CancelButton"));
    EXPECT_TRUE(ImageShown("CancelButton"));
    EXPECT_EQ(Scale("YesButton"), 0.0f);
    EXPECT_EQ(Scale("NoButton"), 0.0f);
    EXPECT_EQ(Scale("CancelButton"), 1.0f);
  }
};

TEST_F(HangarUnlockTest, ExactlyEnoughGoldBuysDroneTwo) {
  h.store().SetInt(keys::kOverallScore, 4000);
  ShowDrone(2);
  hangar().OnUnlockClick();
  OfferIsShown("Unlock for 4000 gold?");
  hangar().OnYesClick();
  DialogIsClosed();
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 0);
  EXPECT_EQ(h.store().GetInt(keys::DroneUnlocked(2)), 1);
  EXPECT_EQ(TextOf("OverallScore"), "0");
  EXPECT_FALSE(ButtonShown("ButtonLock"));
  EXPECT_EQ(Scale("ButtonLock"), 0.0f);
  EXPECT_FALSE(ImageShown("LockImage"));
}

TEST_F(HangarUnlockTest, OneGoldShortIsRefusedAndNothingChanges) {
  h.store().SetInt(keys::kOverallScore, 3999);
  ShowDrone(2);
  hangar().OnUnlockClick();
  RefusalIsShown();
  EXPECT_EQ(TextOf("UnlockText"), "You do not have enought gold to unlock this drone.");
  hangar().OnNoClick();  // the refusal's Cancel closes it the same way
  DialogIsClosed();
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 3999);
  EXPECT_EQ(h.store().GetInt(keys::DroneUnlocked(2)), 0);
  EXPECT_TRUE(ButtonShown("ButtonLock"));
}

TEST_F(HangarUnlockTest, GoldSpentWhileTheOfferIsOpenIsNotOverdrawn) {
  h.store().SetInt(keys::kOverallScore, 4000);
  ShowDrone(2);
  hangar().OnUnlockClick();
  h.store().SetInt(keys::kOverallScore, 3000);  // changed while the dialog is open
  // Yes compares the gold in the store with the price once more: 3000 is below 4000, so the offer
  // turns into a refusal.
  hangar().OnYesClick();
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 3000);
  EXPECT_EQ(h.store().GetInt(keys::DroneUnlocked(2)), 0);
  RefusalIsShown();  // the player is told why nothing was bought
  EXPECT_TRUE(ButtonShown("ButtonLock"));
}

TEST_F(HangarUnlockTest, GoldWonWhileTheOfferIsOpenIsChargedFromTheNewTotal) {
  h.store().SetInt(keys::kOverallScore, 4000);
  ShowDrone(2);
  hangar().OnUnlockClick();
  h.store().SetInt(keys::kOverallScore, 5500);
  // The price comes off the stored total, 5500 - 4000 = 1500. Using the total from when the offer
  // opened would save 0 and lose the gold won since.
  hangar().OnYesClick();
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 1500);
  EXPECT_EQ(TextOf("OverallScore"), "1500");
  EXPECT_EQ(h.store().GetInt(keys::DroneUnlocked(2)), 1);
}

TEST_F(HangarUnlockTest, AnOwnedDroneIsNeverPaidForTwice) {
  h.store().SetInt(keys::kOverallScore, 20000);
  ShowDrone(3);
  hangar().OnUnlockClick();
  hangar().OnYesClick();
  // Drone 3 costs 9000. The 11000 left would pay for it again, so what stops a second charge has
  // to be the ownership, not a lack of gold.
  ASSERT_EQ(h.store().GetInt(keys::kOverallScore), 11000);
  hangar().OnUnlockClick();  // the hidden unlock button pressed some other way
  hangar().OnYesClick();
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 11000);
}

TEST_F(HangarUnlockTest, NoClosesTheOfferAndSavesNothing) {
  h.store().SetInt(keys::kOverallScore, 50000);
  ShowDrone(4);
  hangar().OnUnlockClick();
  OfferIsShown("Unlock for 13000 gold?");
  hangar().OnNoClick();
  DialogIsClosed();
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 50000);
  EXPECT_EQ(h.store().GetInt(keys::DroneUnlocked(4)), 0);
}

TEST_F(HangarUnlockTest, TheOfferReadsInTheCurrentLanguage) {
  h.store().SetInt(keys::kOverallScore, 9000);
  ShowDrone(3);
  struct Case {
    const char* code;
    const char* offer;
  };
  // The order matters: "xx" follows French and so must still read as French. The gold equals the
  // price of drone 3, which makes this an offer and not a refusal.
  for (const Case& c : {Case{"ru", "Открыть за 9000 золото?"}, Case{"fr", "Déverrouiller pour 9000 Or?"},
                        Case{"xx", "Déverrouiller pour 9000 Or?"},  // unknown: the texts stay
                        Case{"", "Unlock for 9000 gold?"}}) {
    hangar().SetLanguage(c.code);
    // The dialog is still open from the round before; pressing unlock again must rewrite its text
    // in the new language.
    hangar().OnUnlockClick();
    EXPECT_EQ(TextOf("UnlockText"), c.offer) << c.code;
  }
}

TEST_F(HangarUnlockTest, TheFrenchRefusalKeepsItsNoBreakSpaces) {
  hangar().SetLanguage("fr");
  // Drone 7 costs 100000, so this relies on the fixture's player having less than that.
  ShowDrone(7);
  hangar().OnUnlockClick();
  EXPECT_EQ(TextOf("UnlockText"),
            "Vous\u00A0n’avez\u00A0pas\u00A0assez\u00A0d’or\u00A0pour\u00A0débloquer\u00A0ce\u00A0drone.");
  EXPECT_EQ(hangar().newMapText, "Nouvelle\u00A0carte\u00A0débloqué!");
  hangar().SetLanguage("es");
  EXPECT_EQ(hangar().notEnoughtGoldMessage.back(), ' ');
}

// The same purchase as a player makes it: the arrow, the price button, Yes.
TEST_F(HangarUnlockTest, BuyingByTapsThroughTheMenusButtons) {
  h.store().SetInt(keys::kOverallScore, 4500);
  // The taps are asserted because the later checks would mean nothing after one that failed. The
  // purchase leaves 4500 - 4000 = 500.
  ASSERT_TRUE(h.TapObject("RightButton"));
  EXPECT_EQ(hangar().currentDronePos, 2);
  ASSERT_TRUE(h.TapObject("ButtonLock"));
  EXPECT_TRUE(ImageShown("YNDialog"));
  ASSERT_TRUE(h.TapObject("YesButton"));
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 500);
  EXPECT_EQ(h.store().GetInt(keys::DroneUnlocked(2)), 1);
  EXPECT_FALSE(ImageShown("YNDialog"));
}

}  // namespace
}  // namespace pp
