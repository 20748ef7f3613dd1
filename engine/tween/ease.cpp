/*
 * Turns normalised time into eased progress and finds a curve by enum value or by name. The power
 * curves share three small helpers, while many of the others carry guards that pin an end which
 * rounding or the formula itself would miss. InBounce and InOutBounce are mirrored or rescaled
 * from OutBounce. A single constant table ties each Ease value to its name and function, and the
 * lookups at the end index or scan it.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace hl {
namespace Eases {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;            // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
// The elastic curves feed t * 10 into the sine, so this factor gives one full wave per 3 units, or
// 0.3 of the time range.
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// Both halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}
}  // namespace

float Linear(float t) { return t; }

float InSine(float t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return t >= 1 ? 1 : std::sin(t * kPi / 2); }
float InOutSine(float t) { return t >= 1 ? 1 : -(std::cos(kPi * t) - 1) / 2; }

float InQuad(float t) { return InPow(t, 2); }
float OutQuad(float t) { return OutPow(t, 2); }
float InOutQuad(float t) { return InOutPow(t, 2); }
float InCubic(float t) { return InPow(t, 3); }
float OutCubic(float t) { return OutPow(t, 3); }
float InOutCubic(float t) { return InOutPow(t, 3); }
float InQuart(float t) { return InPow(t, 4); }
float OutQuart(float t) { return OutPow(t, 4); }
float InOutQuart(float t) { return InOutPow(t, 4); }
float InQuint(float t) { return InPow(t, 5); }
float OutQuint(float t) { return OutPow(t, 5); }
float InOutQuint(float t) { return InOutPow(t, 5); }

// The formula alone starts at 2^-10, about 0.001, so both ends are pinned to land exactly on 0 and
// 1.
float InExpo(float t) { return t <= 0 ? 0 : t >= 1 ? 1 : std::exp2(10 * t - 10); }
float OutExpo(float t) { return t <= 0 ? 0 : t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// Past 1 the root would take a negative number and give NaN, so the guard also absorbs a slight
// overrun of t.
float InCirc(float t) { return t >= 1 ? 1 : 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) { return t <= 0 ? 0 : std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t) {
  if (t >= 1) return 1;
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
}

// Negative until t reaches kBack / (kBack + 1), about 0.63: at t = 0.5 it is 0.25 * (1.35079 -
// 1.70158), about -0.088.
float InBack(float t) {
  if (t >= 1) return 1;
  return t * t * ((kBack + 1) * t - kBack);
}
float OutBack(float t) {
  if (t <= 0) return 0;
  const float u = t - 1;
  return 1 + u * u * ((kBack + 1) * u + kBack);
}
float InOutBack(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (t < 0.5f) return (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
  return (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
}

float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
}
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
}
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // At t = 0.5 the sine is -1, so both branches below give 0.5 and the halves join without a jump.
  const float s = std::sin((20 * t - 11.125f) * kElasticInOutPeriod);
  return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : (std::exp2(-20 * t + 10) * s) / 2 + 1;
}

// Four parabolas of the same steepness, each shifted to its own low point; neighbours meet at 1.
// For t = 0.5 the second applies: t becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t >= 1) return 1;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

}  // namespace Eases

namespace {
struct EaseEntry {
  std::string_view name;
  EaseFunction fn;
};
// Indexed by the enum's value, so the rows must stay in the order of Ease. A missing row still
// compiles and leaves an empty name and a null function at the end.
constexpr std::array<EaseEntry, static_cast<size_t>(Ease::Count)> kEases{{
    {"Linear", Eases::Linear},
    {"InSine", Eases::InSine}, {"OutSine", Eases::OutSine}, {"InOutSine", Eases::InOutSine},
    {"InQuad", Eases::InQuad}, {"OutQuad", Eases::OutQuad}, {"InOutQuad", Eases::InOutQuad},
    {"InCubic", Eases::InCubic}, {"OutCubic", Eases::OutCubic}, {"InOutCubic", Eases::InOutCubic},
    {"InQuart", Eases::InQuart}, {"OutQuart", Eases::OutQuart}, {"InOutQuart", Eases::InOutQuart},
    {"InQuint", Eases::InQuint}, {"OutQuint", Eases::OutQuint}, {"InOutQuint", Eases::InOutQuint},
    {"InExpo", Eases::InExpo}, {"OutExpo", Eases::OutExpo}, {"InOutExpo", Eases::InOutExpo},
    {"InCirc", Eases::InCirc}, {"OutCirc", Eases::OutCirc}, {"InOutCirc", Eases::InOutCirc},
    {"InBack", Eases::InBack}, {"OutBack", Eases::OutBack}, {"InOutBack", Eases::InOutBack},
    {"InElastic", Eases::InElastic}, {"OutElastic", Eases::OutElastic}, {"InOutElastic", Eases::InOutElastic},
    {"InBounce", Eases::InBounce}, {"OutBounce", Eases::OutBounce}, {"InOutBounce", Eases::InOutBounce},
}};
}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
  // A negative value wraps to a huge size_t, so the one bound check below covers both sides.
  const auto i = static_cast<size_t>(ease);
  return i < kEases.size() ? kEases[i].fn : Eases::Linear;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  return i < kEases.size() ? kEases[i].name : std::string_view{};
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kEases.size(); ++i)
    if (kEases[i].name == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace hl
