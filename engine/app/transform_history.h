#pragma once
// TransformHistory: lets the renderer draw between two logic steps. Each step opens a round of
// TransformMoves, which notes where a transform stood before its first change in the step;
// before drawing, each noted transform that did move is put at the in-between placement for the
// frame, and put back exactly afterwards, so game logic never sees an in-between value. What did
// not move costs nothing. Objects made during the step, or moved to another parent, are drawn
// where they are. What the drawing itself places (a screen's first layout) is kept: only the
// parts of a placement still at their in-between value are put back.
#include <cstddef>
#include <vector>

#include "engine/scene/transform.h"

namespace hl {

class TransformHistory {
 public:
  // Starts or stops noting moves (on this thread).
  void SetOn(bool on);
  // Before a logic step.
  void Capture();
  // Before drawing: `alpha` 0 draws the placement before the last step, 1 the one after it.
  void Apply(float alpha);
  // After drawing.
  void Restore();
  // How many transforms the last Apply placed between steps.
  size_t placed() const { return placed_; }

 private:
  struct Moved {
    Transform* transform;
    Transform::Pose after;
    Transform::Pose between;
  };
  TransformMoves moves_;
  std::vector<Moved> moved_;
  size_t placed_ = 0;
};

}  // namespace hl
