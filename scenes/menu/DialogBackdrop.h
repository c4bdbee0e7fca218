// The dimmed layer behind a menu dialog: it fills the screen under the dialog's panel, takes every
// tap meant for what lies under the dialog, and shows and hides with the panel's image.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownWith.h"

namespace pp {

inline constexpr Color kDialogBackdropColour{0.02f, 0.04f, 0.08f, 0.5f};

// Adds the layer on the canvas, hidden; build it just before the panel so the panel lies on top,
// then point the returned follower's leader at the panel's image.
inline ShownWith* AddDialogBackdrop(Scene& s, const std::string& name, GameObject* canvas) {
  GameObject* o = s.CreateObject(name, canvas);
  o->AddComponent<RectTransform>()->Stretch();  // the whole screen, whatever its shape
  Image* dim = o->AddComponent<Image>();
  dim->SetColor(kDialogBackdropColour);
  dim->SetEnabled(false);
  return o->AddComponent<ShownWith>();
}

}  // namespace pp
