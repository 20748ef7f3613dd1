/*
 * Resolves anchors, pivot, sizeDelta and anchoredPosition into rectangles and Transform positions,
 * and works back from those to the fields. Rectangles are computed on demand by climbing the
 * parents until a root canvas supplies its own size, so a change to a parent's fields shows at the
 * next call. Positions reach the Transform through ApplyToTransform, which remembers in written_
 * what it last wrote and takes a later difference as a move to keep. SetParent uses the same
 * memory when it recomputes the fields under a new parent.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace hl {

void AnchorBox(const LocalRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2& boxMin, Vector2& boxMax) {
  boxMin = parent.min() + anchorMin * parent.size();
  boxMax = parent.min() + anchorMax * parent.size();
}

namespace {
// A root canvas fills the screen around its centre.
bool IsRootCanvas(const GameObject& o) {
  // A Canvas below another canvas is not a root: it is laid out from its RectTransform like a
  // widget.
  return o.GetComponent<Canvas>() && (!o.parent() || !Canvas::Of(*o.parent()));
}
LocalRect CanvasRect(const GameObject& o) {
  Vector2 size = o.GetComponent<Canvas>()->size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

LocalRect RectTransform::parentRect() const {
  // Ancestors without a RectTransform are skipped. The canvas test comes first because a root
  // canvas's own fields do not describe its rectangle.
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (IsRootCanvas(*p)) return CanvasRect(*p);
    if (auto* rt = p->GetComponent<RectTransform>()) return rt->rect();
  }
  return {};
}

Vector3 RectTransform::LaidOutPosition() {
  std::vector<RectTransform*> chain;
  for (GameObject* o = &gameObject(); o && !IsRootCanvas(*o); o = o->parent())
    if (auto* rt = o->GetComponent<RectTransform>()) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyToTransform((*it)->parentRect());
  return transform().position();
}

LocalRect RectTransform::rect() const {
  if (IsRootCanvas(gameObject())) return CanvasRect(gameObject());
  return RectIn(parentRect());
}

LocalRect RectTransform::RectIn(const LocalRect& parent) const {
  Vector2 boxMin, boxMax;
  AnchorBox(parent, anchorMin, anchorMax, boxMin, boxMax);
  // In a parent 1080 wide, anchors 0 to 1 with sizeDelta -40 give a width of 1040; with pivot 0.5,
  // x is -520.
  Vector2 size = boxMax - boxMin + sizeDelta;
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::LocalPivotPosition() const { return PivotPositionIn(parentRect()); }

Vector2 RectTransform::PivotPositionIn(const LocalRect& parent) const {
  Vector2 boxMin, boxMax;
  AnchorBox(parent, anchorMin, anchorMax, boxMin, boxMax);
  return boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }

// Moves the lower-left corner and holds the upper-right. With pivot 0.5, sizeDelta 100 and
// position 0, going from -50 to -30 gives sizeDelta 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::StretchToParent(Vector2 insetMin, Vector2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin(insetMin);
  // Negated because offsetMax grows outwards, up and right, while an inset grows inwards.
  SetOffsetMax(-insetMax);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  LocalRect p = parentRect();
  float parentSize = axis == 0 ? p.width : p.height;
  sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::ApplyToTransform(const LocalRect& parent) {
  // Read before anything is written: if layout wrote 10 and a tween left 25, anchoredPosition
  // gains 15.
  Vector3 lp = transform().localPosition();
  // Someone (a tween, game code) moved the Transform since layout last wrote it: keep that.
  if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPosition += Vector2(lp.x, lp.y) - written_;
  Vector2 p = PivotPositionIn(parent);
  if (p.x != lp.x || p.y != lp.y) transform().SetLocalPosition({p.x, p.y, lp.z});
  written_ = p;
  hasWritten_ = true;
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // Size and any outside move must be taken while the old parent still defines them.
  Vector2 size = rect().size();
  if (hasWritten_ && !IsRootCanvas(gameObject())) ApplyToTransform(parentRect());
  transform().SetParent(parent, worldPositionStays);
  if (!worldPositionStays) return;
  Vector3 lp = transform().localPosition();
  Vector2 boxMin, boxMax;
  AnchorBox(parentRect(), anchorMin, anchorMax, boxMin, boxMax);
  // Solves RectIn and PivotPositionIn backwards for the new parent's anchor box.
  sizeDelta = size - (boxMax - boxMin);
  anchoredPosition = Vector2(lp.x, lp.y) - (boxMin + (boxMax - boxMin) * pivot);
  written_ = {lp.x, lp.y};
  hasWritten_ = true;
}

}  // namespace hl
