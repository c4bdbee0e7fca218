// A menu dialog: a fixed list of named scene objects, each with the UI components that showing
// the dialog enables and hiding it disables, in the listed order. The objects stay active, so
// they are found by name whether the dialog is shown or not; an object or component missing from
// the scene is passed over.
#pragma once

#include <cstddef>
#include <string_view>

namespace pp {

class Scene;

struct DialogPart {
  std::string_view object;
  std::string_view components;  // in order: 'i' image, 'b' button, 't' text, 'f' input field
};

// Enables (on) or disables every listed component of the parts, part by part.
void ShowDialogParts(const Scene& scene, const DialogPart* parts, size_t count, bool on);

template <size_t N>
void ShowDialogParts(const Scene& scene, const DialogPart (&parts)[N], bool on) {
  ShowDialogParts(scene, parts, N, on);
}

// Enables or disables the listed components of one object.
void ShowComponents(const Scene& scene, std::string_view object, std::string_view components,
                    bool on);

}  // namespace pp
