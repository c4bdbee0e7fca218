// Builds one part of the menu scene: the 3D hangar with the seven drones on their stands, the drone screen, the unlock dialog and the four map screens; DroneChoose on the camera.
//
// Buttons made here (a Button each, no handler: the menu's dialogs builder binds them by name):
//   drone screen:   "ButtonLock" (unlock the drone in view), "MoreMenuButton", "LeaderboardButton",
//                   "PrizeWheelButton", "QuitButton"
//   navigation:     "LeftButton", "RightButton" (drones on screen 1, maps on screens 2 to 5),
//                   "NextButton", "FlyButton", "BackToDroneButton"
//   map screens:    "ButtonLeftLevel", "ButtonRightLevel" (checkpoints), "ButtonLockMap" (the lock
//                   overlay), "DailyButton" (the daily landing; it sits on the map screen, where
//                   Fly is offered, so the drawn map and level can be flown at once)
//   unlock dialog:  "YesButton", "NoButton", "CancelButton" (closes the refusal)
// The navigation buttons and the map screens' shared controls sit on canvases of their own
// ("MenuNavCanvas", "CanvasMapMenu") above the four map canvases.
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene.
void BuildHangar(Scene& scene, MenuParts& parts);

}  // namespace pp
