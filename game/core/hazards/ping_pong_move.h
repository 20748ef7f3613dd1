#pragma once
// PingPongMove: a marker some hazard templates carry; it has no behaviour.
#include "engine/scene/component.h"

namespace hl {

class PingPongMove : public Behaviour<PingPongMove> {
 public:
  void SetSpeed() {}
};

}  // namespace hl
