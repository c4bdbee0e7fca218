#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace pp {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFor(screenWidth, screenHeight) : 1.0f;
}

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
  graphics_.clear();
  scaler_ = nullptr;
  Add(gameObject(), -1);
  ++builds_;
}

void Canvas::Add(const GameObject& object, int parent) {
  const int self = static_cast<int>(nodes_.size());
  Node n;
  n.object = &object;
  n.parent = parent;
  n.firstComponent = static_cast<uint32_t>(components_.size());
  n.componentCount = static_cast<uint32_t>(object.componentCount());
  for (size_t j = 0; j < object.componentCount(); ++j) {
    Component* c = object.componentAt(j);
    components_.emplace_back(c);
    if (!n.rect) n.rect = dynamic_cast<const RectTransform*>(c);
    if (parent < 0) {
      if (!scaler_) scaler_ = dynamic_cast<const CanvasScaler*>(c);
    } else if (dynamic_cast<const Canvas*>(c)) {
      n.nestedCanvas = true;
    }
  }
  const bool nested = n.nestedCanvas;
  nodes_.push_back(std::move(n));
  if (nested) return;
  for (size_t j = 0; j < object.componentCount(); ++j) {
    if (auto* g = dynamic_cast<Graphic*>(object.componentAt(j))) {
      graphics_.push_back({g, static_cast<uint32_t>(self)});
    }
  }
  const Transform& t = object.transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (child.activeInHierarchy()) Add(child, self);
  }
}

void Canvas::Layout(int screenWidth, int screenHeight) {
  size_t next = 0;
  if (!Matches(gameObject(), -1, next) || next != nodes_.size()) Rebuild();
  const float scale =
      scaler_ && scaler_->enabled() ? scaler_->ScaleFor(screenWidth, screenHeight) : 1.0f;
  nodes_[0].placement = CanvasRootPlacement(screenWidth, screenHeight, scale);
  for (size_t k = 1; k < nodes_.size(); ++k) {
    Node& n = nodes_[k];
    n.placement = PlaceChild(nodes_[static_cast<size_t>(n.parent)].placement,
                             n.object.get()->transform(), n.rect);
  }
}

void Canvas::Emit(DrawList2D& out, int screenWidth, int screenHeight) {
  if (!isActiveAndEnabled()) return;
  Layout(screenWidth, screenHeight);
  for (const DrawnGraphic& d : graphics_) {
    if (d.graphic->enabled()) d.graphic->Emit(out, nodes_[d.node].placement);
  }
}

Graphic* Canvas::RaycastTopmost(Vec2 screen, int screenWidth, int screenHeight) {
  Layout(screenWidth, screenHeight);
  for (size_t i = graphics_.size(); i-- > 0;) {
    const DrawnGraphic& d = graphics_[i];
    if (!d.graphic->enabled() || !d.graphic->raycastTarget()) continue;
    if (nodes_[d.node].placement.ContainsScreenPoint(screen)) return d.graphic;
  }
  return nullptr;
}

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
