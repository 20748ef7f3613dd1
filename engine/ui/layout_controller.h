#pragma once
// ILayoutController: a component that places its object's children (grid layout, linear layout,
// a scroll view's content). The layout pass calls it after the object's own rectangle is known
// and before its children are laid out.
namespace hl {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void LayoutChildren() = 0;
};

}  // namespace hl
