#pragma once
// HazardMotion: what a component that moves a hazard part in a repeating cycle tells whoever
// must predict the part (the autoplay bot's radar) without knowing the component's kind.
namespace hl {

class GameObject;

struct MotionRhythm {
  float period = 0;  // seconds per cycle; 0 when it does not move the part
  float settle = 0;  // seconds from the motion's start until it repeats that cycle exactly
};

class HazardMotion {
 public:
  // `part` is the moved object being predicted: the component's own object or one below it.
  virtual MotionRhythm RhythmOf(const GameObject& part) const = 0;

 protected:
  ~HazardMotion() = default;
};

}  // namespace hl
