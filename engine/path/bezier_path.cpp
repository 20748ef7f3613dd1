#include "engine/path/bezier_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl {

namespace {

// Spacing of the arc-length table. Chord error at this spacing is far below a millimetre on
// road curves, and a 150-unit road needs ~3000 samples.
constexpr float kSampleSpacing = 0.05f;
constexpr int kMinSamplesPerSegment = 8;
constexpr int kMaxSamplesPerSegment = 20000;
// The buckets that narrow each table search to a few samples: one per unit of road, fewer on
// very long paths.
constexpr float kBucketLength = 1.0f;
constexpr size_t kMaxBuckets = 1 << 16;

}  // namespace

BezierPath::BezierPath(std::vector<Vector3> anchors, bool closed) : closed_(closed) {
  const size_t n = anchors.size();
  if (n == 0) return;
  if (n == 1) {
    points_ = {anchors[0]};
    closed_ = false;
    Build();
    return;
  }
  // Tangent at each anchor: the bisector of the unit directions from the previous anchor and to
  // the next one. Unit directions (not raw differences) keep a short segment next to a long one
  // from overshooting.
  const bool wrap = closed;
  auto has = [&](size_t i, int step) { return wrap || (step < 0 ? i > 0 : i + 1 < n); };
  std::vector<Vector3> tangent(n);
  for (size_t i = 0; i < n; ++i) {
    Vector3 in = has(i, -1) ? Math::Normalize(anchors[i] - anchors[(i + n - 1) % n]) : Vector3{0, 0, 0};
    Vector3 out = has(i, +1) ? Math::Normalize(anchors[(i + 1) % n] - anchors[i]) : Vector3{0, 0, 0};
    // A path that doubles back gets zero handles there: a cusp on the anchor, no overshoot.
    tangent[i] = Math::Normalize(in + out);
  }

  const size_t count = closed ? n : n - 1;
  std::vector<Segment> segs(count);
  for (size_t s = 0; s < count; ++s) {
    size_t a = s, b = (s + 1) % n;
    float chord = glm::length(anchors[b] - anchors[a]);
    segs[s] = {anchors[a], anchors[a] + tangent[a] * (chord / 3), anchors[b] - tangent[b] * (chord / 3), anchors[b]};
  }
  if (!closed) {
    Segment& first = segs.front();
    Segment& last = segs.back();
    if (count == 1) {
      first.c0 = Math::Lerp(first.p0, first.p1, 1.0f / 3);
      first.c1 = Math::Lerp(first.p0, first.p1, 2.0f / 3);
    } else {
      // Free ends: zero second derivative (p0 - 2 c0 + c1 = 0).
      first.c0 = (first.p0 + first.c1) * 0.5f;
      last.c1 = (last.p1 + last.c0) * 0.5f;
    }
  }
  for (const Segment& s : segs) {
    points_.push_back(s.p0);
    points_.push_back(s.c0);
    points_.push_back(s.c1);
  }
  if (!closed) points_.push_back(segs.back().p1);
}

std::optional<BezierPath> BezierPath::FromBezierPoints(std::vector<Vector3> points, bool closed) {
  size_t n = points.size();
  bool valid = closed ? (n >= 3 && n % 3 == 0) : (n >= 4 && (n - 1) % 3 == 0);
  if (!valid) return std::nullopt;
  BezierPath path;
  path.closed_ = closed;
  path.points_ = std::move(points);
  return path;
}

std::vector<Vector3> BezierPath::anchors() const {
  std::vector<Vector3> out;
  for (size_t i = 0; i < points_.size(); i += 3) out.push_back(points_[i]);
  return out;
}

void BezierPath::Build() const {
  built_ = true;
  segments_.clear();
  sampleDistance_.clear();
  sampleParameter_.clear();
  samplePoint_.clear();
  bucketFirst_.clear();
  length_ = 0;
  const size_t n = points_.size();
  const size_t count = n < 3 ? 0 : (closed_ ? n / 3 : (n - 1) / 3);
  for (size_t s = 0; s < count; ++s)
    segments_.push_back({points_[3 * s], points_[3 * s + 1], points_[3 * s + 2], points_[(3 * s + 3) % n]});
  if (segments_.empty()) return;

  double total = 0;  // summed in double: thousands of small steps
  sampleDistance_.push_back(0);
  sampleParameter_.push_back(0);
  samplePoint_.push_back(segments_[0].p0);
  for (size_t s = 0; s < segments_.size(); ++s) {
    const Segment& g = segments_[s];
    float estimate = (glm::length(g.c0 - g.p0) + glm::length(g.c1 - g.c0) + glm::length(g.p1 - g.c1) +
                      glm::length(g.p1 - g.p0)) * 0.5f;
    float wanted = std::ceil(estimate / kSampleSpacing);
    int steps = wanted < static_cast<float>(kMaxSamplesPerSegment)
                    ? std::max(static_cast<int>(wanted), kMinSamplesPerSegment)  // NaN lands here too
                    : kMaxSamplesPerSegment;
    for (int k = 1; k <= steps; ++k) {
      float u = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(steps);
      if (k == steps) u = static_cast<float>(s + 1);
      Vector3 p = PointAtParameter(u);
      total += glm::length(p - samplePoint_.back());
      sampleDistance_.push_back(static_cast<float>(total));
      sampleParameter_.push_back(u);
      samplePoint_.push_back(p);
    }
  }
  if (!std::isfinite(static_cast<float>(total))) {
    // Coordinates too large to measure: answer as a path of no length at its first point.
    segments_.clear();
    sampleDistance_.clear();
    sampleParameter_.clear();
    samplePoint_.clear();
    return;
  }
  length_ = static_cast<float>(total);

  // bucketFirst_[k]: the last sample at or before k buckets along (see ParameterAt).
  const float bucketLength = std::max(kBucketLength, length_ / static_cast<float>(kMaxBuckets));
  bucketsPerUnit_ = 1.0f / bucketLength;
  const size_t buckets = std::min(static_cast<size_t>(length_ * bucketsPerUnit_), kMaxBuckets) + 2;
  bucketFirst_.resize(buckets);
  for (size_t k = 0; k < buckets; ++k) {
    float at = static_cast<float>(k) * bucketLength;
    auto it = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), at);
    bucketFirst_[k] = static_cast<uint32_t>(std::max<ptrdiff_t>(it - sampleDistance_.begin() - 1, 0));
  }
}

float BezierPath::ResolveDistance(float d, EndOfPathInstruction e) const {
  EnsureBuilt();
  if (std::isnan(d) || length_ <= 0) return 0;
  const float L = length_;
  switch (e) {
    case EndOfPathInstruction::Stop:
      return std::clamp(d, 0.0f, L);
    case EndOfPathInstruction::Loop: {
      if (std::isinf(d)) return 0;
      float r = std::fmod(d, L);
      if (r < 0) r += L;
      return r >= L ? 0 : r;  // r + L can round up to L
    }
    case EndOfPathInstruction::Reverse: {
      if (std::isinf(d)) return 0;
      const float period = 2 * L;
      float r = std::fmod(d, period);
      if (r < 0) r += period;
      if (r >= period) r = 0;
      return r > L ? period - r : r;
    }
  }
  return 0;
}

float BezierPath::ParameterAt(float d) const {
  const size_t n = sampleDistance_.size();
  if (n < 2) return 0;
  // The bucket of d bounds the samples to search; then a binary search, written without
  // branches (each halving is a conditional move), for the last sample at or before d.
  size_t k = std::min(static_cast<size_t>(std::max(d, 0.0f) * bucketsPerUnit_), bucketFirst_.size() - 2);
  // The last sample has no successor to interpolate towards, so the search ends one before it
  // (a distance at the very end falls in a bucket that starts there).
  size_t last = std::min<size_t>(bucketFirst_[k + 1], n - 2);
  size_t first = std::min<size_t>(bucketFirst_[k], last);
  const float* base = sampleDistance_.data() + first;
  size_t count = last - first + 1;
  while (count > 1) {
    size_t half = count / 2;
    base = base[half] <= d ? base + half : base;
    count -= half;
  }
  size_t lo = static_cast<size_t>(base - sampleDistance_.data()), hi = lo + 1;
  float span = sampleDistance_[hi] - sampleDistance_[lo];
  float f = span > 0 ? std::clamp((d - sampleDistance_[lo]) / span, 0.0f, 1.0f) : 0.0f;
  return Math::Lerp(sampleParameter_[lo], sampleParameter_[hi], f);
}

Vector3 BezierPath::PointAtParameter(float u) const {
  if (segments_.empty()) return points_.empty() ? Vector3{0, 0, 0} : points_[0];
  int s = std::clamp(static_cast<int>(u), 0, segmentCount() - 1);
  float t = std::clamp(u - static_cast<float>(s), 0.0f, 1.0f);
  const Segment& g = segments_[s];
  float mt = 1 - t;
  return g.p0 * (mt * mt * mt) + g.c0 * (3 * mt * mt * t) + g.c1 * (3 * mt * t * t) + g.p1 * (t * t * t);
}

Vector3 BezierPath::TangentAtParameter(float u) const {
  if (segments_.empty()) return Vec3::forward;
  int s = std::clamp(static_cast<int>(u), 0, segmentCount() - 1);
  float t = std::clamp(u - static_cast<float>(s), 0.0f, 1.0f);
  const Segment& g = segments_[s];
  auto derivative = [&](float x) {
    float mx = 1 - x;
    return (g.c0 - g.p0) * (mx * mx) + (g.c1 - g.c0) * (2 * mx * x) + (g.p1 - g.c1) * (x * x);
  };
  Vector3 dir = Math::Normalize(derivative(t));
  // A control point on its anchor makes the derivative vanish there: look just beside it.
  if (dir == Vector3{0, 0, 0}) dir = Math::Normalize(derivative(t < 0.5f ? t + 1e-3f : t - 1e-3f));
  if (dir == Vector3{0, 0, 0}) dir = Math::Normalize(g.p1 - g.p0);
  bool usable = dir != Vector3{0, 0, 0} && std::isfinite(dir.x) && std::isfinite(dir.y) && std::isfinite(dir.z);
  return usable ? dir : Vec3::forward;
}

Vector3 BezierPath::GetPointAtDistance(float d, EndOfPathInstruction e) const {
  EnsureBuilt();
  return PointAtParameter(ParameterAt(ResolveDistance(d, e)));
}

Vector3 BezierPath::GetDirectionAtDistance(float d, EndOfPathInstruction e) const {
  EnsureBuilt();
  return TangentAtParameter(ParameterAt(ResolveDistance(d, e)));
}

Quaternion BezierPath::RotationFacing(const Vector3& direction) const {
  if (direction != lastDirection_) {
    lastDirection_ = direction;
    lastRotation_ = Math::LookRotation(direction, Vec3::up);
  }
  return lastRotation_;
}

Quaternion BezierPath::GetRotationAtDistance(float d, EndOfPathInstruction e) const {
  EnsureBuilt();
  return RotationFacing(GetDirectionAtDistance(d, e));
}

PathPose BezierPath::GetPoseAtDistance(float d, EndOfPathInstruction e) const {
  EnsureBuilt();
  const float u = ParameterAt(ResolveDistance(d, e));
  return {PointAtParameter(u), RotationFacing(TangentAtParameter(u))};
}

Vector3 BezierPath::GetPointAtTime(float t, EndOfPathInstruction e) const { return GetPointAtDistance(t * length(), e); }
Vector3 BezierPath::GetDirectionAtTime(float t, EndOfPathInstruction e) const {
  return GetDirectionAtDistance(t * length(), e);
}
Quaternion BezierPath::GetRotationAtTime(float t, EndOfPathInstruction e) const {
  return GetRotationAtDistance(t * length(), e);
}

float BezierPath::GetClosestDistanceAlongPath(const Vector3& p) const {
  EnsureBuilt();
  const size_t n = samplePoint_.size();
  if (n < 2) return 0;
  size_t best = 0;
  float bestD2 = std::numeric_limits<float>::max();
  for (size_t i = 0; i < n; ++i) {
    Vector3 v = samplePoint_[i] - p;
    float d2 = glm::dot(v, v);
    if (d2 < bestD2) {
      bestD2 = d2;
      best = i;
    }
  }
  // Refine on the chords either side of the nearest sample (and across the seam of a loop).
  float answer = sampleDistance_[best];
  float answerD2 = bestD2;
  auto tryChord = [&](size_t a) {
    if (a + 1 >= n) return;
    Vector3 ab = samplePoint_[a + 1] - samplePoint_[a];
    float len2 = glm::dot(ab, ab);
    float f = len2 > 0 ? std::clamp(glm::dot(p - samplePoint_[a], ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vector3 q = samplePoint_[a] + ab * f;
    float d2 = glm::dot(q - p, q - p);
    if (d2 < answerD2) {
      answerD2 = d2;
      answer = Math::Lerp(sampleDistance_[a], sampleDistance_[a + 1], f);
    }
  };
  if (best > 0) tryChord(best - 1);
  tryChord(best);
  if (closed_ && (best == 0 || best == n - 1)) {
    tryChord(0);
    tryChord(n - 2);
  }
  return answer;
}

}  // namespace hl
