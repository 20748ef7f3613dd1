/*
 * Keeps a trigger box matched to a layout rectangle and turns a press on the object into an
 * analytics event and a recorded ad click. Awake finds or adds the box and sizes it at once
 * through Update, which then follows the rectangle.
 */
#include "game/ads/splash/admob_box_collider.h"

#include "engine/scene/game_object.h"
#include "game/ads/splash/admob_native_view.h"
#include "game/analytics/game_an.h"

namespace hl {

void AdMobBoxCollider::Awake() {
  BoxCollider* found = gameObject().GetComponent<BoxCollider>();
  if (!found) {
    found = gameObject().AddComponent<BoxCollider>();
    found->isTrigger = true;       // a click area, never a body,
    found->SetLayer(1u << 31, 0);  // and it touches nothing in the world
  }
  box = Ref<BoxCollider>(found);
  t = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
  Update();
}

void AdMobBoxCollider::Update() {
  BoxCollider* b = box.get();
  RectTransform* r = t.get();
  if (!b || !r) return;
  // A 200 by 50 rectangle with areaAdd 10 gives a box of 210 by 60.
  const Vector3 wanted{r->sizeDelta.x + areaAdd, r->sizeDelta.y + areaAdd, 1};
  if (b->size() == wanted) return;
  b->SetSize(wanted);
  const Vector2 centre = r->rect().center();
  b->SetCenter(Vector3{centre.x, centre.y, 0});
}

void AdMobBoxCollider::OnPointerDown(const PointerEventData&) {
  GameAn::LogEvent("ad_native_splash_click", 1.0f, {{"area ", gameObject().name()}});
  // The climb starts at this object itself and ends at the nearest view, even when that view holds
  // no ad yet.
  for (Transform* p = &transform(); p; p = p->parent())
    if (auto* view = p->gameObject().GetComponent<AdMobNativeView>()) {
      if (view->nativeAd) view->nativeAd->RecordClick(&gameObject());
      break;
    }
}

}  // namespace hl
