// Incidents: the too-fast warning, the descent indicator and record, crashes by trigger, fall-out
// and battery, pausing with the back key, and the messages in each language.
#include "tests/flight/DronePropertiesTestScene.h"

namespace pp {
namespace {

// Drives the drone into a fast descent, a collision, an empty battery, a fall below the map and a
// pause, and checks the warning, indicator, cameras, smoke and messages that follow. Tests of
// speed call Calm first and then set a velocity for each frame, so the value they read is the one
// they gave. A crash latches: it switches the controls off, shows the crash camera and keeps its
// first message. Texts come from the last language selected, so they depend on the calls before.
class DroneIncidentTest : public DroneSceneTest {
 protected:
  // Puts a trigger box of 4 units a side at the given place, with a tag that decides whether
  // touching it is a crash. The object is returned so that the caller can remove it.
  GameObject* AddObstacle(const std::string& tag, const Vec3& at) {
    GameObject* o = h.scene().CreateObject("Obstacle");
    o->SetTag(tag);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(Vec3(4.0f));
    box->SetTrigger(true);
    return o;
  }
  const std::string& CrashText() { return h.Find("MessageCrash")->GetComponent<Text>()->text(); }
};

// The limit itself does not warn: -40.0 stays silent and -40.01 shows the text. The rows
// alternate, so the message must also be cleared again each time.
TEST_F(DroneIncidentTest, TheWarningShowsOnlyBelowTheDescentLimit) {
  DroneProperties& p = Start({});
  Calm();
  GameObject* warn = h.Find("Warning");
  auto* manager = warn->GetComponent<TextManager>();
  struct Case {
    float vy;
    bool warns;
  };
  const Case cases[] = {{-40.01f, true}, {-40.0f, false}, {-60.0f, true}, {0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    StepWithVelocity(Vec3(0, c.vy, 0));
    // Any leftover force would shift the speed across the limit, so the row stops here if the
    // velocity did not stay exact.
    ASSERT_EQ(body->velocity().y, c.vy);
    EXPECT_EQ(manager->IsMessageActive(), c.warns);
    EXPECT_EQ(warn->GetComponent<Text>()->text(), c.warns ? p.tooFastMessageText : "");
  }
}

// The value is twice the falling speed, rounded to a whole number and divided by 100: -25.4 gives
// 50.8, then 51, then 0.51. Climbing shows 0, and from 50 downwards the slider stays full.
TEST_F(DroneIncidentTest, TheIndicatorMovesInHundredthsUpToFull) {
  Start({});
  Calm();
  auto* slider = h.Find("Indicator")->GetComponent<Slider>();
  struct Case {
    float vy;
    float value;
  };
  const Case cases[] = {
      {0.0f, 0.0f},    {5.0f, 0.0f},    {-10.0f, 0.2f},
      {-25.0f, 0.5f},  {-25.4f, 0.51f}, {-25.25f, 0.5f},  // 50.5 goes to the even 50
      {-24.75f, 0.5f},                                    // 49.5 goes to the even 50
      {-49.99f, 1.0f}, {-50.0f, 1.0f},  {-60.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    StepWithVelocity(Vec3(0, c.vy, 0));
    EXPECT_FLOAT_EQ(slider->value(), c.value);
  }
}

// The calls build on each other and must keep their order, since the lock is set by one approach
// and released by leaving it. The recorded speed outlives the release and is replaced only when
// the drone enters again.
TEST_F(DroneIncidentTest, TheDescentIsRecordedOnEnteringTwentyUnitsOfThePad) {
  DroneProperties& p = Start({});
  Calm();
  const Vec3 pad = h.Find("Pad")->transform().position();
  // The drone is placed straight above the pad, so the height is also the distance. At -45 it then
  // sinks 0.9 during the frame, which leaves 30 well outside and 19 inside.
  auto approach = [&](float above, float vy) {
    p.drone->transform().SetPosition(pad + Vec3(0, above, 0));
    StepWithVelocity(Vec3(0, vy, 0));
  };
  approach(30.0f, -45.0f);
  EXPECT_FALSE(p.isVelocityFixed);
  approach(19.0f, -45.0f);  // enters at -45
  EXPECT_TRUE(p.isVelocityFixed);
  approach(10.0f, -10.0f);  // slows down: the entry speed stays
  EXPECT_FLOAT_EQ(p.velocityLocked, -45.0f);
  EXPECT_TRUE(p.IsVelocityExceeded());
  // With no velocity the drone stays at exactly 20, which counts as outside.
  approach(20.0f, 0.0f);  // at 20 the approach is over
  EXPECT_FALSE(p.isVelocityFixed);
  EXPECT_FLOAT_EQ(p.velocityLocked, -45.0f);
  approach(15.0f, -10.0f);  // a fresh approach records afresh
  EXPECT_FLOAT_EQ(p.velocityLocked, -10.0f);
  EXPECT_FALSE(p.IsVelocityExceeded());
}

TEST_F(DroneIncidentTest, AnyTriggerButThePadsCrashesTheDrone) {
  struct Case {
    const char* tag;
    bool crashes;
  };
  // "cylinder" is the tag the scene gives the pad, so a box with this tag is treated as one and
  // the flight goes on.
  const Case cases[] = {{"cylinder", false}, {"Untagged", true}, {"building", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Each row needs a new scene, because a crash is not undone by removing the obstacle.
    DroneProperties& p = Start({});
    GameObject* obstacle = AddObstacle(c.tag, body->position());
    h.Step(2);
    EXPECT_EQ(p.droneCrashed, c.crashes);
    EXPECT_EQ(p.controlsActivated, !c.crashes);
    EXPECT_EQ(p.cameraCrash->activeSelf(), c.crashes);
    EXPECT_TRUE(p.camera->activeSelf());  // the crash camera goes on over the flight camera
    if (c.crashes) {
      EXPECT_EQ(p.rpmCurrent, 0.0f);
      EXPECT_EQ(CrashText(), "Drone has crashed!");
      GameObject* smoke = h.Find("DroneSmokeBlack");
      EXPECT_TRUE(smoke->GetComponent<ParticleSystem>()->isPlaying());
      EXPECT_EQ(smoke->transform().parent(),
                &p.drone->transform());  // it goes where the drone goes
      EXPECT_LT(glm::length(p.cameraCrash->transform().position() - smoke->transform().position() -
                            Vec3(0, 20, 0)),
                0.5f);  // placed at the crash; the drone has fallen a little since
    }
    h.scene().Destroy(obstacle);
    h.Step();
  }
}

// The first crash decides the message and the smoke. The obstacle added later would bring the
// collision text and start the smoke if a second crash were let through.
TEST_F(DroneIncidentTest, TheBatteryRunningEmptyCrashesWithoutSmokeAndOnlyOnce) {
  DroneProperties& p = Start({});
  h.store().SetString(keys::kLanguage, "de");
  p.SetLanguage("de");
  p.BatteryEmpty();
  EXPECT_TRUE(p.droneCrashed);
  EXPECT_EQ(CrashText(), "Batterie entladen!");
  EXPECT_FALSE(h.Find("DroneSmokeBlack")->GetComponent<ParticleSystem>()->isPlaying());
  AddObstacle("Untagged", body->position());
  h.Step(2);  // a later collision changes nothing
  EXPECT_EQ(CrashText(), "Batterie entladen!");
  EXPECT_FALSE(h.Find("DroneSmokeBlack")->GetComponent<ParticleSystem>()->isPlaying());
}

// Only the height changes, to 1; x and z stay where the drone fell out. Its speed is cleared too,
// or it would go on falling at 30 units a second.
TEST_F(DroneIncidentTest, FallingBelowTheMapCrashesAndPutsTheDroneBackOnTop) {
  DroneProperties& p = Start({});
  p.drone->transform().SetPosition(Vec3(12.0f, -10.5f, 34.0f));
  StepWithVelocity(Vec3(0, -30, 0));
  EXPECT_TRUE(p.droneCrashed);
  EXPECT_EQ(p.drone->transform().localPosition(), Vec3(12.0f, 1.0f, 34.0f));
  EXPECT_EQ(body->velocity(), Vec3(0.0f));
  // The drone's transform was moved at the end of the last frame; the body takes the new place
  // over in this one.
  h.Step();
  EXPECT_GT(body->position().y, 0.0f);  // the body followed the drone back up
  EXPECT_EQ(CrashText(), "Drone has crashed!");
}

// The pause view alone while the question is open (the crash view would be drawn over it); its
// close gives back the crash view over the flight view, with the body free to fall on.
TEST_F(DroneIncidentTest, TheBackKeyPausesEvenDuringACrashAndResumeGivesTheCrashBack) {
  DroneProperties& p = Start({});
  p.BatteryEmpty();
  h.PressBack();
  // The key press is handled in a frame, so nothing has changed before this step, while
  // ResumeDrone below acts at once.
  h.Step();
  EXPECT_FALSE(p.camera->activeSelf());
  EXPECT_FALSE(p.cameraLanding->activeSelf());
  EXPECT_FALSE(p.cameraCrash->activeSelf());
  EXPECT_TRUE(p.cameraPause->activeSelf());
  EXPECT_EQ(body->constraints(), kFreezeAll);
  p.ResumeDrone();
  EXPECT_EQ(body->constraints(), kFreezeNone);
  EXPECT_TRUE(p.camera->activeSelf());
  EXPECT_FALSE(p.cameraPause->activeSelf());
  EXPECT_TRUE(p.cameraCrash->activeSelf());
}

// The order of the rows matters. "xx" is unknown and keeps the Lithuanian texts of the row before,
// and "EN" keeps the Russian ones because codes are matched by case. An empty code is not unknown:
// it selects English.
TEST_F(DroneIncidentTest, SetLanguageSelectsTheThreeTextsOrKeepsThem) {
  DroneProperties& p = Start({});
  // The French texts join their words with no-break spaces; spelled out here because they look
  // like plain spaces in the source.
  const std::string nb = "\u00A0";
  struct Case {
    const char* code;
    std::string tooFast, crash, battery;
  };
  const Case cases[] = {
      {"lt", "Dronas krenta! Padidinkite apsukas!", "Dronas sudužo!", "Baterija išsikrovė!"},
      {"xx", "Dronas krenta! Padidinkite apsukas!", "Dronas sudužo!", "Baterija išsikrovė!"},
      {"", "Drone is falling! Increase RPM!", "Drone has crashed!", "Battery discharged!"},
      {"ru", "Дрон падает! Увеличите обороты!", "Дрон разбился!", "батарея разрядилась!"},
      {"EN", "Дрон падает! Увеличите обороты!", "Дрон разбился!", "батарея разрядилась!"},
      {"en", "Drone is falling! Increase RPM!", "Drone has crashed!", "Battery discharged!"},
      {"es", "¡El drone cae! ¡Aumenta el RPM!", "¡El drone ha chocado!", "Batería descargada!"},
      {"pr", "O Drone está caindo! Aumente as RPM!", "O drone quebrou!", "Bateria descarregada!"},
      {"de", "Die Drohne fällt! Erhöhen Sie RPM!", "Drone ist abgestürzt!", "Batterie entladen!"},
      {"fr",
       "Drone" + nb + "est" + nb + "en" + nb + "train" + nb + "de" + nb + "tomber!" + nb +
           "Augmenter" + nb + "le" + nb + "RPM!",
       "Drone" + nb + "s\u2019est" + nb + "écrasé!", "Batterie" + nb + "déchargée!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    p.SetLanguage(c.code);
    EXPECT_EQ(p.tooFastMessageText, c.tooFast);
    EXPECT_EQ(p.crashMessageText, c.crash);
    EXPECT_EQ(p.batteryMessageText, c.battery);
  }
}

TEST_F(DroneIncidentTest, TheSavedLanguageIsSelectedAtTheStart) {
  // Must be saved before Start, which is when the drone reads it. Lithuanian differs from the
  // English default, so the text proves that the saved code was used.
  h.store().SetString(keys::kLanguage, "lt");
  DroneProperties& p = Start({});
  EXPECT_EQ(p.crashMessageText, "Dronas sudužo!");
}

}  // namespace
}  // namespace pp
