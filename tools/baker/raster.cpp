/*
 * Draws a mesh into an image in software. RasterMesh projects the vertices onto a grid twice the
 * target's size, fills triangles there with a depth test, texture lookup and lighting, then
 * reduces the grid and blends it over what the target already holds. The depth buffer lasts for
 * one call, so meshes drawn by separate calls layer in call order.
 */
#include "tools/baker/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl::baker {

namespace {
// Nearest texel, with coordinates outside 0 to 1 clamped instead of wrapped. On a texture 256
// wide, u = 0.5 reads column 128 and u = 1 gives 256, clamped to 255.
Color Sample(const Image& tex, Vector2 uv) {
  int x = std::clamp(static_cast<int>(uv.x * tex.Width()), 0, tex.Width() - 1);
  int y = std::clamp(static_cast<int>(uv.y * tex.Height()), 0, tex.Height() - 1);
  return tex.Get(x, y);
}
}  // namespace

void RasterMesh(Image& target, const Mesh& mesh, const Image& texture, const RasterView& view) {
  const int ss = 2, w = target.Width() * ss, h = target.Height() * ss;
  // Larger z is nearer the viewer, so an untouched sample starts infinitely far back.
  std::vector<float> depth(static_cast<size_t>(w) * h, -std::numeric_limits<float>::infinity());
  std::vector<Color> color(static_cast<size_t>(w) * h, Color::Clear());

  glm::mat3 rot = glm::mat3_cast(Math::AngleAxis(view.pitchDegrees, {1, 0, 0}) *
                                 Math::AngleAxis(view.yawDegrees, {0, 1, 0}));
  // Supersampled pixels per model unit: a target 128 high with worldHeight 2 gives 256 / 2 = 128.
  // worldHeight must not be zero.
  const float scale = h / view.worldHeight;
  const Vector3 key = Math::Normalize({-0.5f, 0.8f, 0.6f}), fill = Math::Normalize({0.7f, 0.2f, 0.4f});

  std::vector<Vector3> screen(mesh.positions.size()), normals(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vector3 p = rot * (mesh.positions[i] - view.lookAt);
    // The viewer stands at +z looking back, so the model's +x is on the picture's left.
    screen[i] = {w * 0.5f - p.x * scale, h * 0.5f - p.y * scale, p.z};
    normals[i] = rot * (i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 0, 1));
  }
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
    Vector3 a = screen[ia], b = screen[ib], c = screen[ic];
    // Twice the signed area. Dividing by it with its sign kept makes the weights positive inside
    // for either winding, so back faces are drawn too.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9f) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = a.z * w0 + b.z * w1 + c.z * w2;
        size_t k = static_cast<size_t>(y) * w + x;
        // At equal depth the triangle drawn first stays.
        if (z <= depth[k]) continue;
        Vector3 n = Math::Normalize(normals[ia] * w0 + normals[ib] * w1 + normals[ic] * w2);
        if (n.z < 0) n = -n;  // a sliver seen from behind still gets light
        Vector2 uv = mesh.uvs.size() == mesh.positions.size()
                         ? mesh.uvs[ia] * w0 + mesh.uvs[ib] * w1 + mesh.uvs[ic] * w2
                         : Vector2(0);
        Color tex = Sample(texture, uv);
        float light = 0.5f + 0.45f * std::max(0.0f, glm::dot(n, key)) +
                      0.15f * std::max(0.0f, glm::dot(n, fill));
        depth[k] = z;
        color[k] = {std::min(tex.r * light, 1.0f), std::min(tex.g * light, 1.0f),
                    std::min(tex.b * light, 1.0f), 1};
      }
  }
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) {
      Color sum(0, 0, 0, 0);
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          const Color& c = color[static_cast<size_t>(y * ss + j) * w + x * ss + i];
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      if (sum.a <= 0) continue;
      // Colour is averaged over covered samples only, and coverage becomes the alpha: one covered
      // sample of four blends its full colour at 0.25, so outlines don't darken.
      target.Blend(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1}, sum.a / (ss * ss));
    }
}

}  // namespace hl::baker
