#pragma once
// The tween vocabulary: build tweens here (and with the shortcuts of transform_tweens.h), shape
// them with the settings of tween_handle.h, combine them with sequence.h.
//
//   Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f).SetEase(Ease::InQuad);
//   Tween::Int(shown, coins, 1.0f, [&](int v) { text.SetText(std::to_string(v)); }).SetLink(text);
//
// Unless given one, a tween uses the default ease (a package setting, OutQuad at start-up);
// sequences play linearly.
#include <functional>
#include <type_traits>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_options.h"

namespace hl {

class Object;

namespace tween_detail {
template <class Getter>
using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

Tweener MakeTo(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tweener MakeTo(std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tweener MakeTo(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tweener MakeTo(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tweener MakeTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end, float duration);
Tweener MakeTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
}  // namespace tween_detail

namespace Tween {

// Any value through a getter and a setter. The getter's type picks the kind of value: float,
// int (rounded to the nearest), Vector2, Vector3, Quaternion (slerp, the shortest way) or Color.
// The start value is read from the getter when the tween starts.
template <class Getter, class Setter>
Tweener To(Getter getter, Setter setter, std::type_identity_t<tween_detail::ValueOf<Getter>> end, float duration) {
  using T = tween_detail::ValueOf<Getter>;
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                    std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>,
                "Tween::To animates float, int, Vector2, Vector3, Quaternion or Color");
  return tween_detail::MakeTo(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end,
                              duration);
}

// A value that lives only in the tween, from `from` to `to`, handed to `onValue` every update.
Tweener Float(float from, float to, float duration, std::function<void(float)> onValue);
Tweener Int(int from, int to, float duration, std::function<void(int)> onValue);

// Only the alpha of a colour; the other channels are read back at every step, so whatever else
// changes the colour meanwhile is kept.
Tweener Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);

// The tweens linked to `target` (for a GameObject, also those of its transform), including
// sequences holding such a tween. Each returns how many top-level tweens it reached.
int Kill(const Object& target, bool complete = false);
int Pause(const Object& target);
int Play(const Object& target);
int Complete(const Object& target);
bool IsTweening(const Object& target);
// Every tween (their OnKill callbacks run).
int KillAll(bool complete = false);

// The ease new tweens get; sequences are linear regardless.
void SetDefaultEase(Ease ease);
Ease DefaultEase();

}  // namespace Tween
}  // namespace hl
