#pragma once
// AdMobBoxCollider: the click area of one object of the native ad layout. Its box follows the
// object's layout rectangle (plus `areaAdd` in width and height), changed only when the wanted
// size differs. A press on the object logs "ad_native_splash_click" with the object's name under
// the key "area " and reports the click to the shown native ad, whose client counts clicks on
// registered objects.
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace hl {

class AdMobBoxCollider : public Behaviour<AdMobBoxCollider>, public IPointerDownHandler {
 public:
  Ref<BoxCollider> box;
  Ref<RectTransform> t;
  float areaAdd = 0;

  void OnPointerDown(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace hl
