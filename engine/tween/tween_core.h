#pragma once
// Inside the tween package: the record of one tween, the pool that owns them all and the
// functions that move a tween along its timeline. Not for use outside engine/tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_options.h"

namespace hl {
class Transform;
}

namespace hl::tween_detail {

inline constexpr uint32_t kNone = 0xffffffffU;

enum class Kind : uint8_t {
  Sequence,
  // Through a getter and a setter.
  Float, Int, Vector2, Vector3, Quaternion, Color, ColorAlpha,
  // Transform properties.
  Move, LocalMove, Scale,
  Rotate, LocalRotate,            // to a quaternion (slerp)
  RotateEuler, LocalRotateEuler,  // to Euler angles, by RotateMode
  PunchPosition, PunchRotation, PunchScale,
  ShakePosition, ShakeRotation, ShakeScale,
  Jump, LocalJump,
};

struct Link {
  const Object* object = nullptr;
  uint64_t id = 0;
  std::weak_ptr<char> life;
  bool Alive() const { return object && !life.expired(); }
};

template <class T>
struct Access {
  std::function<T()> get;  // empty for tweens of a fixed start value
  std::function<void(T)> set;
};
using AnyAccess = std::variant<std::monostate, Access<float>, Access<int>, Access<Vector2>, Access<Vector3>,
                               Access<Quaternion>, Access<Color>>;

struct SequenceItem {
  double start = 0;
  uint32_t child = kNone;  // a nested tween's slot, or kNone for a callback
  bool fired = false;      // callbacks: passed in the current loop
  std::function<void()> callback;
  double end = 0;          // a nested tween's start plus its whole length (fixed once it is added)
};

// Which callbacks a tween has (so an update need not look at the callbacks themselves).
enum CallbackBit : uint8_t { kOnUpdate = 1, kOnStepComplete = 2, kOnComplete = 4, kOnKill = 8 };

struct Core {
  // Hot: what an update of a running tween reads, packed into its first cache lines.
  uint32_t generation = 1;
  uint32_t self = 0;
  uint32_t parent = kNone;  // owning sequence
  uint32_t epoch = 0;       // bumped when the tween is killed or jumped from outside
  Kind kind = Kind::Float;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  uint8_t callbacks = 0;    // CallbackBits of the callbacks set
  bool inUse = false, killed = false, started = false, playing = true, complete = false;
  bool ignoreTimeScale = false, relative = false, startFixed = false, snapping = false;
  bool linked = false;      // has a target of its own or nested ones
  int loops = 1;
  int loop = 0;             // index of the current loop
  double delay = 0, duration = 0, elapsed = 0;  // elapsed counts the delay too
  double perSecond = 0;     // 1 / duration, fixed when the tween starts
  EaseFunction ease = Eases::Linear;
  // Values: start and end in the kind's own layout (vectors in xyz, quaternions as xyzw,
  // colours as rgba); integers apart to stay exact.
  Vector4 a{0}, b{0};
  double ia = 0, ib = 0;
  Transform* transform = nullptr;
  AnyAccess access;

  // Cold: set up once.
  float power = 0, elasticity = 0;  // jump power; punch elasticity
  int vibrato = 0;                  // punch / shake half swings; number of jumps
  uint32_t seed = 0;                // shake pattern
  bool fadeOut = false;
  uint32_t callbackEdits = 0;       // bumped whenever a callback is set
  Link link;                        // own target
  std::vector<Link> childLinks;     // sequences: the targets of everything nested in them
  std::function<void()> onUpdate, onStepComplete, onComplete, onKill;

  // Sequences.
  std::vector<SequenceItem> items;  // ordered by start time
  double seqTime = 0;               // where the children were last put, within the loop
  // The last move of the children ran to its end: each child stands where seqTime puts it.
  bool seqSettled = false;
  double lastStart = 0;             // start of the last tween added (Join)

  bool Nested() const { return parent != kNone; }
};

// Owns every tween: slots in fixed chunks (so a Core never moves while callbacks create more),
// a free list for recycling, the running list (top-level tweens in creation order) and the
// tweens built since the last update.
class Pool {
 public:
  static Pool& Get();

  Core& Create(Kind kind);
  Core* Resolve(uint32_t index, uint32_t generation);
  Core& Slot(uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }

  void Update(float dt, float unscaledDt);
  // Kills every tween; recycles them at once when not inside an update.
  void Reset();
  // Inside an update or a callback: recycling waits for the end of the update.
  bool Busy() const { return updating_ || callbackDepth > 0; }

  template <class Fn>
  void ForEachTopLevel(Fn&& fn) {
    for (uint32_t i : running_) fn(Slot(i));
    for (uint32_t i : pending_) fn(Slot(i));
  }
  size_t ActiveCount();
  size_t Capacity() const { return chunks_.size() * kChunkSize; }

  Ease defaultEase = Ease::OutQuad;
  uint32_t shakeCounter = 0;
  int callbackDepth = 0;
  bool sweepNeeded = false;  // something was killed or nested since the last sweep

 private:
  static constexpr uint32_t kChunkBits = 8, kChunkSize = 1u << kChunkBits, kChunkMask = kChunkSize - 1;
  void Recycle(Core& t);
  void Sweep();

  std::vector<std::unique_ptr<Core[]>> chunks_;
  uint32_t used_ = 0;
  std::vector<uint32_t> free_, running_, pending_;
  bool updating_ = false;
};

// Timeline (tween_runner.cpp).
double FullDuration(const Core& t);  // delay + all loops; infinity for endless loops
// Puts the tween at `elapsed` on its timeline, applying its value (or its children) and, with
// `fire`, running callbacks. With `toEnd`, goes to the end (of the current loop when endless).
// Returns false when the tween was killed or moved from a callback meanwhile.
bool Goto(Core& t, double elapsed, bool fire, bool toEnd = false);
// One update's worth of time for a top-level tween (a fast path for the steady state).
void Advance(Core& t, double dt);
void Kill(Core& t);                       // marks it and everything nested killed; runs OnKill
void Complete(Core& t);                   // to the end with callbacks, then killed
bool LinksAlive(const Core& t);
void SetCallback(Core& t, std::function<void()> Core::*slot, CallbackBit bit, std::function<void()> fn);
void SetLink(Core& t, const Object& target);
void AddChildLink(Core& seq, const Link& link);  // once per target
bool Targets(const Core& t, const Object* object, const Object* alsoObject);

// Values (tween_values.cpp).
void Startup(Core& t);                    // reads the start value
void Write(Core& t, float progress, int increments);
bool MakeFrom(Core& t, bool relative);    // From(): swaps ends and applies the start

inline bool IsBackward(const Core& t, int loop) { return t.loopType == LoopType::Yoyo && (loop & 1) != 0; }

struct HandleAccess {
  template <class H>
  static H Make(const Core& t) { return H(t.self, t.generation); }
  static Core* Resolve(const TweenHandle& h) {
    return h.generation_ ? Pool::Get().Resolve(h.index_, h.generation_) : nullptr;
  }
};

}  // namespace hl::tween_detail
