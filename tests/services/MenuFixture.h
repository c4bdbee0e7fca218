// The real menu scene with the harness's in-process SDKs: the game services answer on the next
// frame; ads load on the next frame and a video lasts two seconds. The age and consent answers
// are saved, so the age gate stays closed.
#pragma once

#include <string>
#include <vector>

#include "app/ChosenFlight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/gameservices/GameServicesSdk.h"
#include "services/GPGSIds.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp::services_test {

inline const GameSprites& Sprites() {
  static const GameSprites sprites;
  return sprites;
}

struct MenuFixture {
  explicit MenuFixture(bool consent = true) {
    RegisterScenes(h.engine().scenes(), Sprites());
    AdsSdk::Options o;
    o.loadSeconds = 0;
    o.videoSeconds = 2;
    h.ads().SetOptions(o);
    if (consent) {
      h.store().SetString(keys::kKvMaxAdContentRating, "MA");
      h.store().SetInt(keys::kKvNpa, 0);
    }
  }

  // Loads the menu scene (again) and runs its first frames.
  void Menu(int frames = 3) {
    h.Load(0);
    h.Step(frames);
  }
  // Signs in as a player who accepted the login dialog once: the menu's start signs in.
  void SignedIn() {
    h.store().SetInt(keys::kKvLogedIn, 1);
    Menu();
    ASSERT_TRUE(gs().IsAuthenticated());
  }

  GameServicesSdk& gs() { return h.gameServices(); }
  AdsSdk& ads() { return h.ads(); }
  GPGSIds ids() { return GPGSIds::FromSettings(&h.settings()); }

  // The calls made since `from`, one line each: "score <id> 9000", "achievement <id> ...".
  std::vector<std::string> CallsSince(size_t from) {
    std::vector<std::string> out;
    const auto& calls = gs().calls();
    for (size_t i = from; i < calls.size(); ++i) {
      const GameServicesSdk::Call& c = calls[i];
      switch (c.kind) {
        case GameServicesSdk::CallKind::SignIn: out.push_back("sign_in"); break;
        case GameServicesSdk::CallKind::Score:
          out.push_back("score " + c.id + " " + std::to_string(c.score));
          break;
        case GameServicesSdk::CallKind::Achievement:
          out.push_back("achievement " + c.id + " " + std::to_string(static_cast<int>(c.progress)));
          break;
        case GameServicesSdk::CallKind::ShowLeaderboard: out.push_back("show " + c.id); break;
        case GameServicesSdk::CallKind::SignOut: out.push_back("sign_out"); break;
      }
    }
    return out;
  }

  bool imageOn(const char* name) {
    GameObject* o = h.Find(name);
    auto* image = o ? o->GetComponent<Image>() : nullptr;
    return image && image->enabled();
  }
  bool buttonOn(const char* name) {
    GameObject* o = h.Find(name);
    auto* button = o ? o->GetComponent<Button>() : nullptr;
    return button && button->enabled();
  }
  void CloseLeaderboardScreen() {
    const Vec2 c = gs().screen().CloseButtonCentre();
    h.Tap(c.x, c.y);
  }

  Harness h{1, 1.0f / 60.0f};
};

}  // namespace pp::services_test
