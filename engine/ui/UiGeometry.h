// Where UI rectangles land on the screen: the layout rules shared by canvases, sliders and the
// test harness's tap-by-name.
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/ui/UiPlacement.h"

namespace pp {

class GameObject;
class RectTransform;
class Transform;

// A canvas's own rectangle: the whole screen in canvas units (screen / scale), origin bottom-left.
UiPlacement CanvasRootPlacement(int screenWidth, int screenHeight, float scale);

// A child inside its parent's placement; an object without a RectTransform fills its parent.
UiPlacement PlaceChild(const UiPlacement& parent, const Transform& transform,
                       const RectTransform* rect);

// The placement of any object under a canvas (walking up to the nearest one); false if none.
bool ComputePlacement(const GameObject& object, int screenWidth, int screenHeight,
                      UiPlacement& out);

// The screen pixel at the centre of the object's rectangle; false when the object is inactive,
// under no canvas, or squashed to nothing. It does not say whether a tap there would reach it.
bool ScreenCenterOf(const GameObject& object, int screenWidth, int screenHeight, Vec2& out);

// The screen rectangle the object's rectangle covers, in pixels from the bottom-left (the bounds of
// its four corners, also when turned); false under no canvas.
bool ScreenRectOf(const GameObject& object, int screenWidth, int screenHeight, Rect& out);

}  // namespace pp
