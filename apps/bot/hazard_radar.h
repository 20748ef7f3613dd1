#pragma once
// HazardRadar: what the autoplay bot knows of the road ahead — whether driving on now would
// carry the car into a hazard.
namespace hl {

class HazardRadar {
 public:
  // True when holding the screen is safe this frame.
  static bool SafeToDrive();
};

}  // namespace hl
