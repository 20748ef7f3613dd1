#pragma once
// Page positions of a horizontal scroll view, shared by the decoration screen and ViewScroll.
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"

namespace hl {

// Page i of n at horizontal normalized position i / (n - 1); a single page sits at 0.
inline float PageNormalizedPosition(int i, int n) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; }

// A page marker's dot: the image of its first child when it has one (the marker itself is then a
// wider tap area around the dot), else its own image.
inline Image* MarkerImage(GameObject& marker) {
  if (marker.childCount() > 0)
    if (auto* dot = marker.child(0)->GetComponent<Image>()) return dot;
  return marker.GetComponent<Image>();
}

// Tweens the view's horizontal normalized position to `target` (no snapping, default ease).
inline void TweenScrollTo(ScrollView& view, float target, float seconds) {
  Ref<ScrollView> ref(view);
  Tween::To([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
            [ref](float v) {
              if (ScrollView* s = ref.get()) s->SetHorizontalNormalizedPosition(v);
            },
            target, seconds)
      .SetLink(view);
}

}  // namespace hl
