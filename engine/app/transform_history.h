#pragma once
// TransformHistory: lets the renderer draw between two logic steps. Before each step it notes
// every loaded object's local placement; before drawing, each transform that moved in the last
// step is put at the in-between placement for the frame, and put back exactly afterwards, so
// game logic never sees an in-between value. Objects made during the step, or moved to another
// parent, are drawn where they are. What the drawing itself places (a screen's first layout) is
// kept: only the parts of a placement still at their in-between value are put back.
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace hl {

class TransformHistory {
 public:
  // Before a logic step.
  void Capture();
  // Before drawing: `alpha` 0 draws the placement before the last step, 1 the one after it.
  void Apply(float alpha);
  // After drawing.
  void Restore();
  void Clear();

 private:
  struct Noted {
    Ref<Transform> transform;
    const Transform* parent;
    Transform::Pose before;
  };
  struct Moved {
    Transform* transform;
    Transform::Pose after;
    Transform::Pose between;
  };
  std::vector<Noted> noted_;
  std::vector<Moved> moved_;
};

}  // namespace hl
