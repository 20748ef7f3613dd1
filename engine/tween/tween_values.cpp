// Reading start values and writing tweened values, for every kind of tween.
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_curves.h"

namespace hl::tween_detail {
namespace {

Vector4 FromQ(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first while the Vector4 layout keeps it last, so this must
// stay the mirror of FromQ.
Quaternion ToQ(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 FromC(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToC(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 V4(const Vector3& v) { return {v.x, v.y, v.z, 0}; }

// Exact at both ends (a + (b - a) * 1 need not be b in floating point).
template <class T>
T Mix(const T& a, const T& b, float v) { return a * (1 - v) + b * v; }
double Mix(double a, double b, double v) { return a * (1 - v) + b * v; }

// Returns the ends untouched, and holds them when an easing overshoots: v = 1.1 gives b, where Mix
// would carry on past it.
Quaternion SlerpExact(const Quaternion& a, const Quaternion& b, float v) {
  if (v <= 0) return a;
  if (v >= 1) return b;
  return glm::slerp(a, b, v);
}

// T has to match the tween's kind: get_if gives null for any other alternative, and the result is
// dereferenced at once.
template <class T>
Access<T>& AccessOf(Core& t) { return *std::get_if<Access<T>>(&t.access); }

Vector3 Snapped(const Vector3& v, bool snap) { return snap ? glm::round(v) : v; }

bool IsLocal(Kind k) {
  return k == Kind::LocalMove || k == Kind::LocalRotate || k == Kind::LocalRotateEuler || k == Kind::LocalJump;
}

Quaternion ReadRotation(Core& t) {
  return IsLocal(t.kind) ? t.transform->localRotation() : t.transform->rotation();
}
void WriteRotation(Core& t, const Quaternion& q) {
  if (IsLocal(t.kind)) t.transform->SetLocalRotation(q);
  else t.transform->SetRotation(q);
}
Vector3 ReadPosition(Core& t) { return IsLocal(t.kind) ? t.transform->localPosition() : t.transform->position(); }
void WritePosition(Core& t, const Vector3& p) {
  if (IsLocal(t.kind)) t.transform->SetLocalPosition(p);
  else t.transform->SetPosition(p);
}

// Euler angles read back from a rotation come in [0, 360); a reading of 359.9999 is 0 with
// rounding noise, and taken at face value it would send a full-angle tween round a whole turn.
float Unwrap(float degrees) { return degrees > 360.0f - 1e-3f ? degrees - 360.0f : degrees; }
Vector3 Unwrap(const Vector3& e) { return {Unwrap(e.x), Unwrap(e.y), Unwrap(e.z)}; }

// The end is restated as the start plus the signed shortest difference, so it may leave 0..360:
// from 350 to 10 becomes 350 to 370, a turn of 20.
Vector3 ShortestEnd(const Vector3& from, const Vector3& to) {
  return from + Vector3{Math::DeltaAngle(from.x, to.x), Math::DeltaAngle(from.y, to.y), Math::DeltaAngle(from.z, to.z)};
}
float TurnCost(const Vector3& from, const Vector3& to) {
  const Vector3 d = ShortestEnd(from, to) - from;
  return std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
}
// Every rotation has two readings as angles (x, y, z) and (180 - x, y + 180, z + 180); the
// shortest way by angles starts from the one nearer the end.
Vector3 NearestReading(const Vector3& reading, const Vector3& end) {
  const Vector3 other = Unwrap(Vector3{Math::Repeat360(180 - reading.x), Math::Repeat360(reading.y + 180),
                                       Math::Repeat360(reading.z + 180)});
  // The margin keeps the plain reading on a near tie, so rounding noise cannot flip it. With end
  // (175, 0, 0), the reading (10, 180, 180) costs 165 + 180 + 180 = 525; the other one, (170, 0,
  // 0), costs 5 and wins.
  return TurnCost(other, end) < TurnCost(reading, end) - 1e-3f ? other : reading;
}

// Decides what `a` and `b` mean for the Euler kinds: true means both hold angles, false means `a`
// is a quaternion and `b` the degrees to add. Reading, startup and writing must agree on it.
bool EulerByAngles(const Core& t) {
  return t.rotateMode == RotateMode::Fast || t.rotateMode == RotateMode::FastBeyond360;
}

// The current value in the kind's layout.
Vector4 ReadCurrent(Core& t) {
  switch (t.kind) {
    case Kind::Float: return {AccessOf<float>(t).get(), 0, 0, 0};
    case Kind::Vector2: { Vector2 v = AccessOf<Vector2>(t).get(); return {v.x, v.y, 0, 0}; }
    case Kind::Vector3: return V4(AccessOf<Vector3>(t).get());
    case Kind::Quaternion: return FromQ(AccessOf<Quaternion>(t).get());
    case Kind::Color:
    case Kind::ColorAlpha: return FromC(AccessOf<Color>(t).get());
    case Kind::Move:
    case Kind::LocalMove:
    case Kind::Jump:
    case Kind::LocalJump: return V4(ReadPosition(t));
    case Kind::Scale:
    case Kind::PunchScale:
    case Kind::ShakeScale: return V4(t.transform->localScale());
    case Kind::PunchPosition:
    case Kind::ShakePosition: return V4(t.transform->localPosition());
    case Kind::PunchRotation:
    case Kind::ShakeRotation: return FromQ(t.transform->localRotation());
    case Kind::Rotate:
    case Kind::LocalRotate: return FromQ(ReadRotation(t));
    case Kind::RotateEuler:
    case Kind::LocalRotateEuler:
      if (!EulerByAngles(t)) return FromQ(ReadRotation(t));
      return V4(Unwrap(Math::EulerAngles(ReadRotation(t))));
    case Kind::Int:
    case Kind::Sequence: break;
  }
  return Vector4{0};
}

bool HasGetter(const Core& t) {
  return std::visit(
      [](const auto& acc) {
        if constexpr (std::is_same_v<std::decay_t<decltype(acc)>, std::monostate>) return true;
        else return static_cast<bool>(acc.get);
      },
      t.access);
}
}  // namespace

// Goto calls this once, as the tween leaves its delay, so the start is the value at that moment
// rather than at creation. Relative ends become absolute here, and as `relative` stays set, a
// second call would add the start again. Without a getter the ends stay as they were set.
void Startup(Core& t) {
  if (t.startFixed || t.kind == Kind::Sequence || !HasGetter(t)) return;
  if (t.kind == Kind::Int) {
    t.ia = AccessOf<int>(t).get();
    if (t.relative) t.ib += t.ia;
    return;
  }
  const Vector4 now = ReadCurrent(t);
  switch (t.kind) {
    case Kind::Quaternion:
    case Kind::Rotate:
    case Kind::LocalRotate:
      t.a = now;
      // The relative turn goes on the right, so it is taken about the start rotation's own axes.
      if (t.relative) t.b = FromQ(ToQ(now) * ToQ(t.b));
      return;
    case Kind::ColorAlpha:
      t.a = now;
      if (t.relative) t.b.w += now.w;
      return;
    case Kind::RotateEuler:
    case Kind::LocalRotateEuler:
      if (!EulerByAngles(t)) {
        t.a = now;  // the start rotation; b holds the angles to add
        return;
      }
      // Tested before the mode, so a relative turn is not shortened: from 90 by 720 ends at 810,
      // two whole turns.
      if (t.relative) {
        t.a = now;
        t.b = V4(Xyz(now) + Xyz(t.b));
      } else if (t.rotateMode == RotateMode::Fast) {
        const Vector3 from = NearestReading(Xyz(now), Xyz(t.b));
        t.a = V4(from);
        t.b = V4(ShortestEnd(from, Xyz(t.b)));
      } else {
        // FastBeyond360 keeps the end as given: 350 to 10 turns back through 340 degrees, and 0 to
        // 720 goes round twice.
        t.a = now;
      }
      return;
    case Kind::PunchPosition:
    case Kind::PunchRotation:
    case Kind::PunchScale:
    case Kind::ShakePosition:
    case Kind::ShakeRotation:
    case Kind::ShakeScale:
      t.a = now;  // the rest value; b holds the punch or the strength
      return;
    default:
      t.a = now;
      if (t.relative) t.b += now;
      return;
  }
}

// Turns the tween round: the value in `b` becomes the start and the current value the end, read
// now instead of in Startup. Returns false, with the tween unchanged, when there is no getter or
// when the kind has no plain start and end to swap, such as punches, shakes, jumps and sequences.
bool MakeFrom(Core& t, bool relative) {
  if (!HasGetter(t)) return false;
  switch (t.kind) {
    case Kind::Int: {
      const double now = AccessOf<int>(t).get();
      // Must come before `ib` is overwritten. With a current value of 10 and ib = 5, the tween
      // runs from 5 to 10, or from 15 to 10 when relative.
      t.ia = relative ? now + t.ib : t.ib;
      t.ib = now;
      break;
    }
    case Kind::Float: case Kind::Vector2: case Kind::Vector3: case Kind::Color:
    case Kind::Move: case Kind::LocalMove: case Kind::Scale: {
      const Vector4 now = ReadCurrent(t);
      t.a = relative ? now + t.b : t.b;
      t.b = now;
      break;
    }
    case Kind::ColorAlpha: {
      const Vector4 now = ReadCurrent(t);
      t.a = now;
      t.a.w = relative ? now.w + t.b.w : t.b.w;
      t.b = now;
      break;
    }
    case Kind::Quaternion: case Kind::Rotate: case Kind::LocalRotate: {
      const Vector4 now = ReadCurrent(t);
      t.a = relative ? FromQ(ToQ(now) * ToQ(t.b)) : t.b;
      t.b = now;
      break;
    }
    case Kind::RotateEuler: case Kind::LocalRotateEuler: {
      if (!EulerByAngles(t)) return false;
      const Vector3 now = Xyz(ReadCurrent(t));
      const Vector3 from = relative ? now + Xyz(t.b) : Xyz(t.b);
      t.a = V4(from);
      // The current reading is the end this time, so it is the one shifted: starting from 350 with
      // the object at 10, the end becomes 370.
      t.b = V4(t.rotateMode == RotateMode::Fast ? ShortestEnd(from, now) : now);
      break;
    }
    default:
      return false;
  }
  t.relative = false;
  t.startFixed = true;
  // Shows the start at once; Goto writes nothing while a tween that has not started is still in
  // its delay.
  Write(t, 0, 0);
  return true;
}

namespace {
// Everything but plain floats, which Write handles itself: it runs for most tweens every frame.
void WriteOther(Core& t, float v, int inc) {
  const float n = static_cast<float>(inc);
  switch (t.kind) {
    case Kind::Sequence:
    case Kind::Float: return;
    case Kind::Int: {
      // Under Incremental, inc is the loop index and each finished loop adds the whole span: from
      // 0 to 10 at v = 0.5 with inc = 2 gives 5 + 20 = 25. Halves round away from zero.
      const double x = Mix(t.ia, t.ib, static_cast<double>(v)) + (t.ib - t.ia) * inc;
      AccessOf<int>(t).set(static_cast<int>(std::llround(x)));
      return;
    }
    case Kind::Vector2: {
      Vector2 p = Mix(Vector2{t.a.x, t.a.y}, Vector2{t.b.x, t.b.y}, v) + Vector2{t.b.x - t.a.x, t.b.y - t.a.y} * n;
      AccessOf<Vector2>(t).set(t.snapping ? glm::round(p) : p);
      return;
    }
    case Kind::Vector3:
    case Kind::Move:
    case Kind::LocalMove:
    case Kind::Scale: {
      const Vector3 p = Snapped(Mix(Xyz(t.a), Xyz(t.b), v) + (Xyz(t.b) - Xyz(t.a)) * n, t.snapping);
      if (t.kind == Kind::Vector3) AccessOf<Vector3>(t).set(p);
      else if (t.kind == Kind::Scale) t.transform->SetLocalScale(p);
      else WritePosition(t, p);
      return;
    }
    case Kind::Quaternion:
    case Kind::Rotate:
    case Kind::LocalRotate: {
      const Quaternion q = SlerpExact(ToQ(t.a), ToQ(t.b), v);
      if (t.kind == Kind::Quaternion) AccessOf<Quaternion>(t).set(q);
      else WriteRotation(t, q);
      return;
    }
    case Kind::Color: {
      AccessOf<Color>(t).set(ToC(Mix(t.a, t.b, v) + (t.b - t.a) * n));
      return;
    }
    case Kind::ColorAlpha: {
      Access<Color>& acc = AccessOf<Color>(t);
      // Only the alpha is ours: the colour is whatever it is now.
      Color c = acc.get ? acc.get() : ToC(t.a);
      c.a = Mix(t.a.w, t.b.w, v) + (t.b.w - t.a.w) * n;
      acc.set(c);
      return;
    }
    case Kind::RotateEuler:
    case Kind::LocalRotateEuler: {
      Quaternion q;
      if (EulerByAngles(t)) {
        q = Math::Euler(Mix(Xyz(t.a), Xyz(t.b), v) + (Xyz(t.b) - Xyz(t.a)) * n);
      } else {
        // Finished loops add to the angle itself: b.y = 90 at v = 0.5 with inc = 2 gives 225
        // degrees.
        const Quaternion add = Math::Euler(Xyz(t.b) * (v + n));
        // On the left the turn is about the axes of the space the rotation is read in, on the
        // right about the start rotation's own axes.
        q = t.rotateMode == RotateMode::WorldAxisAdd ? add * ToQ(t.a) : ToQ(t.a) * add;
      }
      WriteRotation(t, q);
      return;
    }
    case Kind::PunchPosition:
    case Kind::PunchScale:
    case Kind::ShakePosition:
    case Kind::ShakeScale: {
      const bool punch = t.kind == Kind::PunchPosition || t.kind == Kind::PunchScale;
      // The curve's result is an offset from the rest value in `a`, so the value is not blended
      // towards `b`, and inc is not used.
      const Vector3 offset = punch ? Xyz(t.b) * TweenCurves::Punch(v, t.vibrato, t.elasticity)
                                   : Xyz(t.b) * TweenCurves::Shake(v, t.vibrato, t.fadeOut, t.seed);
      const Vector3 p = Xyz(t.a) + offset;
      if (t.kind == Kind::PunchScale || t.kind == Kind::ShakeScale) t.transform->SetLocalScale(p);
      else t.transform->SetLocalPosition(Snapped(p, t.snapping));
      return;
    }
    case Kind::PunchRotation:
    case Kind::ShakeRotation: {
      const Vector3 angles = t.kind == Kind::PunchRotation
                                 ? Xyz(t.b) * TweenCurves::Punch(v, t.vibrato, t.elasticity)
                                 : Xyz(t.b) * TweenCurves::Shake(v, t.vibrato, t.fadeOut, t.seed);
      t.transform->SetLocalRotation(ToQ(t.a) * Math::Euler(angles));
      return;
    }
    case Kind::Jump:
    case Kind::LocalJump: {
      Vector3 p = Mix(Xyz(t.a), Xyz(t.b), v) + (Xyz(t.b) - Xyz(t.a)) * n;
      // The hop is added on top of the straight path and before snapping, so the height is rounded
      // too.
      p.y += t.power * TweenCurves::Hop(v, t.vibrato);
      WritePosition(t, Snapped(p, t.snapping));
      return;
    }
  }
}
}  // namespace

void Write(Core& t, float v, int inc) {
  if (t.kind != Kind::Float) return WriteOther(t, v, inc);
  // An easing may pass 1 and the blend follows it: from 0 to 10, v = 1.1 gives 11.
  const float x = Mix(t.a.x, t.b.x, v) + (t.b.x - t.a.x) * static_cast<float>(inc);
  AccessOf<float>(t).set(t.snapping ? std::round(x) : x);
}

}  // namespace hl::tween_detail
