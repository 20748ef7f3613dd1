/*
 * Places children in a grid or a line by writing their anchors, size and position. Both groups
 * follow the same order: collect the children that take part, work out the space they need, resize
 * the group if it fits its content, then read its rectangle again and share out the free space by
 * alignment. Offsets are counted from the top-left with y downwards until Place() turns them into
 * the y-up anchored position.
 */
#include "engine/ui/layout_groups.h"

#include <cmath>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace hl {
namespace {

// `element` is null when the child has no LayoutElement or a disabled one.
struct Child {
  RectTransform* rt;
  LayoutElement* element;
};

std::vector<Child> LaidOutChildren(const GameObject& o) {
  std::vector<Child> out;
  for (size_t i = 0; i < o.childCount(); ++i) {
    GameObject* c = o.child(i);
    if (!c->activeSelf()) continue;
    auto* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* le = c->GetComponent<LayoutElement>();
    // A disabled element is dropped before ignoreLayout is read, so it cannot exclude the child
    // either.
    if (le && !le->enabled()) le = nullptr;
    if (le && le->ignoreLayout) continue;
    out.push_back({rt, le});
  }
  return out;
}

// Pins a child's top-left corner at (x, y) from the group's top-left (y downwards), w × h.
void Place(RectTransform& rt, float x, float y, float w, float h) {
  // With both anchors on one point sizeDelta is the size itself. The position is that of the
  // pivot: a 100 × 40 child at (10, 20) with a centred pivot gets (60, -40).
  rt.anchorMin = rt.anchorMax = {0, 1};
  rt.sizeDelta = {w, h};
  rt.anchoredPosition = {x + w * rt.pivot.x, -(y + h * (1 - rt.pivot.y))};
}

// The share of free space before the content: 0, 0.5 or 1 by alignment column / row.
float AlignShare(TextAnchor a, int axis) {
  // Reads the anchor's number as row * 3 + column: 5 is column 2 and row 1, giving 1 across and
  // 0.5 down.
  int i = static_cast<int>(a);
  return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

// The minimum also lifts the child's own size: own 50, preferred -1 and minimum 80 give 80. A
// preferred size of 0 counts as set.
float Preferred(const Child& c, int axis, float own) {
  float size = own;
  if (c.element) {
    float preferred = axis == 0 ? c.element->preferredWidth : c.element->preferredHeight;
    float minimum = axis == 0 ? c.element->minWidth : c.element->minHeight;
    if (preferred >= 0) size = preferred;
    if (minimum >= 0) size = std::max(size, minimum);
  }
  return size;
}

}  // namespace

void GridLayout::GridSize(int n, int& columns, int& rows) const {
  // Both results stay at least 1, even without children or a RectTransform, because LayoutChildren
  // divides by them.
  columns = rows = 1;
  if (n <= 0) return;
  int count = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = count;
    // Division rounded up: 7 children in 3 columns need 3 rows.
    rows = (n + columns - 1) / columns;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else if (auto* rt = GetComponent<RectTransform>()) {
    LocalRect r = rt->rect();
    if (startAxis == GridAxis::Horizontal) {
      // One spacing is added because n cells have only n - 1 gaps. A width of 320 with cells of
      // 100 and gaps of 10 gives 330 / 110 = 3 columns; without it the result would be 2.
      float room = r.width - padding.left - padding.right + spacing.x;
      columns = std::max(1, static_cast<int>(std::floor(room / std::max(1.0f, cellSize.x + spacing.x))));
      rows = (n + columns - 1) / columns;
    } else {
      float room = r.height - padding.top - padding.bottom + spacing.y;
      rows = std::max(1, static_cast<int>(std::floor(room / std::max(1.0f, cellSize.y + spacing.y))));
      columns = (n + rows - 1) / rows;
    }
  }
}

void GridLayout::LayoutChildren() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  std::vector<Child> children = LaidOutChildren(gameObject());
  int n = static_cast<int>(children.size()), columns, rows;
  // Flexible counts are taken from the size the group has now, before any fitting below.
  GridSize(n, columns, rows);
  // A grid filled column by column with a fixed column count still keeps that many columns.
  float needW = padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
  float needH = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  if (fitWidth) rt->SetSizeWithCurrentAnchors(0, needW);
  if (fitHeight) rt->SetSizeWithCurrentAnchors(1, needH);
  // Read again because the fitting may have changed it. A fitted axis then has no free space left
  // to align.
  LocalRect r = rt->rect();
  // Content larger than the group makes this share negative, so a centred grid sticks out equally
  // on both sides.
  float startX = padding.left + (r.width - needW) * AlignShare(childAlignment, 0);
  float startY = padding.top + (r.height - needH) * AlignShare(childAlignment, 1);
  for (int i = 0; i < n; ++i) {
    // Filling by columns with 2 rows puts child 3 at column 1, row 1.
    int col = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
    int row = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
    Place(*children[i].rt, startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

void LinearLayout::LayoutChildren() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Indexes into Vector2, so one piece of code serves both directions.
  const int main = axis == GridAxis::Horizontal ? 0 : 1, cross = 1 - main;
  std::vector<Child> children = LaidOutChildren(gameObject());
  std::vector<Vector2> sizes;
  float length = 0, thickest = 0;
  LocalRect r = rt->rect();
  for (const Child& c : children) {
    // All sizes are measured before the group is resized or any child is placed, since a child
    // with stretched anchors changes with the group.
    LocalRect own = c.rt->rect();
    Vector2 size{Preferred(c, 0, own.width), Preferred(c, 1, own.height)};
    sizes.push_back(size);
    length += size[main];
    thickest = std::max(thickest, size[cross]);
  }
  // The count is unsigned, so without the check an empty group would wrap round to a huge length.
  if (!children.empty()) length += (children.size() - 1) * spacing;
  Vector2 padStart{padding.left, padding.top}, padEnd{padding.right, padding.bottom};
  float need = padStart[main] + length + padEnd[main];
  float needCross = padStart[cross] + thickest + padEnd[cross];
  if ((main == 0 && fitWidth) || (main == 1 && fitHeight)) rt->SetSizeWithCurrentAnchors(main, need);
  if ((cross == 0 && fitWidth) || (cross == 1 && fitHeight)) rt->SetSizeWithCurrentAnchors(cross, needCross);
  r = rt->rect();
  Vector2 room{r.width, r.height};
  float along = padStart[main] + (room[main] - need) * AlignShare(childAlignment, main);
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 size = sizes[i];
    float crossRoom = room[cross] - padStart[cross] - padEnd[cross];
    // A stretched child fills the cross room, so the alignment term below becomes zero.
    if (controlChildCrossSize) size[cross] = crossRoom;
    Vector2 at;
    at[main] = along;
    at[cross] = padStart[cross] + (crossRoom - size[cross]) * AlignShare(childAlignment, cross);
    Place(*children[i].rt, at.x, at.y, size.x, size.y);
    // With top padding 5, spacing 10 and a first child 30 high, the second starts at 45.
    along += size[main] + spacing;
  }
}

}  // namespace hl
