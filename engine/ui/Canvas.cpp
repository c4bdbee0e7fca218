/*
 * Turns the active objects under a canvas into one list of triangles and finds the graphic under a
 * screen point. Emit and RaycastTopmost both begin with Layout, which brings the flat node list
 * into step with the object tree and places again whatever moved. Emit then redraws only graphics
 * whose placement or versions changed, and keeps the triangles of the others. After a pass without
 * changes it serves a single combined list instead of going graphic by graphic.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace pp {
namespace {

bool SameBatch(const DrawCommand2D& a, const DrawCommand2D& b) {  // as AddQuad merges them
  return a.texture == b.texture && a.fill == b.fill && a.picture == b.picture && a.clip.x == b.clip.x &&
         a.clip.y == b.clip.y && a.clip.width == b.clip.width && a.clip.height == b.clip.height;
}

// Appends draw commands whose indices now start at indexBase, merging the first into the last
// one already there as AddQuad would have.
void AppendCommands(DrawList2D& out, const std::vector<DrawCommand2D>& commands,
                    uint32_t indexBase) {
  // Both callers return early when there are no commands, so commands[0] exists. Merging only
  // raises the count because the new indices directly follow those of the last command.
  size_t k = 0;
  if (!out.commands.empty() && SameBatch(out.commands.back(), commands[0])) {
    out.commands.back().indexCount += commands[0].indexCount;
    k = 1;
  }
  for (; k < commands.size(); ++k) {
    out.commands.push_back(commands[k]);
    out.commands.back().firstIndex += indexBase;
  }
}

// Appends triangles emitted into an empty list as if they had been emitted into `out`.
void Append(DrawList2D& out, const DrawList2D& part) {
  if (part.commands.empty()) return;
  const auto vertexBase = static_cast<uint32_t>(out.vertices.size());
  const auto indexBase = static_cast<uint32_t>(out.indices.size());
  out.vertices.insert(out.vertices.end(), part.vertices.begin(), part.vertices.end());
  out.indices.resize(indexBase + part.indices.size());
  uint32_t* to = out.indices.data() + indexBase;
  // Indices count from the part's own first vertex: 0, 1, 2 appended behind 8 vertices become 8,
  // 9, 10.
  for (size_t i = 0; i < part.indices.size(); ++i) to[i] = part.indices[i] + vertexBase;
  AppendCommands(out, part.commands, indexBase);
}

}  // namespace

// Looks the scaler up afresh instead of reading scaler_, so no Layout has to come first.
float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFor(screenWidth, screenHeight) : 1.0f;
}

// Walks the live tree in the order Add recorded it, with next as the cursor into nodes_, and stops
// at the first difference. The two walks must visit the same objects, or Layout would rebuild on
// every hierarchy change.
bool Canvas::Matches(const GameObject& object, int parent, size_t& next) const {
  if (next >= nodes_.size()) return false;
  const Node& n = nodes_[next];
  if (n.object.get() != &object || n.parent != parent ||
      n.componentCount != object.componentCount()) {
    return false;
  }
  // A destroyed component reads as null, so one replaced at the same address is still noticed.
  for (uint32_t j = 0; j < n.componentCount; ++j) {
    if (components_[n.firstComponent + j].get() != object.componentAt(j)) return false;
  }
  const int self = static_cast<int>(next++);
  if (n.nestedCanvas) return true;
  const Transform& t = object.transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (!Matches(child, self, next)) return false;
  }
  return true;
}

void Canvas::Rebuild() {
  nodes_.clear();
  components_.clear();
  for (DrawnGraphic& d : graphics_) spare_.push_back(std::move(d.triangles));
  graphics_.clear();
  scaler_ = nullptr;
  // The new nodes have no placement yet; this makes the next Layout place all of them.
  placed_ = false;
  combinedValid_ = false;
  Add(gameObject(), -1);
  for (DrawnGraphic& d : graphics_) {  // the old storage, so a rebuilt tree allocates nothing
    if (spare_.empty()) break;
    d.triangles = std::move(spare_.back());
    spare_.pop_back();
  }
  ++builds_;
}

// Records an object before its active children, so a parent's index is always lower than its
// child's. Layout's single pass depends on that, and graphics_ gets its drawing order from it.
void Canvas::Add(const GameObject& object, int parent) {
  const int self = static_cast<int>(nodes_.size());
  Node n;
  n.object = &object;
  n.transform = &object.transform();
  n.parent = parent;
  n.firstComponent = static_cast<uint32_t>(components_.size());
  n.componentCount = static_cast<uint32_t>(object.componentCount());
  for (size_t j = 0; j < object.componentCount(); ++j) {
    Component* c = object.componentAt(j);
    components_.emplace_back(c);
    if (!n.rect) n.rect = dynamic_cast<const RectTransform*>(c);
    // Only the canvas's own object supplies the scaler. Its Canvas component must not count as
    // nested, or the walk would end at the root.
    if (parent < 0) {
      if (!scaler_) scaler_ = dynamic_cast<const CanvasScaler*>(c);
    } else if (dynamic_cast<const Canvas*>(c)) {
      n.nestedCanvas = true;
    }
  }
  const bool nested = n.nestedCanvas;
  nodes_.push_back(std::move(n));
  // A nested canvas stays as a leaf: neither its own graphics nor its children enter this canvas's
  // lists.
  if (nested) return;
  for (size_t j = 0; j < object.componentCount(); ++j) {
    if (auto* g = dynamic_cast<Graphic*>(object.componentAt(j))) {
      graphics_.emplace_back();
      graphics_.back().graphic = g;
      graphics_.back().node = static_cast<uint32_t>(self);
    }
  }
  const Transform& t = object.transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (child.activeInHierarchy()) Add(child, self);
  }
}

void Canvas::Layout(int screenWidth, int screenHeight) {
  const uint64_t hierarchy = scene().hierarchyVersion();
  // A new hierarchy version only prompts a check; the lists survive if the tree still matches. The
  // size test catches a lost last child: with 4 nodes recorded, Matches succeeds but leaves next
  // at 3.
  if (hierarchy != hierarchySeen_ || nodes_.empty()) {
    size_t next = 0;
    if (!Matches(gameObject(), -1, next) || next != nodes_.size()) Rebuild();
    hierarchySeen_ = hierarchy;
  }
  const float scale =
      scaler_ && scaler_->enabled() ? scaler_->ScaleFor(screenWidth, screenHeight) : 1.0f;
  Node& root = nodes_[0];
  root.moved = !placed_ || screenWidth != placedWidth_ || screenHeight != placedHeight_ ||
               !(scale == placedScale_);
  if (root.moved) {
    root.placement = CanvasRootPlacement(screenWidth, screenHeight, scale);
    // Every placement gets a fresh number, so Emit can tell a moved node by comparing one integer.
    root.placedAt = ++placements_;
  }
  // Parents come first, so up.moved already holds this pass's answer and a move reaches all
  // descendants in one sweep.
  for (size_t k = 1; k < nodes_.size(); ++k) {
    Node& n = nodes_[k];
    const Node& up = nodes_[static_cast<size_t>(n.parent)];
    const uint64_t tv = n.transform->localVersion();
    const uint64_t rv = n.rect ? n.rect->version() : 0;
    n.moved = up.moved || tv != n.transformVersion || rv != n.rectVersion || !placed_;
    if (!n.moved) continue;
    n.placement = PlaceChild(up.placement, *n.transform, n.rect);
    n.placedAt = ++placements_;
    n.transformVersion = tv;
    n.rectVersion = rv;
  }
  placed_ = true;
  placedWidth_ = screenWidth;
  placedHeight_ = screenHeight;
  placedScale_ = scale;
}

void Canvas::Emit(DrawList2D& out, int screenWidth, int screenHeight) {
  if (!isActiveAndEnabled()) return;
  Layout(screenWidth, screenHeight);
  bool changed = false;  // since the last pass
  for (DrawnGraphic& d : graphics_) {
    Graphic& g = *d.graphic;
    d.shown = g.enabled();
    // Switching a graphic on or off alters the combined list even when its kept triangles are
    // still good.
    if (d.shown != d.wasShown) changed = true;
    d.wasShown = d.shown;
    if (!d.shown) continue;
    const Node& n = nodes_[d.node];
    if (d.kept && d.placedAt == n.placedAt && d.drawVersion == g.drawVersion() &&
        d.outsideVersion == g.outsideVersion()) {
      continue;
    }
    d.triangles.Clear();
    g.Emit(d.triangles, n.placement);
    d.placedAt = n.placedAt;
    d.drawVersion = g.drawVersion();
    d.outsideVersion = g.outsideVersion();  // after drawing: drawing may add glyphs
    // A graphic reporting kNeverKept is redrawn each pass, so while it is shown the combined list
    // below is not used.
    d.kept = d.outsideVersion != Graphic::kNeverKept;
    changed = true;
  }
  if (changed) {  // still moving: copy graphic by graphic, and combine once it settles
    combinedValid_ = false;
    for (const DrawnGraphic& d : graphics_) {
      if (d.shown) Append(out, d.triangles);
    }
    return;
  }
  // With a change in frame 1 only, frame 1 copies piecewise, frame 2 builds the combined list and
  // frame 3 just reuses it.
  if (!combinedValid_) {
    combined_.Clear();
    for (const DrawnGraphic& d : graphics_) {
      if (d.shown) Append(combined_, d.triangles);
    }
    combinedValid_ = true;
    // No 32-bit vertex base equals this value, so the shifted indices are made anew below.
    movedBy_ = ~uint64_t{0};
  }
  if (combined_.commands.empty()) return;
  const auto vertexBase = static_cast<uint32_t>(out.vertices.size());
  const auto indexBase = static_cast<uint32_t>(out.indices.size());
  out.vertices.insert(out.vertices.end(), combined_.vertices.begin(), combined_.vertices.end());
  // The shifted indices stay good while the same number of vertices precedes this canvas: index 5
  // at base 100 is 105 in every such frame.
  if (movedBy_ != vertexBase) {
    movedIndices_.resize(combined_.indices.size());
    for (size_t i = 0; i < movedIndices_.size(); ++i) {
      movedIndices_[i] = combined_.indices[i] + vertexBase;
    }
    movedBy_ = vertexBase;
  }
  out.indices.insert(out.indices.end(), movedIndices_.begin(), movedIndices_.end());
  AppendCommands(out, combined_.commands, indexBase);
}

// Runs Layout itself, so the test uses current placements even if nothing was emitted since a
// move.
Graphic* Canvas::RaycastTopmost(Vec2 screen, int screenWidth, int screenHeight) {
  Layout(screenWidth, screenHeight);
  // Later graphics are drawn over earlier ones, so the search runs backwards and the first hit is
  // the topmost. Testing before decrementing lets the unsigned index reach 0 and stop: 3 graphics
  // give 2, 1, 0.
  for (size_t i = graphics_.size(); i-- > 0;) {
    const DrawnGraphic& d = graphics_[i];
    if (!d.graphic->enabled() || !d.graphic->raycastTarget()) continue;
    if (nodes_[d.node].placement.ContainsScreenPoint(screen)) return d.graphic;
  }
  return nullptr;
}

// Called when a canvas awakes and when it is destroyed; a scene without an EventSystem is left
// alone.
void Canvas::NotifyEventSystem() {
  if (EventSystem* events = scene().module<EventSystem>()) events->CanvasesChanged();
}

void Canvas::Awake() {
  CanvasBase::Awake();
  NotifyEventSystem();
}

void Canvas::OnDestroy() {
  CanvasBase::OnDestroy();
  NotifyEventSystem();
}

}  // namespace pp
