/*
 * Builds indexed triangle meshes from parametric shapes. Each shape works out its corners in local
 * space and passes them through Quad or Triangle, and both end in the Triangle overload with
 * vertex normals, which drops slivers, corrects mirrored winding and calls Emit. Emit applies the
 * top of the transform stack and appends a fresh vertex for each index, so nothing is shared while
 * building. Take merges identical vertices, hands the mesh over and resets the mesh and the stack
 * for the next one.
 */
#include "tools/baker/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/baker/image.h"

namespace hl::baker {

namespace {
constexpr float kPi = 3.14159265358979f;

// The cross product's length is twice the area, measured before the stack transform. Shapes rely
// on this to discard the collapsed half of a quad at a cone tip or a sphere pole.
bool Degenerate(const Vector3& a, const Vector3& b, const Vector3& c) {
  return glm::length(glm::cross(b - a, c - a)) < 1e-10f;
}

float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Ear clipping of a simple counter-clockwise polygon; returns index triples, counter-clockwise.
std::vector<int> EarClip(const std::vector<Vector2>& p) {
  std::vector<int> idx(p.size()), out;
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  size_t guard = 0;
  // Each pass cuts one ear and starts again from the first corner, because the erase shifts the
  // positions. A polygon of n points gives n - 2 triangles: the unit square from (0, 0) gives 3 0
  // 1, then 1 2 3.
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vector2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross2(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        Vector2 q = p[j];
        // Counts points on the triangle's border as inside, so an ear is not cut along an edge
        // that touches another corner.
        if (Cross2(b - a, q - a) >= 0 && Cross2(c - b, q - b) >= 0 && Cross2(a - c, q - c) >= 0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple; give up on the rest rather than loop
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}
}  // namespace

// The identity at the bottom is never popped, so stack_.back() is valid even after one Pop too
// many.
MeshBuilder::MeshBuilder() { stack_.push_back(Matrix4(1.0f)); }

void MeshBuilder::Push(const Matrix4& local) { stack_.push_back(stack_.back() * local); }

void MeshBuilder::Push(const Vector3& position, const Vector3& euler, const Vector3& scale) {
  Push(Math::TRS(position, Math::Euler(euler), scale));
}

void MeshBuilder::Pop() {
  if (stack_.size() > 1) stack_.pop_back();
}

void MeshBuilder::Emit(const Vector3& p, const Vector3& n, Vector2 uv) {
  const Matrix4& m = stack_.back();
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) the
  // direction (1, 1, 0) becomes (0.5, 1, 0) before normalizing. It needs an invertible transform,
  // so no axis may have scale 0.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  mesh_.positions.push_back(Vector3(m * Vector4(p, 1)));
  mesh_.normals.push_back(Math::Normalize(normalMatrix * n));
  mesh_.uvs.push_back(uv);
  mesh_.indices.push_back(static_cast<uint32_t>(mesh_.positions.size() - 1));
}

void MeshBuilder::Triangle(const Vector3 p[3], const Vector3 n[3], const Vector2 uv[3]) {
  if (Degenerate(p[0], p[1], p[2])) return;
  // A mirroring transform turns the winding around; keep the front outside.
  bool mirrored = glm::determinant(glm::mat3(stack_.back())) < 0;
  // Position, normal and uv are all read through the same order, so each corner keeps its own data
  // when the last two trade places.
  int order[3] = {0, 1, 2};
  if (mirrored) std::swap(order[1], order[2]);
  for (int i : order) Emit(p[i], n[i], uv[i]);
}

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Vector2 ua,
                           Vector2 ub, Vector2 uc) {
  Vector3 n = Math::Normalize(glm::cross(b - a, c - a));
  Vector3 p[3] = {a, b, c}, ns[3] = {n, n, n};
  Vector2 uv[3] = {ua, ub, uc};
  Triangle(p, ns, uv);
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const UvRect& uv) {
  // One normal for the whole quad (from its diagonals) so its two triangles share corners.
  Vector3 n = Math::Normalize(glm::cross(c - a, d - b));
  // Splits along the diagonal a-c. If two neighbouring corners coincide, one half is dropped as
  // degenerate and the other still covers the face.
  Vector3 p1[3] = {a, b, c}, p2[3] = {a, c, d}, ns[3] = {n, n, n};
  Vector2 w1[3] = {uv.At(0, 0), uv.At(1, 0), uv.At(1, 1)}, w2[3] = {uv.At(0, 0), uv.At(1, 1), uv.At(0, 1)};
  Triangle(p1, ns, w1);
  Triangle(p2, ns, w2);
}

void MeshBuilder::Hexahedron(const Vector3 k[8], const BoxUv& uv) {
  struct Face {
    Vector3 n, up;
    const UvRect* rect;
  };
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}, &uv.right},  {{-1, 0, 0}, {0, 1, 0}, &uv.left},
                         {{0, 1, 0}, {0, 0, 1}, &uv.top},    {{0, -1, 0}, {0, 0, 1}, &uv.bottom},
                         {{0, 0, 1}, {0, 1, 0}, &uv.front},  {{0, 0, -1}, {0, 1, 0}, &uv.back}};
  // Picks the corner by the signs of d alone, using the bit order of k: (1, 1, -1) gives 1 | 2 =
  // 3.
  auto corner = [&](const Vector3& d) {
    int i = (d.x > 0 ? 1 : 0) | (d.y > 0 ? 2 : 0) | (d.z > 0 ? 4 : 0);
    return k[i];
  };
  for (const Face& f : faces) {
    // r points to the viewer's right when the face is seen from outside with `up` upwards: for +x
    // it is +z, for the top it is +x. The four sums below therefore run top-left, top-right,
    // bottom-right, bottom-left, as Quad expects.
    Vector3 r = glm::cross(f.n, f.up);
    Quad(corner(f.n + f.up - r), corner(f.n + f.up + r), corner(f.n - f.up + r),
         corner(f.n - f.up - r), *f.rect);
  }
}

void MeshBuilder::Box(const Vector3& center, const Vector3& size, const BoxUv& uv) {
  Vector3 k[8];
  for (int i = 0; i < 8; ++i)
    k[i] = center + Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f) * size;
  Hexahedron(k, uv);
}

void MeshBuilder::TaperedBox(const Vector3& base, const Vector3& size, Vector2 topScale,
                             Vector2 topShift, const BoxUv& uv) {
  Vector3 k[8];
  for (int i = 0; i < 8; ++i) {
    bool top = i & 2;
    float sx = (i & 1 ? 0.5f : -0.5f) * size.x, sz = (i & 4 ? 0.5f : -0.5f) * size.z;
    // Scale is applied before the shift, and topShift.y moves along z. With size.x = 2, topScale.x
    // = 0.5 and topShift.x = 0.1 the top spans -0.4 to 0.6 in x.
    if (top) k[i] = base + Vector3(topShift.x + sx * topScale.x, size.y, topShift.y + sz * topScale.y);
    else k[i] = base + Vector3(sx, 0, sz);
  }
  Hexahedron(k, uv);
}

void MeshBuilder::Cylinder(float bottom, float top, float height, int n, const UvRect& side,
                           const UvRect& cap, Shading shading) {
  n = std::max(n, 3);
  // The half step turns flat sides towards the axes: with n = 4 the corners lie at 45, 135, 225
  // and 315 degrees. The radius reaches the corners, so radius 1 gives a square about 1.41 wide.
  auto angle = [&](int i) { return 2 * kPi * i / n + kPi / n; };
  for (int i = 0; i < n; ++i) {
    float a0 = angle(i), a1 = angle(i + 1);
    Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    Vector3 tl = d0 * top + Vector3(0, height, 0), tr = d1 * top + Vector3(0, height, 0);
    Vector3 br = d1 * bottom, bl = d0 * bottom;
    float s0 = float(i) / n, s1 = float(i + 1) / n;
    Vector2 uTL = side.At(s0, 0), uTR = side.At(s1, 0), uBR = side.At(s1, 1), uBL = side.At(s0, 1);
    if (shading == Shading::Smooth) {
      auto normal = [&](const Vector3& d) {
        // Perpendicular to the slanted side, whose direction is d * (top - bottom) plus height
        // along y. A cone with bottom 1, top 0 and height 1 gets normals tilted up by 45 degrees.
        return Math::Normalize(d * height + Vector3(0, bottom - top, 0));
      };
      Vector3 n0 = normal(d0), n1 = normal(d1);
      Vector3 p1[3] = {tl, tr, br}, q1[3] = {n0, n1, n1};
      Vector2 w1[3] = {uTL, uTR, uBR};
      Triangle(p1, q1, w1);
      Vector3 p2[3] = {tl, br, bl}, q2[3] = {n0, n1, n0};
      Vector2 w2[3] = {uTL, uBR, uBL};
      Triangle(p2, q2, w2);
    } else {
      Triangle(tl, tr, br, uTL, uTR, uBR);
      Triangle(tl, br, bl, uTL, uBR, uBL);
    }
    // Caps, projected from above (top) and below (bottom).
    Vector3 ct(0, height, 0), cb(0, 0, 0);
    // Uses the unit direction, not the radius, so a cap of any size fills the same circle in
    // `cap`. The bottom version flips x because it is seen from below.
    auto topUv = [&](const Vector3& d) { return cap.At((d.x + 1) * 0.5f, (1 - d.z) * 0.5f); };
    auto bottomUv = [&](const Vector3& d) { return cap.At((1 - d.x) * 0.5f, (1 - d.z) * 0.5f); };
    if (top > 0) Triangle(ct, tr, tl, topUv({0, 0, 0}), topUv(d1), topUv(d0));
    if (bottom > 0) Triangle(cb, bl, br, bottomUv({0, 0, 0}), bottomUv(d0), bottomUv(d1));
  }
}

void MeshBuilder::LatheImpl(const std::vector<Vector2>& prof, int n, const UvRect& uv,
                            Shading shading, const std::vector<float>* jitter) {
  n = std::max(n, 3);
  const int k = static_cast<int>(prof.size());
  if (k < 2) return;
  // t along the profile by length, so the texture is not squeezed on short segments.
  std::vector<float> t(k, 0);
  for (int j = 1; j < k; ++j) t[j] = t[j - 1] + glm::length(prof[j] - prof[j - 1]);
  // t.back() is overwritten only in the last step, so every entry is divided by the full length.
  // Segments of length 1 and 3 give 0, 0.25 and 1.
  for (float& v : t) v = t.back() > 0 ? v / t.back() : 0;
  // Profile normals (pointing out of the silhouette) averaged at each point.
  std::vector<Vector2> pn(k, Vector2(0));
  for (int j = 0; j + 1 < k; ++j) {
    Vector2 d = prof[j + 1] - prof[j];
    // Turns the segment a quarter towards the outside, which holds for a profile listed top down:
    // (0, -1) gives (1, 0). Listed bottom up, both normals and winding would face inwards.
    Vector2 out = glm::length(d) > 0 ? glm::normalize(Vector2(-d.y, d.x)) : Vector2(0);
    pn[j] += out;
    pn[j + 1] += out;
  }
  auto angle = [&](int i) { return 2 * kPi * i / n; };
  auto position = [&](int j, int i) {
    float a = angle(i % n), scale = 1;
    // The table holds n entries per profile point. A point on the axis uses its first entry for
    // all columns, otherwise the pole would tear into n separate points.
    if (jitter) scale += (*jitter)[prof[j].x == 0 ? j * n : j * n + i % n];
    return Vector3(prof[j].x * std::cos(a), prof[j].y, prof[j].x * std::sin(a)) * scale;
  };
  auto normal = [&](int j, int i) {
    float a = angle(i % n);
    Vector2 m = glm::length(pn[j]) > 0 ? glm::normalize(pn[j]) : Vector2(0, 1);
    return Vector3(m.x * std::cos(a), m.y, m.x * std::sin(a));
  };
  for (int j = 0; j + 1 < k; ++j)
    for (int i = 0; i < n; ++i) {
      // position wraps i + 1 back to column 0, so the seam closes exactly, while the uv below
      // keeps the unwrapped value and reaches s = 1 there.
      Vector3 p[4] = {position(j, i), position(j, i + 1), position(j + 1, i + 1), position(j + 1, i)};
      Vector2 w[4] = {uv.At(float(i) / n, t[j]), uv.At(float(i + 1) / n, t[j]),
                      uv.At(float(i + 1) / n, t[j + 1]), uv.At(float(i) / n, t[j + 1])};
      if (shading == Shading::Smooth) {
        Vector3 q[4] = {normal(j, i), normal(j, i + 1), normal(j + 1, i + 1), normal(j + 1, i)};
        Vector3 p1[3] = {p[0], p[1], p[2]}, q1[3] = {q[0], q[1], q[2]};
        Vector2 w1[3] = {w[0], w[1], w[2]};
        Triangle(p1, q1, w1);
        Vector3 p2[3] = {p[0], p[2], p[3]}, q2[3] = {q[0], q[2], q[3]};
        Vector2 w2[3] = {w[0], w[2], w[3]};
        Triangle(p2, q2, w2);
      } else {
        Triangle(p[0], p[1], p[2], w[0], w[1], w[2]);
        Triangle(p[0], p[2], p[3], w[0], w[2], w[3]);
      }
    }
}

void MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments, const UvRect& uv,
                        Shading shading) {
  LatheImpl(profile, segments, uv, shading, nullptr);
}

static std::vector<Vector2> SphereProfile(float radius, int rings) {
  std::vector<Vector2> prof;
  rings = std::max(rings, 2);
  for (int j = 0; j <= rings; ++j) {
    float phi = kPi * j / rings;
    // The poles are set to exactly 0 because the sine of a float pi is not, and LatheImpl tests
    // for x == 0 to find points on the axis.
    prof.push_back({j == 0 || j == rings ? 0.0f : radius * std::sin(phi), radius * std::cos(phi)});
  }
  return prof;
}

void MeshBuilder::Sphere(float radius, int segments, int rings, const UvRect& uv, Shading shading) {
  LatheImpl(SphereProfile(radius, rings), segments, uv, shading, nullptr);
}

void MeshBuilder::Rock(float radius, int segments, int rings, float jitter, unsigned seed,
                       const UvRect& uv) {
  auto prof = SphereProfile(radius, rings);
  // Must use the same minimum of 3 segments as LatheImpl, which indexes this table by its own
  // clamped count.
  std::vector<float> j(prof.size() * std::max(segments, 3));
  // Maps the hash from 0..1 to -jitter..jitter: 0.75 with jitter 0.2 gives 0.1, a vertex 10%
  // further out.
  for (size_t i = 0; i < j.size(); ++i) j[i] = (Hash01(seed, static_cast<uint32_t>(i)) * 2 - 1) * jitter;
  LatheImpl(prof, segments, uv, Shading::Flat, &j);
}

void MeshBuilder::Capsule(const Vector3& a, const Vector3& b, float r, int segments,
                          const UvRect& uv, Shading shading) {
  Vector3 d = b - a;
  float len = glm::length(d);
  Vector3 dir = len > 1e-6f ? d / len : Vector3(0, 1, 0);
  Quaternion q;
  float c = glm::dot(Vector3(0, 1, 0), dir);
  // Straight down, the cross product with +y vanishes and gives no axis, so a half turn about x is
  // used instead.
  if (c < -0.9999f) q = Math::AngleAxis(180, {1, 0, 0});
  else q = Math::AngleAxis(std::acos(std::clamp(c, -1.0f, 1.0f)) * Math::Rad2Deg,
                           glm::cross(Vector3(0, 1, 0), dir));
  std::vector<Vector2> prof;
  const int half = 3;
  // Built in a frame with `a` at the origin and `b` at y = len, from the far tip down. Both loops
  // include the 90 degree point, and the band between those two is the straight side; with len 0
  // it collapses and is dropped.
  for (int j = 0; j <= half; ++j) {
    float phi = kPi * 0.5f * j / half;
    prof.push_back({j == 0 ? 0.0f : r * std::sin(phi), len + r * std::cos(phi)});
  }
  for (int j = 0; j <= half; ++j) {
    float phi = kPi * 0.5f + kPi * 0.5f * j / half;
    prof.push_back({j == half ? 0.0f : r * std::sin(phi), r * std::cos(phi)});
  }
  Push(Math::TRS(a, q, Vector3(1)));
  LatheImpl(prof, segments, uv, shading, nullptr);
  Pop();
}

void MeshBuilder::Extrude(const std::vector<Vector2>& profileIn, float x0, float x1,
                          const UvRect& capUv, const std::vector<UvRect>& edgeUv) {
  if (profileIn.size() < 3) return;
  std::vector<Vector2> p = profileIn;  // (z, y)
  float area = 0;
  // Sums to twice the signed area; only the sign is used, positive for counter-clockwise.
  for (size_t i = 0; i < p.size(); ++i) area += Cross2(p[i], p[(i + 1) % p.size()]);
  std::vector<int> edgeOf(p.size());
  for (size_t i = 0; i < p.size(); ++i) edgeOf[i] = static_cast<int>(i);
  if (area < 0) {
    // Make it counter-clockwise in (z, y); remember which caller edge each new edge is.
    std::reverse(p.begin(), p.end());
    // After reversal, edge i joins old points n - 1 - i and n - 2 - i, which is old edge n - 2 -
    // i. Adding n keeps the unsigned value from wrapping below zero at the last edge: n = 4 gives
    // 2, 1, 0, 3.
    for (size_t i = 0; i < p.size(); ++i)
      edgeOf[i] = static_cast<int>((2 * p.size() - i - 2) % p.size());
  }
  if (x1 < x0) std::swap(x0, x1);
  Vector2 lo = p[0], hi = p[0];
  for (auto& q : p) lo = glm::min(lo, q), hi = glm::max(hi, q);
  Vector2 span = glm::max(hi - lo, Vector2(1e-6f));
  auto at = [](float x, Vector2 q) { return Vector3(x, q.y, q.x); };
  // +x cap seen from +x: right is +z, up is +y. -x cap: right is -z.
  auto rightUv = [&](Vector2 q) { return capUv.At((q.x - lo.x) / span.x, (hi.y - q.y) / span.y); };
  auto leftUv = [&](Vector2 q) { return capUv.At((hi.x - q.x) / span.x, (hi.y - q.y) / span.y); };
  std::vector<int> tris = EarClip(p);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    Vector2 a = p[tris[t]], b = p[tris[t + 1]], c = p[tris[t + 2]];
    // EarClip's triangles are counter-clockwise seen from +x, so this cap swaps b and c to become
    // clockwise. Seen from -x they are already clockwise.
    Triangle(at(x1, a), at(x1, c), at(x1, b), rightUv(a), rightUv(c), rightUv(b));
    Triangle(at(x0, a), at(x0, b), at(x0, c), leftUv(a), leftUv(b), leftUv(c));
  }
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()];
    size_t e = static_cast<size_t>(edgeOf[i]);
    // With no edge rectangles the sides reuse the cap's; a list that is too short repeats its last
    // entry.
    const UvRect& r = edgeUv.empty() ? capUv : edgeUv[std::min(e, edgeUv.size() - 1)];
    // s runs along x and t from a to b, which is counter-clockwise around the profile whichever
    // way the caller listed it.
    Quad(at(x0, a), at(x1, a), at(x1, b), at(x0, b), r);
  }
}

void MeshBuilder::Append(const Mesh& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vector3 p[3], n[3];
    Vector2 uv[3];
    for (int i = 0; i < 3; ++i) {
      uint32_t v = m.indices[t + i];
      p[i] = m.positions[v];
      // Normals or uvs whose count differs from the positions are ignored as a whole, in favour of
      // straight up and (0, 0).
      n[i] = m.normals.size() == m.positions.size() ? m.normals[v] : Vector3(0, 1, 0);
      uv[i] = m.uvs.size() == m.positions.size() ? m.uvs[v] : Vector2(0);
    }
    Triangle(p, n, uv);
  }
}

Mesh MeshBuilder::Take(const std::string& name) {
  // Share identical vertices (same position, normal and uv bit for bit).
  struct Key {
    float v[8];
    // Comparing bits agrees with the hash, which also works on bits; 0 and -0 therefore stay
    // separate vertices. Flat-shaded edges stay hard because their normals differ.
    bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint32_t bits[8];
      std::memcpy(bits, k.v, sizeof bits);
      size_t h = 1469598103934665603ull;
      for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
      return h;
    }
  };
  Mesh out;
  out.name = name;
  std::unordered_map<Key, uint32_t, KeyHash> seen;
  for (uint32_t index : mesh_.indices) {
    const Vector3& p = mesh_.positions[index];
    const Vector3& n = mesh_.normals[index];
    const Vector2& uv = mesh_.uvs[index];
    Key key{{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}};
    // The candidate index is the next free slot. If the key is already known, emplace leaves the
    // stored index alone and that one is reused.
    auto [it, inserted] = seen.emplace(key, static_cast<uint32_t>(out.positions.size()));
    if (inserted) {
      out.positions.push_back(p);
      out.normals.push_back(n);
      out.uvs.push_back(uv);
    }
    out.indices.push_back(it->second);
  }
  mesh_ = Mesh();
  // Also discards any Push left without its Pop.
  stack_.assign(1, Matrix4(1.0f));
  return out;
}

float SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vector3& a = m.positions[m.indices[t]];
    const Vector3& b = m.positions[m.indices[t + 1]];
    const Vector3& c = m.positions[m.indices[t + 2]];
    // Six times the signed volume of the tetrahedron from the origin to this triangle. Over a
    // closed mesh the parts outside cancel, so its position does not matter: a unit box gives 1,
    // inside out -1.
    v += glm::dot(a, glm::cross(b, c));
  }
  return static_cast<float>(v / 6.0);
}

}  // namespace hl::baker
