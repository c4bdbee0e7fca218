// Puts a map's top-down picture on its map screen the first time that screen's canvas shows, so
// a menu that never opens a map never pays for reading it; once read, a picture is kept for the
// rest of the run and later menus get it at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/Map.h"

namespace pp {

class Canvas;
class Image;

class MapPictureLoader : public Component {
 public:
  // Sets the picture now if it was read before; otherwise waits for the canvas to show.
  void Attach(Map shownMap, Canvas* screen, Image* target);
  void LateUpdate() override;  // before drawing, so the picture is there on the first frame shown

  bool loaded() const { return loaded_; }

 private:
  void Load();

  Map map_ = Map::Industrial;
  Ref<Canvas> canvas_;
  Ref<Image> picture_;
  bool loaded_ = false;
};

}  // namespace pp
