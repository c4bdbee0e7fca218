/*
 * Switches a dialog's components on or off by walking its parts and looking each object up by name
 * on every call, so no pointer is kept between calls.
 */
#include "menu/MenuDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace pp {
namespace {

// A letter outside these four gives null, which the caller skips just like a component the object
// lacks.
Component* ComponentOf(const GameObject& o, char kind) {
  switch (kind) {
    case 'i':
      return o.GetComponent<Image>();
    case 'b':
      return o.GetComponent<Button>();
    case 't':
      return o.GetComponent<Text>();
    case 'f':
      return o.GetComponent<InputField>();
    default:
      return nullptr;
  }
}

}  // namespace

void ShowComponents(const Scene& scene, std::string_view object, std::string_view components,
                    bool on) {
  GameObject* o = scene.Find(object);
  if (!o) return;
  // For "ib" the image is switched first, then the button.
  for (char kind : components) {
    if (Component* c = ComponentOf(*o, kind)) c->SetEnabled(on);
  }
}

// A missing object ends only its own part's call, so later parts are still switched.
void ShowDialogParts(const Scene& scene, const DialogPart* parts, size_t count, bool on) {
  for (size_t i = 0; i < count; ++i)
    ShowComponents(scene, parts[i].object, parts[i].components, on);
}

}  // namespace pp
