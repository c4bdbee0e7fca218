// The look of a control pad's cells, kept each frame from the controls' state: a cell of a group
// that is switched off is grey, a switched-on cell is blue, and a cell lights gold while its touch
// zone is pressed (by a finger, or a key or the gamepad, which the platform turns into touches).
// A diagonal cell of the arrow pad lies in two zones and lights while both are pressed, which is
// when the drone moves that way. It only recolours the cells' images, and only when a look changes.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "flight/ControlInput.h"

namespace pp {

class Image;

class PadPressLook : public Component {
 public:
  enum class Look { kOff, kOn, kPressed };
  static constexpr int kMaxCells = 8;

  // A cell's plate and glyph images and the zones it shows: one zone, or two for a diagonal.
  void AddCell(Image* plate, Image* glyph, ControlInput::Zone zone,
               ControlInput::Zone second = ControlInput::kZoneCount);
  int cellCount() const { return count_; }
  Look LookOf(int cell) const { return cells_[static_cast<size_t>(cell)].look; }

  void Start() override;       // finds the controls on InternalServices when none was handed in
  void LateUpdate() override;  // after the controls have read this frame's touches

  Ref<ControlInput> input;
  Color plateOff = Color::FromBytes(128, 136, 150, 150);
  Color glyphOff = Color::FromBytes(214, 220, 228, 150);
  Color plateOn = Color::FromBytes(40, 128, 232, 225);
  Color glyphOn = Color::White();
  Color platePressed = Color::FromBytes(255, 190, 40, 250);
  Color glyphPressed = Color::FromBytes(34, 45, 64);

 private:
  struct Cell {
    Ref<Image> plate, glyph;
    ControlInput::Zone zone = ControlInput::kZoneCount, second = ControlInput::kZoneCount;
    Look look = Look::kOn;
    bool shown = false;  // its colours have been set once
  };
  Look Compute(const Cell& cell, const ControlInput& controls) const;
  void Apply(Cell& cell, Look look);

  std::array<Cell, kMaxCells> cells_{};
  int count_ = 0;
};

}  // namespace pp
