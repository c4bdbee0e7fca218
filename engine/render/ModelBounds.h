// Where a model is drawn, for the parts that set it down on a surface.
#pragma once

namespace pp {

class Transform;

// The lowest world height drawn by the model under `model` (its own mesh and its children's),
// cameras riding on it left out; the model's own height when nothing is drawn.
float LowestDrawnPoint(const Transform& model);

}  // namespace pp
