// The autoplay bot's sense of the road ahead.
//
// Every object tagged "Obstacle" in the current hazard layout is a track, from the frame it is
// first seen so tagged (parts made or tagged after the level was built count too). Each frame the radar
// records, per track, the stretch of road on which the car's body (a little enlarged) would
// touch the hazard as it stands now. Hazards move in cycles whose length the motion components
// give (a hammer's rate, a spinner's turn, a shuttle's round trip...), so the radar predicts a
// hazard at a future moment by replaying what it recorded whole cycles earlier; where it has
// not yet watched a full, settled cycle it assumes the worst.
//
// The decision compares plans over the next moments, simulated with the car's own speed rule:
// keep holding; hold for a while and then brake to a stop (past one hazard, short of the
// next); brake now. Holding is safe when a holding plan meets no hazard on the way and does not
// end parked where a hazard sweeps. When no plan is clean, one that only risks hazards not yet
// watched long enough beats one that meets a hazard for sure, stopping first; when all of them
// meet one, the plan that meets it latest wins (usually: drive on out of a hazard's reach).
#include "apps/bot/hazard_radar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/path/road_path.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "game/core/run/game_manager.h"
#include "game/core/hazards/hazard_motion.h"
#include "game/core/level/level_manager.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/run/player_manager.h"

namespace hl {

namespace {

// How far apart the car placements along the road are that a hazard is tested against.
constexpr float FrameStep = 0.1f;
// The car's body is enlarged by these before testing (sideways, up and down, along the road).
constexpr float LateralMargin = 0.12f;
constexpr float VerticalMargin = 0.08f;
constexpr float AlongMargin = 0.22f;
// A car that is already stopping may stand this close to a stretch it waits for.
constexpr float ParkSlack = 0.05f;
// Replayed moments look this far either side (frame-timing jitter of the repeating motions).
constexpr float TimeSlack = 0.06f;
// The longest motion cycle the radar remembers, in seconds.
constexpr float MaxPeriod = 20.0f;
// A hazard whose reach ends this far behind the car is no longer watched (the plans look at
// hazards reaching up to 2 behind it).
constexpr float BehindCar = 4.0f;
// How far ahead in time the plans look.
constexpr float Horizon = 1.6f;
// The body of the template car, used when the car has no box tagged "Player".
constexpr Vector3 DefaultBodyCentre{0, 0.25f, 0};
constexpr Vector3 DefaultBodyHalf{0.275f, 0.225f, 0.55f};

struct Box {
  Vector3 c;
  Vector3 ax[3];
  Vector3 h;
};

bool Overlap(const Box& a, const Box& b) {
  // Separating axes of two oriented boxes (the 3 + 3 face normals and their 9 cross products).
  // Most pairs part on one of a's axes, the car's along the road first: where b's centre lies
  // along an axis and that row of the rotation are worked out as the axis comes.
  float r[3][3], absR[3][3], t[3];
  const Vector3 d = b.c - a.c;
  auto apartAlong = [&](int i) {
    t[i] = glm::dot(d, a.ax[i]);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.ax[i], b.ax[j]);
      absR[i][j] = std::abs(r[i][j]) + 1e-5f;
    }
    const float rb = b.h[0] * absR[i][0] + b.h[1] * absR[i][1] + b.h[2] * absR[i][2];
    return std::abs(t[i]) > a.h[i] + rb;
  };
  if (apartAlong(2) || apartAlong(0) || apartAlong(1)) return false;
  for (int j = 0; j < 3; ++j) {
    float ra = a.h[0] * absR[0][j] + a.h[1] * absR[1][j] + a.h[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tj) > ra + b.h[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a.h[i1] * absR[i2][j] + a.h[i2] * absR[i1][j];
      float rb = b.h[j1] * absR[i][j2] + b.h[j2] * absR[i][j1];
      float tt = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(tt) > ra + rb) return false;
    }
  }
  return true;
}

bool Overlap(const Box& a, const Vector3& centre, float radius) {
  const Vector3 d = centre - a.c;
  float dist2 = 0;
  for (int i = 0; i < 3; ++i) {
    float p = glm::dot(d, a.ax[i]);
    float excess = std::abs(p) - a.h[i];
    if (excess > 0) dist2 += excess * excess;
  }
  return dist2 <= radius * radius;
}

// A hazard part as it stands now.
struct Shape {
  bool isSphere = false;
  Box box;         // when not a sphere
  Vector3 centre;  // of the box or sphere
  float radius = 0;  // the sphere's, or the box's bounding sphere
};

bool SameShape(const Shape& a, const Shape& b) {
  if (a.isSphere != b.isSphere || a.centre != b.centre || a.radius != b.radius) return false;
  return a.isSphere || (a.box.c == b.box.c && a.box.ax[0] == b.box.ax[0] && a.box.ax[1] == b.box.ax[1] &&
                        a.box.ax[2] == b.box.ax[2] && a.box.h == b.box.h);
}

// What kind of collider a part has: found once, when it is first tracked.
enum class ColliderKind : uint8_t { Box, Sphere, Capsule, Other };

ColliderKind KindOf(Collider& c) {
  if (dynamic_cast<BoxCollider*>(&c)) return ColliderKind::Box;
  if (dynamic_cast<SphereCollider*>(&c)) return ColliderKind::Sphere;
  if (dynamic_cast<CapsuleCollider*>(&c)) return ColliderKind::Capsule;
  return ColliderKind::Other;
}

bool ShapeOf(Collider& c, ColliderKind kind, Shape& out) {
  Transform& t = c.transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  const Quaternion q = t.rotation();
  auto asBox = [&](const Vector3& half) {
    out.isSphere = false;
    out.box.c = t.TransformPoint(c.center());
    out.box.ax[0] = q * Vec3::right;
    out.box.ax[1] = q * Vec3::up;
    out.box.ax[2] = q * Vec3::forward;
    out.box.h = half;
    out.centre = out.box.c;
    out.radius = glm::length(half);
  };
  if (kind == ColliderKind::Box) {
    asBox(glm::abs(static_cast<BoxCollider&>(c).size()) * 0.5f * scale);
    return true;
  }
  if (kind == ColliderKind::Sphere) {
    out.isSphere = true;
    out.centre = t.TransformPoint(c.center());
    out.radius = static_cast<SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z});
    return true;
  }
  if (kind == ColliderKind::Capsule) {
    auto* capsule = static_cast<CapsuleCollider*>(&c);
    // Its bounding box: a little generous at the rounded ends.
    const int axis = capsule->direction() >= 0 && capsule->direction() <= 2 ? capsule->direction() : 1;
    float radial = 0;
    for (int i = 0; i < 3; ++i)
      if (i != axis) radial = std::max(radial, scale[i]);
    Vector3 half(capsule->radius() * radial);
    half[axis] = std::max(capsule->height() * 0.5f * scale[axis], half[axis]);
    asBox(half);
    return true;
  }
  // Anything else: its world bounds as of the last physics step.
  Vector3 mn, mx;
  if (!c.GetWorldBounds(mn, mx)) return false;
  out.isSphere = false;
  out.box.c = (mn + mx) * 0.5f;
  out.box.ax[0] = Vec3::right;
  out.box.ax[1] = Vec3::up;
  out.box.ax[2] = Vec3::forward;
  out.box.h = (mx - mn) * 0.5f;
  out.centre = out.box.c;
  out.radius = glm::length(out.box.h);
  return true;
}

// What the car's body looks like placed at one distance along the road.
struct CarFrame {
  Box body;
};

struct Sample {
  double time;
  float a, b;  // car distances at which the hazard touches the car; a > b when it touches nowhere
};

constexpr float Nowhere = std::numeric_limits<float>::max();

// What a plan risks at one moment: nothing; a hazard the radar has not watched long enough
// that may be there; a hazard it has seen there at this point of its cycle.
enum class Risk { None, Maybe, Hit };

// The first frame (1-based) of a plan that risks a maybe or a hit; 0 for none.
struct Outcome {
  int maybe = 0;
  int hit = 0;
  bool clean() const { return maybe == 0 && hit == 0; }
  void Note(Risk r, int frame) {
    if (r == Risk::Maybe && maybe == 0) maybe = frame;
    if (r == Risk::Hit && hit == 0) hit = frame;
  }
};

// What a track may do at one future moment of the plans, whatever the car does then.
struct Moment {
  enum class Kind : uint8_t {
    Unknown,    // not worked out yet
    Clear,      // gone: touches nothing
    AsNow,      // not predictable or still: where it touches now
    Unwatched,  // not watched long enough: it may be anywhere it has been near
    Replayed,   // where it touched whole cycles earlier
  };
  Kind kind = Kind::Unknown;
  // Replayed: the moment whole cycles earlier, and once a plan comes near the stretches the
  // hazard has touched, the samples around it.
  bool windowKnown = false;
  double replay = 0;
  uint32_t from = 0, to = 0;
};

struct Track {
  Ref<Collider> collider;
  ColliderKind kind = ColliderKind::Other;
  float home = 0;        // distance along the road nearest the hazard when first seen
  Vector3 homePoint{0};  // road point and direction there
  Vector3 homeDir{0, 0, 1};
  float period = 0;      // length of the motion's cycle; 0 still; < 0 not predictable
  double reliableFrom = 0;
  std::vector<Sample> ring;  // the last samples, oldest overwritten
  size_t next = 0, count = 0;
  float everA = Nowhere, everB = -Nowhere;  // union of every touching stretch seen
  float reachA = Nowhere, reachB = -Nowhere;  // union of every stretch it came near
  bool skipped = false;  // left behind the car: not sampled
  // The shape last measured and what it touched: a part that has not moved touches the same.
  bool measured = false;
  Shape lastShape;
  float lastA = Nowhere, lastB = -Nowhere;

  // The slot of the i-th newest sample (i < count).
  size_t Slot(size_t i) const { return next > i ? next - 1 - i : next + ring.size() - 1 - i; }
  const Sample& Latest() const { return ring[Slot(0)]; }
  const Sample& Back(size_t i) const { return ring[Slot(i)]; }
  void Add(const Sample& s) {
    ring[next] = s;
    next = (next + 1) % ring.size();
    count = std::min(count + 1, ring.size());
  }
};

// A common cycle of several periods (a spinner riding a shuttle, say): the smallest multiple
// of the longest that the others divide, or -1 when none is short enough to be useful.
float CommonPeriod(const std::vector<float>& periods) {
  if (periods.empty()) return 0;
  float longest = *std::max_element(periods.begin(), periods.end());
  for (int m = 1; m <= 6; ++m) {
    float candidate = longest * static_cast<float>(m);
    bool fits = true;
    for (float p : periods) {
      float ratio = candidate / p;
      if (std::abs(ratio - std::round(ratio)) > 0.02f) fits = false;
    }
    if (fits) return candidate;
  }
  return -1;
}

// The cycle of the motions that move `obj` (its own and its ancestors'), and how long after
// they start it takes them to settle into that cycle. Each motion tells its own rhythm.
void MotionOf(GameObject& obj, float& period, float& settle) {
  std::vector<float> periods;
  settle = 0;
  for (GameObject* o = &obj; o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* motion = dynamic_cast<const HazardMotion*>(c.get())) {
        const MotionRhythm r = motion->RhythmOf(obj);
        if (r.period > 0) periods.push_back(r.period);
        settle = std::max(settle, r.settle);
      }
  period = CommonPeriod(periods);
  // A cycle longer than this is not worth remembering: read such a hazard as it stands.
  if (period > MaxPeriod) period = -1;
}

class Radar {
 public:
  bool Decide();

 private:
  bool Refresh(GameManager& gm);
  void BuildFrames(RoadPath& path);
  // Tracks the deadly parts of `layout` not yet tracked.
  void AdoptNewParts(GameObject& layout, RoadPath& path, double now);
  // Samples every track the car has not left behind (`carAt`: its distance along the road).
  void SampleAll(double now, float carAt);
  Sample Measure(Track& track, const Shape& shape) const;
  Sample MeasureAfresh(Track& track, const Shape& shape) const;
  // What a track may do at moment t, whatever the car does then.
  Moment MomentOf(const Track& track, double t) const;
  // The same for a near track at frame k of the plans, worked out on the first plan that asks.
  Moment& MomentAt(size_t nearIndex, int k);
  void FindWindow(const Track& track, Moment& m) const;
  Risk Touches(const Track& track, Moment& m, float d) const;
  Risk ParkedInReach(float d, double now, float margin) const;
  // What holding for `holdFrames` frames and then braking to a stop meets; with `quick`, it stops
  // looking at the first risk of any kind. `from` > 1 starts at that frame, where holding all the
  // way was (holdFrames < from: only the frames after the holding are followed).
  Outcome Follow(int holdFrames, bool quick = false, int from = 1);
  void BodyOfCar(Player& car);

  uint64_t layoutId_ = 0, pathId_ = 0;
  int64_t decidedFrame_ = -1;
  bool lastAnswer_ = true;
  float roadLength_ = 0;
  std::vector<CarFrame> frames_;
  std::vector<Track> tracks_;
  std::unordered_set<uint64_t> tracked_;  // instance ids of the tracks' colliders
  std::vector<Collider*> scan_;
  uint64_t searchedAt_ = 0;  // GameObject::treeAdditions() at the last search of the layout
  bool searchAgain_ = true;
  std::vector<size_t> near_;
  // The decision being made: its moment, the car's distance and speed, its top speed, the frame
  // time and how many frames the plans look ahead.
  struct Plan {
    double now = 0;
    float d0 = 0, v0 = 0, vmax = 0, dt = 0;
    int frames = 0;
  } plan_;
  std::vector<Moment> moments_;  // per frame of the plans, per near track
  // Per near track: the car distances outside which it touches nothing at any moment.
  struct Span {
    float from = Nowhere, to = -Nowhere;
  };
  static Span SpanOf(const Track& track);
  std::vector<Span> spans_;
  struct CarState {
    float d = 0, v = 0;
  };
  std::vector<CarState> holdPath_;  // holding all the way: the car after each frame
  Vector3 bodyCentre_ = DefaultBodyCentre, bodyHalf_ = DefaultBodyHalf;
  float frameDt_ = 1.0f / 60.0f;
};

void Radar::BodyOfCar(Player& car) {
  bodyCentre_ = DefaultBodyCentre;
  bodyHalf_ = DefaultBodyHalf;
  std::vector<BoxCollider*> boxes;
  car.gameObject().GetComponentsInChildren(boxes, true);
  for (BoxCollider* box : boxes) {
    if (!box->gameObject().CompareTag("Player")) continue;
    Transform& root = car.transform();
    Transform& t = box->transform();
    bodyCentre_ = root.InverseTransformPoint(t.TransformPoint(box->center()));
    bodyHalf_ = glm::abs(box->size()) * 0.5f * glm::abs(t.lossyScale()) / glm::abs(root.lossyScale());
    return;
  }
}

void Radar::BuildFrames(RoadPath& path) {
  roadLength_ = path.length();
  const int n = static_cast<int>(std::ceil(roadLength_ / FrameStep)) + 1;
  frames_.assign(static_cast<size_t>(std::max(n, 1)), {});
  const Vector3 half = bodyHalf_ + Vector3(LateralMargin, VerticalMargin, AlongMargin);
  for (int i = 0; i < n; ++i) {
    const float d = std::min(i * FrameStep, roadLength_);
    const Vector3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
    const Quaternion q = path.GetRotationAtDistance(d, EndOfPathInstruction::Stop);
    Box& b = frames_[static_cast<size_t>(i)].body;
    b.ax[0] = q * Vec3::right;
    b.ax[1] = q * Vec3::up;
    b.ax[2] = q * Vec3::forward;
    b.c = p + q * bodyCentre_;
    b.h = half;
  }
}

void Radar::AdoptNewParts(GameObject& layout, RoadPath& path, double now) {
  // A search of the layout finds something new only after something was added to a tree, turned
  // active or retagged somewhere; a deadly part left out for what may change without that (a
  // trigger, a shape not yet known) has the layout searched again every frame.
  const uint64_t additions = GameObject::treeAdditions();
  if (additions == searchedAt_ && !searchAgain_) return;
  searchedAt_ = additions;
  searchAgain_ = false;
  scan_.clear();
  layout.GetComponentsInChildren(scan_, false);
  for (Collider* c : scan_) {
    if (!c->gameObject().CompareTag("Obstacle") || tracked_.count(c->GetInstanceID())) continue;
    Shape shape;
    const ColliderKind kind = KindOf(*c);
    if (c->isTrigger || !ShapeOf(*c, kind, shape)) {
      searchAgain_ = true;
      continue;
    }
    Track track;
    track.collider = c;
    track.kind = kind;
    track.home = path.GetClosestDistanceAlongPath(shape.centre);
    track.homePoint = path.GetPointAtDistance(track.home, EndOfPathInstruction::Stop);
    track.homeDir = path.GetDirectionAtDistance(track.home, EndOfPathInstruction::Stop);
    float settle = 0;
    MotionOf(c->gameObject(), track.period, settle);
    track.reliableFrom = now + settle;
    const float keep = track.period > 0 ? track.period + 2 * TimeSlack + 0.25f : 0;
    track.ring.resize(static_cast<size_t>(std::ceil(keep / frameDt_)) + 2);
    tracked_.insert(c->GetInstanceID());
    tracks_.push_back(std::move(track));
  }
}

Sample Radar::Measure(Track& track, const Shape& shape) const {
  if (track.measured && SameShape(track.lastShape, shape)) return {0, track.lastA, track.lastB};
  const Sample s = MeasureAfresh(track, shape);
  track.measured = true;
  track.lastShape = shape;
  track.lastA = s.a;
  track.lastB = s.b;
  return s;
}

Sample Radar::MeasureAfresh(Track& track, const Shape& shape) const {
  Sample s{0, Nowhere, -Nowhere};
  // Where along the road the hazard's centre is, from the road's direction where it lives.
  const float along = track.home + glm::dot(shape.centre - track.homePoint, track.homeDir);
  const float reach = shape.radius + glm::length(bodyHalf_) + AlongMargin + 0.3f;
  track.reachA = std::min(track.reachA, along - reach);
  track.reachB = std::max(track.reachB, along + reach);
  if (frames_.empty()) return s;
  // Quick reject: too far from the car's line at the hazard's own place.
  const size_t mid = static_cast<size_t>(std::clamp(along / FrameStep, 0.0f, static_cast<float>(frames_.size() - 1)));
  const Box& m = frames_[mid].body;
  const Vector3 off = shape.centre - m.c;
  const float lat = glm::dot(off, m.ax[0]), up = glm::dot(off, m.ax[1]);
  const float carReach = std::hypot(m.h.x, m.h.y) + 0.3f;
  if (std::hypot(lat, up) > shape.radius + carReach) return s;
  const int lo = std::max(0, static_cast<int>(std::floor((along - reach) / FrameStep)));
  const int hi = std::min(static_cast<int>(frames_.size()) - 1, static_cast<int>(std::ceil((along + reach) / FrameStep)));
  auto touches = [&](int i) {
    const Box& car = frames_[static_cast<size_t>(i)].body;
    return shape.isSphere ? Overlap(car, shape.centre, shape.radius) : Overlap(car, shape.box);
  };
  // The stretch runs from the first placement that touches to the last: the ones between need
  // no test.
  int first = lo;
  while (first <= hi && !touches(first)) ++first;
  if (first > hi) return s;
  int last = hi;
  while (last > first && !touches(last)) --last;
  s.a = first * FrameStep;
  s.b = last * FrameStep;
  return s;
}

void Radar::SampleAll(double now, float carAt) {
  for (Track& track : tracks_) {
    // A hazard the car has passed is never asked about again, and watching it costs the most
    // of all. Should the car come back to it, it is watched afresh, as an unknown one.
    if (track.count > 0 && track.reachB < carAt - BehindCar) {
      track.skipped = true;
      continue;
    }
    if (track.skipped) {
      track.skipped = false;
      track.count = 0;
      track.reliableFrom = std::max(track.reliableFrom, now);
    }
    Collider* c = track.collider.get();
    Shape shape;
    Sample s{now, Nowhere, -Nowhere};
    // A part no longer tagged deadly is harmless as long as it stays so.
    if (c && c->isActiveAndEnabled() && !c->gameObject().IsDestroyQueued() && c->gameObject().CompareTag("Obstacle") &&
        ShapeOf(*c, track.kind, shape))
      s = Measure(track, shape);
    s.time = now;
    if (s.a <= s.b) {
      track.everA = std::min(track.everA, s.a);
      track.everB = std::max(track.everB, s.b);
    }
    track.Add(s);
  }
}

// Whether car distance `d` lies in [a, b], widened by `extra` on both sides and by one step of
// the car placements (the stretch was measured at those steps).
bool InStretch(float a, float b, float d, float extra) {
  return a <= b && d >= a - FrameStep - extra && d <= b + FrameStep + extra;
}

Moment Radar::MomentOf(const Track& track, double t) const {
  if (track.count == 0 || !track.collider) return {Moment::Kind::Clear};  // gone (burst or removed)
  if (track.period <= 0) return {Moment::Kind::AsNow};
  // Whole cycles back from t, to the latest moment recorded.
  const double cycles = std::ceil((t - track.Latest().time) / track.period);
  const double replay = t - std::max(1.0, cycles) * track.period;
  const double oldest = track.Back(track.count - 1).time;
  // Not watched long enough: it may be anywhere it has been near.
  if (replay - TimeSlack < std::max(oldest, track.reliableFrom)) return {Moment::Kind::Unwatched};
  Moment m{Moment::Kind::Replayed};
  m.replay = replay;
  return m;
}

void Radar::FindWindow(const Track& track, Moment& m) const {
  // Back(i) runs from the latest sample to the oldest: find the newest one not after the
  // replayed moment's window, then the end of the window.
  size_t lo = 0, hi = track.count;
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (track.Back(mid).time > m.replay + TimeSlack) lo = mid + 1;
    else hi = mid;
  }
  size_t end = lo;
  while (end < track.count && track.Back(end).time >= m.replay - TimeSlack) ++end;
  m.from = static_cast<uint32_t>(lo);
  m.to = static_cast<uint32_t>(end);
  m.windowKnown = true;
}

Risk Radar::Touches(const Track& track, Moment& m, float d) const {
  switch (m.kind) {
    case Moment::Kind::AsNow: {
      const Sample& latest = track.Latest();
      return InStretch(latest.a, latest.b, d, 0) ? Risk::Hit : Risk::None;
    }
    case Moment::Kind::Unwatched:
      return InStretch(track.reachA, track.reachB, d, 0) ? Risk::Maybe : Risk::None;
    case Moment::Kind::Replayed:
      // Every stretch it has touched lies within the one of all it ever touched.
      if (!InStretch(track.everA, track.everB, d, 0)) return Risk::None;
      if (!m.windowKnown) FindWindow(track, m);
      for (uint32_t i = m.from; i < m.to; ++i) {
        const Sample& s = track.Back(i);
        if (InStretch(s.a, s.b, d, 0)) return Risk::Hit;
      }
      return Risk::None;
    default:
      return Risk::None;
  }
}

Radar::Span Radar::SpanOf(const Track& track) {
  // Every moment's answer is a stretch test against one of these: as it stands now, where it
  // has been near, where it has touched (InStretch's bounds, worked out the same way).
  Span span;
  auto take = [&](float a, float b) {
    if (a > b) return;
    span.from = std::min(span.from, a - FrameStep - 0.0f);
    span.to = std::max(span.to, b + FrameStep + 0.0f);
  };
  if (track.count > 0) take(track.Latest().a, track.Latest().b);
  take(track.reachA, track.reachB);
  take(track.everA, track.everB);
  return span;
}

Moment& Radar::MomentAt(size_t nearIndex, int k) {
  Moment& m = moments_[static_cast<size_t>(k) * near_.size() + nearIndex];
  if (m.kind == Moment::Kind::Unknown) m = MomentOf(tracks_[near_[nearIndex]], plan_.now + k * plan_.dt);
  return m;
}

Risk Radar::ParkedInReach(float d, double now, float margin) const {
  // Stricter than Touches at every moment, so that a stop found safe now stays safe while the
  // car brakes into it over the next frames.
  Risk worst = Risk::None;
  for (size_t i : near_) {
    const Track& track = tracks_[i];
    if (!track.collider) continue;
    if (track.period == 0) {
      if (InStretch(track.Latest().a, track.Latest().b, d, margin)) return Risk::Hit;
      continue;
    }
    if (InStretch(track.everA, track.everB, d, margin)) return Risk::Hit;
    if (now < track.reliableFrom + track.period + Horizon && InStretch(track.reachA, track.reachB, d, margin))
      worst = Risk::Maybe;
  }
  return worst;
}

Outcome Radar::Follow(int holdFrames, bool quick, int from) {
  Outcome out;
  const Plan& p = plan_;
  const bool recording = holdFrames >= p.frames && from == 1;
  // The first frames held are those of holding all the way, already known to meet nothing.
  float d = from > 1 ? holdPath_[static_cast<size_t>(from - 1)].d : p.d0;
  float v = from > 1 ? holdPath_[static_cast<size_t>(from - 1)].v : p.v0;
  for (int k = from; k <= p.frames; ++k) {
    if (k <= holdFrames)
      v += (p.vmax - v) * PlayerManager::AccelerateShare;
    else
      v -= v * PlayerManager::BrakeShare;
    d += v * p.dt;
    if (recording) holdPath_[static_cast<size_t>(k)] = {d, v};
    for (size_t i = 0; i < near_.size(); ++i)
      if (d >= spans_[i].from && d <= spans_[i].to) out.Note(Touches(tracks_[near_[i]], MomentAt(i, k), d), k);
    if (out.hit || (quick && out.maybe)) return out;
    if (k > holdFrames && v < 0.02f) {
      // Stopped: it stays here until the next decision, so it must not stand where anything sweeps.
      // A stop the car has yet to drive to keeps a wider berth than the one it is braking into
      // now, so that it does not hesitate at the edge of where it waits.
      out.Note(ParkedInReach(d, p.now, holdFrames > 0 ? AlongMargin : ParkSlack), k);
      return out;
    }
  }
  return out;
}

bool Radar::Refresh(GameManager& gm) {
  LevelManager* lm = gm.levelManager.get();
  PlayerManager* pm = gm.playerManager.get();
  if (!lm || !pm || !pm->curPlayer) return false;
  GameObject* layout = lm->curLevelObstacle.get();
  RoadPath* path = lm->curRoadPath.get();
  if (!layout || !path) return false;
  if (layout->GetInstanceID() != layoutId_ || path->GetInstanceID() != pathId_) {
    layoutId_ = layout->GetInstanceID();
    pathId_ = path->GetInstanceID();
    frameDt_ = Time::deltaTime() > 0 ? Time::deltaTime() : 1.0f / 60.0f;
    BodyOfCar(*pm->curPlayer);
    BuildFrames(*path);
    tracks_.clear();
    tracked_.clear();
    searchAgain_ = true;
  }
  AdoptNewParts(*layout, *path, Time::timeAsDouble());
  return true;
}

bool Radar::Decide() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->hasStart || gm->hasReachFinal) return true;
  // A bonus level's hazards only burst: drive straight through them.
  if (gm->isBonusLevel) return true;
  if (Time::frameCount() == decidedFrame_) return lastAnswer_;
  decidedFrame_ = Time::frameCount();
  if (!Refresh(*gm)) return lastAnswer_ = true;

  const double now = Time::timeAsDouble();
  PlayerManager* pm = gm->playerManager.get();
  PathFollower* follower = pm->curPlayer->GetPathFollower();
  SampleAll(now, follower ? follower->distanceTravelled : -Nowhere);
  if (!follower) return lastAnswer_ = true;
  const float d0 = follower->distanceTravelled;
  const float v0 = follower->speed;
  const float vmax = pm->maxSpeed;
  const float dt = Time::deltaTime() > 0 ? Time::deltaTime() : frameDt_;

  // Only the hazards the plans can reach.
  const float farthest = d0 + vmax * Horizon + glm::length(bodyHalf_) + 1;
  near_.clear();
  for (size_t i = 0; i < tracks_.size(); ++i) {
    const Track& t = tracks_[i];
    if (t.collider && t.reachB >= d0 - 2 && t.reachA <= farthest) near_.push_back(i);
  }

  spans_.clear();
  for (size_t i : near_) spans_.push_back(SpanOf(tracks_[i]));

  const int frames = static_cast<int>(std::ceil(Horizon / dt));
  plan_ = {now, d0, v0, vmax, dt, frames};
  moments_.assign(static_cast<size_t>(frames + 1) * near_.size(), Moment{});
  holdPath_.resize(static_cast<size_t>(frames + 1));
  const Outcome hold = Follow(frames);
  if (hold.clean()) return lastAnswer_ = true;
  const Outcome holdThenBrake = Follow(1);
  if (holdThenBrake.clean()) return lastAnswer_ = true;
  // Holding longer before braking: past one hazard to a stop before the next. Plans that hold
  // up to where holding all the way first meets something share that meeting, so they are
  // not tried. Their frames of holding are those of holding all the way, clean before that
  // meeting: each is followed from its first frame of braking.
  const int firstRisk = std::min(hold.maybe ? hold.maybe : frames, hold.hit ? hold.hit : frames);
  for (int n = 2; n < firstRisk; n += n < 40 ? 1 : 3)
    if (Follow(n, true, n + 1).clean()) return lastAnswer_ = true;
  const Outcome brake = Follow(0);
  if (brake.clean()) return lastAnswer_ = false;
  // No clean plan. One that meets only maybes beats one that meets a hazard for sure, and
  // stopping is the most careful of them; when all of them meet one, the latest meeting wins.
  if (!brake.hit) return lastAnswer_ = false;
  if (!holdThenBrake.hit || !hold.hit) return lastAnswer_ = true;
  return lastAnswer_ = std::max(hold.hit, holdThenBrake.hit) >= brake.hit;
}

Radar& TheRadar() {
  static Radar radar;
  return radar;
}

}  // namespace

bool HazardRadar::SafeToDrive() { return TheRadar().Decide(); }

}  // namespace hl
