/*
 * Maps control state to cell colours. Cells are registered through AddCell; each LateUpdate then
 * has Compute pick a look from the group switches and touches, and Apply recolours the images if
 * that look is new.
 */
#include "flight/PadPressLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace pp {
namespace {

// Whether the zone's group is switched on: the same switches the controls test a touch against.
bool GroupOn(const ControlInput& controls, ControlInput::Zone zone) {
  // The master switch overrides the three group switches.
  if (!controls.controlsActive) return false;
  switch (zone) {
    case ControlInput::kBackward:
    case ControlInput::kForward:
    case ControlInput::kLeft:
    case ControlInput::kRight:
      return controls.movementActive;
    case ControlInput::kRotorUp:
    case ControlInput::kRotorDown:
      return controls.altitudeActive;
    case ControlInput::kYawRight:
    case ControlInput::kYawLeft:
      return controls.rotationActive;
    case ControlInput::kZoneCount:
      break;
  }
  return false;
}

}  // namespace

void PadPressLook::AddCell(Image* plate, Image* glyph, ControlInput::Zone zone,
                           ControlInput::Zone second) {
  // Cells beyond the eighth are dropped without notice, keeping the index inside the array.
  if (count_ == kMaxCells) return;
  Cell& c = cells_[static_cast<size_t>(count_++)];
  c.plate = plate;
  c.glyph = glyph;
  c.zone = zone;
  c.second = second;
}

void PadPressLook::Start() {
  if (input) return;
  if (GameObject* internal = scene().Find("InternalServices"))
    input = internal->GetComponent<ControlInput>();
}

PadPressLook::Look PadPressLook::Compute(const Cell& cell, const ControlInput& controls) const {
  // Only the first zone's group is tested, so a diagonal's second zone should belong to the same
  // group.
  if (!GroupOn(controls, cell.zone)) return Look::kOff;
  // kZoneCount means no second zone, which counts as touched so that a plain cell depends on its
  // own zone alone.
  const bool both = cell.second == ControlInput::kZoneCount || controls.zoneTouched(cell.second);
  return controls.zoneTouched(cell.zone) && both ? Look::kPressed : Look::kOn;
}

void PadPressLook::Apply(Cell& cell, Look look) {
  // The shown flag matters on the first pass: look starts as kOn, so an enabled cell would
  // otherwise never get its colours.
  if (cell.shown && cell.look == look) return;  // unchanged: the canvas keeps what it drew
  cell.look = look;
  cell.shown = true;
  const bool off = look == Look::kOff, pressed = look == Look::kPressed;
  if (Image* plate = cell.plate) plate->SetColor(off ? plateOff : pressed ? platePressed : plateOn);
  if (Image* glyph = cell.glyph) glyph->SetColor(off ? glyphOff : pressed ? glyphPressed : glyphOn);
}

void PadPressLook::LateUpdate() {
  const ControlInput* controls = input;
  for (int i = 0; i < count_; ++i) {
    Cell& c = cells_[static_cast<size_t>(i)];
    Apply(c, controls ? Compute(c, *controls) : Look::kOff);
  }
}

}  // namespace pp
