#pragma once
// Layout groups: components that place their object's active children (those with a
// RectTransform, unless a LayoutElement says ignoreLayout). They pin each child to the top-left
// and set its position and size every layout pass, so children laid out by a group ignore their
// own anchors. With fitWidth / fitHeight the group also sizes its own object to what it holds
// (content of a scroll view).
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/text.h"

namespace hl {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// GridLayout: cells of one size, filled row by row (startAxis Horizontal) or column by column.
// The number of columns (or rows) is fixed by the constraint, or as many as fit (Flexible).
class GridLayout : public Behaviour<GridLayout>, public ILayoutController {
 public:
  Padding padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitWidth = false;
  bool fitHeight = false;

  // Columns and rows the grid has for `childCount` children in its current width / height.
  void GridSize(int childCount, int& columns, int& rows) const;
  void LayoutChildren() override;
};

// LinearLayout: children in one line, top to bottom (Vertical) or left to right (Horizontal),
// each as long as its LayoutElement's preferred size (else its own), `spacing` apart, stretched
// across the other axis when controlChildCrossSize is set.
class LinearLayout : public Behaviour<LinearLayout>, public ILayoutController {
 public:
  GridAxis axis = GridAxis::Vertical;
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildCrossSize = true;
  bool fitWidth = false;
  bool fitHeight = false;

  void LayoutChildren() override;
};

}  // namespace hl
