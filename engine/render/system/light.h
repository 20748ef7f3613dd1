#pragma once
// Light: the directional light of the Standard and water shaders, shining along its object's +z,
// and the scene's ambient light. The first enabled light is used; without one, a default light
// from above and in front (white) and a grey ambient.
#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace hl {

class Light : public Behaviour<Light> {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambientColor{0.4f, 0.4f, 0.4f, 1.0f};

  static Light* main();

 public:
  ~Light() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hl
