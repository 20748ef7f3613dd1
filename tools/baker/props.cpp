#include "tools/baker/props.h"

#include <cmath>

#include "tools/baker/palette.h"
#include "tools/baker/textures.h"

namespace hl::baker {

namespace {

constexpr float kPi = 3.14159265f;

void Block(MeshBuilder& b, const Vector3& center, const Vector3& size, Swatch s) {
  b.Box(center, size, BoxUv::All(Pal(s)));
}

// Red and white kerb blocks along x = `x`, from z0 to z1.
void Kerb(MeshBuilder& b, float x, float z0, float z1, float top) {
  int n = static_cast<int>(std::round((z1 - z0) / 0.5f));
  float step = (z1 - z0) / n;
  for (int i = 0; i < n; ++i)
    Block(b, {x, top + 0.06f, z0 + step * (i + 0.5f)}, {0.2f, 0.12f, step},
          i % 2 ? Swatch::White : Swatch::HazardRed);
}

// A slab whose top is at y = 0, as wide as the road and `length` long from z0.
void Slab(MeshBuilder& b, float width, float z0, float length) {
  b.Box({0, -0.2f, z0 + length * 0.5f}, {width, 0.4f, length},
        BoxUv{Pal(Swatch::Stone), Pal(Swatch::Stone), Pal(Swatch::Concrete), Pal(Swatch::DarkGrey),
              Pal(Swatch::Stone), Pal(Swatch::Stone)});
  b.Box({0, -0.55f, z0 + length * 0.5f}, {width - 0.2f, 0.3f, length - 0.2f}, BoxUv::All(Pal(Swatch::Rock)));
  Kerb(b, -width * 0.5f + 0.1f, z0, z0 + length, 0);
  Kerb(b, width * 0.5f - 0.1f, z0, z0 + length, 0);
}

Mesh RoadStart() {
  MeshBuilder b;
  Slab(b, 3.2f, -3.0f, 3.0f);
  // A white start line across the slab's front and arrow marks.
  Block(b, {0, 0.005f, -0.2f}, {2.6f, 0.01f, 0.15f}, Swatch::White);
  for (float x : {-0.7f, 0.7f}) {
    Block(b, {x, 0.005f, -1.6f}, {0.12f, 0.01f, 0.6f}, Swatch::White);
    b.Push({x, 0.0f, -1.2f});
    b.Triangle({-0.2f, 0.01f, 0}, {0, 0.01f, 0.3f}, {0.2f, 0.01f, 0}, Pal(Swatch::White).min,
               Pal(Swatch::White).min, Pal(Swatch::White).min);
    b.Pop();
  }
  return b.Take("RoadStart");
}

Mesh RoadEnd() {
  MeshBuilder b;
  Slab(b, 4.4f, 0.0f, 4.4f);
  // A raised round podium for the reward chest.
  b.Push({0, 0, 2.4f});
  b.Cylinder(1.0f, 0.95f, 0.12f, 16, Pal(Swatch::Gold), Pal(Swatch::Yellow));
  b.Pop();
  return b.Take("RoadEnd");
}

Mesh FinishLine() {
  // Uses "Textures/Checker": the strip on the road and an arch with a chequered banner.
  MeshBuilder b;
  b.Box({0, 0.01f, 0}, {3.2f, 0.02f, 0.8f},
        BoxUv{CheckerPoint(CheckerSwatch::Dark), CheckerPoint(CheckerSwatch::Dark), CheckerStrip(),
              CheckerPoint(CheckerSwatch::Dark), CheckerPoint(CheckerSwatch::Dark),
              CheckerPoint(CheckerSwatch::Dark)});
  for (float s : {-1.0f, 1.0f}) {
    b.Push({s * 1.75f, 0, 0});
    b.Cylinder(0.12f, 0.1f, 2.4f, 10, CheckerPoint(CheckerSwatch::Red), CheckerPoint(CheckerSwatch::White),
               Shading::Smooth);
    b.Cylinder(0.2f, 0.2f, 0.15f, 10, CheckerPoint(CheckerSwatch::Metal), CheckerPoint(CheckerSwatch::Metal));
    b.Pop();
    b.Push({s * 1.75f, 2.45f, 0});
    b.Sphere(0.16f, 10, 6, CheckerPoint(CheckerSwatch::Yellow), Shading::Smooth);
    b.Pop();
  }
  b.Box({0, 2.2f, 0}, {3.4f, 0.5f, 0.1f},
        BoxUv{CheckerPoint(CheckerSwatch::Red), CheckerPoint(CheckerSwatch::Red),
              CheckerPoint(CheckerSwatch::Red), CheckerPoint(CheckerSwatch::Red), CheckerStrip(),
              CheckerStrip()});
  b.Box({0, 2.48f, 0}, {3.5f, 0.06f, 0.14f}, BoxUv::All(CheckerPoint(CheckerSwatch::Red)));
  b.Box({0, 1.92f, 0}, {3.5f, 0.06f, 0.14f}, BoxUv::All(CheckerPoint(CheckerSwatch::Red)));
  return b.Take("FinishLine");
}

// The chest is 0.8 wide, 0.45 tall and 0.55 deep; the lid's hinge runs along its top back edge,
// at (0, 0.45, -0.275) in the body's frame.
constexpr float kChestW = 0.8f, kChestH = 0.45f, kChestD = 0.55f;

Mesh ChestBody() {
  MeshBuilder b;
  b.Box({0, kChestH * 0.5f, 0}, {kChestW, kChestH, kChestD},
        BoxUv::SidesCaps(Pal(Swatch::Wood), Pal(Swatch::TrunkDark)));
  b.Box({0, kChestH - 0.01f, 0}, {kChestW - 0.06f, 0.02f, kChestD - 0.06f}, BoxUv::All(Pal(Swatch::TrunkDark)));
  for (float x : {-0.3f, 0.3f})
    b.Box({x, kChestH * 0.5f, 0}, {0.07f, kChestH + 0.01f, kChestD + 0.02f}, BoxUv::All(Pal(Swatch::Gold)));
  b.Box({0, 0.03f, 0}, {kChestW + 0.02f, 0.06f, kChestD + 0.02f}, BoxUv::All(Pal(Swatch::GoldDark)));
  b.Box({0, kChestH - 0.08f, kChestD * 0.5f + 0.02f}, {0.12f, 0.14f, 0.04f}, BoxUv::All(Pal(Swatch::Gold)));
  b.Box({0, kChestH - 0.1f, kChestD * 0.5f + 0.042f}, {0.03f, 0.05f, 0.01f}, BoxUv::All(Pal(Swatch::Black)));
  return b.Take("ChestBody");
}

Mesh ChestLid() {
  // Origin on the hinge; the lid reaches forward (+z) over the body and opens by turning about
  // x (negative angles lift its front).
  MeshBuilder b;
  const float d = kChestD + 0.02f, w = kChestW + 0.02f;
  std::vector<Vector2> arch;  // (z, y) half-round lid profile
  for (int i = 0; i <= 8; ++i) {
    float a = kPi * i / 8;
    arch.push_back({d * 0.5f + d * 0.5f * std::cos(a), 0.02f + 0.2f * std::sin(a)});
  }
  arch.push_back({0.0f, 0.0f});
  arch.push_back({d, 0.0f});
  b.Push({0, 0, -0.01f});
  b.Extrude(arch, -w * 0.5f, w * 0.5f, Pal(Swatch::Wood), {Pal(Swatch::Wood)});
  for (float x : {-0.3f, 0.3f}) {
    std::vector<Vector2> band;
    for (int i = 0; i <= 8; ++i) {
      float a = kPi * i / 8;
      band.push_back({d * 0.5f + (d * 0.5f + 0.012f) * std::cos(a), 0.02f + 0.212f * std::sin(a)});
    }
    band.push_back({-0.012f, 0.0f});
    band.push_back({d + 0.012f, 0.0f});
    b.Extrude(band, x - 0.035f, x + 0.035f, Pal(Swatch::Gold), {Pal(Swatch::Gold)});
  }
  b.Box({0, 0.05f, d + 0.015f}, {0.1f, 0.08f, 0.03f}, BoxUv::All(Pal(Swatch::Gold)));
  b.Pop();
  return b.Take("ChestLid");
}

// A gold coin standing up, facing +z; origin at its centre. `rim` adds the raised edge.
void CoinShape(MeshBuilder& b, float radius, float thickness, bool rim, int segments) {
  const float t = thickness * 0.5f, r = radius;
  b.Push({0, 0, 0}, {90, 0, 0});  // lathe axis (y) onto z
  if (rim)
    b.Lathe({{0, t * 0.7f}, {r * 0.72f, t * 0.7f}, {r * 0.8f, t}, {r, t}, {r, -t}, {r * 0.8f, -t},
             {r * 0.72f, -t * 0.7f}, {0, -t * 0.7f}},
            segments, Pal(Swatch::Gold), Shading::Flat);
  else
    b.Cylinder(r, r, thickness, segments, Pal(Swatch::GoldDark), Pal(Swatch::Gold));
  b.Pop();
}

Mesh Coin() {
  MeshBuilder b;
  CoinShape(b, 0.3f, 0.08f, true, 16);
  // A raised star on both faces.
  for (float side : {1.0f, -1.0f}) {
    b.Push({0, 0, side * 0.025f}, {0, side > 0 ? 0.0f : 180.0f, 0});
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
      float a = kPi / 2 + i * kPi / 5, rr = i % 2 ? 0.07f : 0.16f;
      star.push_back({std::cos(a) * rr, std::sin(a) * rr});
    }
    // Extrude works on (z, y) profiles along x; turn it to stand on the coin's face.
    b.Push({0, 0, 0}, {0, -90, 0});
    std::vector<Vector2> profile;
    for (auto& p : star) profile.push_back({-p.x, p.y});
    b.Extrude(profile, 0.0f, 0.02f, Pal(Swatch::Yellow), {Pal(Swatch::GoldDark)});
    b.Pop();
    b.Pop();
  }
  return b.Take("Coin");
}

Mesh CoinPile() {
  MeshBuilder b;
  // Coins lying flat in a mound, plus a few standing ones on top. A bonus road places dozens of
  // piles in view at once: the coins are kept to a few segments each.
  int n = 0;
  for (int layer = 0; layer < 4; ++layer) {
    int count = 9 - layer * 2;
    float ring = 0.45f - layer * 0.12f;
    for (int i = 0; i < count; ++i, ++n) {
      float a = 2 * kPi * i / count + layer * 0.7f;
      float rr = i == 0 ? 0.0f : ring;
      b.Push({std::cos(a) * rr, 0.04f + layer * 0.07f, std::sin(a) * rr},
             {-90 + Hash01(n, 1) * 16 - 8, Hash01(n, 2) * 360, 0});
      CoinShape(b, 0.2f, 0.06f, false, 8);
      b.Pop();
    }
  }
  for (int i = 0; i < 3; ++i) {
    float a = 2 * kPi * i / 3;
    b.Push({std::cos(a) * 0.15f, 0.42f, std::sin(a) * 0.15f}, {0, i * 60.0f + 20, 15});
    CoinShape(b, 0.2f, 0.06f, true, 10);
    b.Pop();
  }
  return b.Take("CoinPile");
}

Mesh Bob() {
  // Pivot at the origin, hanging down -y; swings about z.
  MeshBuilder b;
  b.Push({0, 0, -0.2f}, {90, 0, 0});
  b.Cylinder(0.14f, 0.14f, 0.4f, 12, Pal(Swatch::MetalDark), Pal(Swatch::Metal), Shading::Smooth);  // hub on z
  b.Pop();
  b.Push({0, -2.3f, 0});
  b.Cylinder(0.06f, 0.06f, 2.3f, 8, Pal(Swatch::Metal), Pal(Swatch::Metal), Shading::Smooth);
  b.Pop();
  b.Push({0, -2.75f, 0});
  b.Sphere(0.55f, 16, 10, Pal(Swatch::HazardRed), Shading::Smooth);
  b.Pop();
  b.Push({0, -2.75f - 0.06f, 0});
  b.Cylinder(0.57f, 0.57f, 0.12f, 16, Pal(Swatch::HazardYellow), Pal(Swatch::HazardYellow), Shading::Smooth);
  b.Pop();
  b.Push({0, -2.26f, 0});
  b.Cylinder(0.16f, 0.12f, 0.12f, 10, Pal(Swatch::MetalDark), Pal(Swatch::MetalDark));
  b.Pop();
  return b.Take("Bob");
}

Mesh Hammer() {
  // Pivot at the handle's end (the origin); the handle runs up +y, the head strikes along ±x.
  MeshBuilder b;
  b.Push({0, -0.15f, -0.25f}, {90, 0, 0});
  b.Cylinder(0.18f, 0.18f, 0.5f, 12, Pal(Swatch::MetalDark), Pal(Swatch::Metal));
  b.Pop();
  b.Cylinder(0.09f, 0.08f, 2.3f, 10, Pal(Swatch::Wood), Pal(Swatch::Wood), Shading::Smooth);
  b.Push({0.55f, 2.45f, 0}, {0, 0, 90});
  b.Cylinder(0.4f, 0.4f, 1.1f, 14, Pal(Swatch::HazardRed), Pal(Swatch::HazardYellow), Shading::Smooth);
  b.Pop();
  for (float x : {-0.35f, 0.35f}) {
    b.Push({x + 0.06f, 2.45f, 0}, {0, 0, 90});
    b.Cylinder(0.42f, 0.42f, 0.12f, 14, Pal(Swatch::HazardYellow), Pal(Swatch::HazardYellow), Shading::Smooth);
    b.Pop();
  }
  return b.Take("Hammer");
}

Mesh TurningBar() {
  // Turns about the vertical axis through its centre post; origin on the ground.
  MeshBuilder b;
  b.Cylinder(0.3f, 0.22f, 0.12f, 12, Pal(Swatch::MetalDark), Pal(Swatch::Metal));
  b.Cylinder(0.1f, 0.1f, 0.75f, 10, Pal(Swatch::Metal), Pal(Swatch::Metal), Shading::Smooth);
  b.Push({0, 0.5f, 0});
  b.Cylinder(0.18f, 0.18f, 0.3f, 12, Pal(Swatch::HazardYellow), Pal(Swatch::HazardYellow), Shading::Smooth);
  b.Pop();
  const int stripes = 10;
  for (int i = 0; i < stripes; ++i) {
    float x = -1.7f + (i + 0.5f) * 3.4f / stripes;
    Block(b, {x, 0.65f, 0}, {3.4f / stripes, 0.2f, 0.2f}, i % 2 ? Swatch::White : Swatch::HazardRed);
  }
  return b.Take("TurningBar");
}

Mesh ShuttleBlock() {
  MeshBuilder b;
  const int bands = 5;
  for (int i = 0; i < bands; ++i) {
    float x = -0.6f + (i + 0.5f) * 1.2f / bands;
    Block(b, {x, 0.45f, 0}, {1.2f / bands, 0.8f, 0.8f}, i % 2 ? Swatch::Charcoal : Swatch::HazardYellow);
  }
  Block(b, {0, 0.05f, 0}, {1.3f, 0.1f, 0.9f}, Swatch::MetalDark);
  Block(b, {0, 0.87f, 0}, {1.3f, 0.06f, 0.9f}, Swatch::MetalDark);
  // Warning lamps on top.
  for (float x : {-0.4f, 0.4f}) {
    b.Push({x, 0.9f, 0});
    b.Cylinder(0.08f, 0.06f, 0.12f, 8, Pal(Swatch::Orange), Pal(Swatch::Yellow));
    b.Pop();
  }
  return b.Take("ShuttleBlock");
}

Mesh Spinner() {
  // A cross spinning about the up axis; origin on the ground under the hub.
  MeshBuilder b;
  b.Cylinder(0.35f, 0.25f, 0.15f, 12, Pal(Swatch::MetalDark), Pal(Swatch::Metal));
  b.Cylinder(0.1f, 0.1f, 0.6f, 10, Pal(Swatch::Metal), Pal(Swatch::Metal), Shading::Smooth);
  b.Push({0, 0.45f, 0});
  b.Cylinder(0.2f, 0.2f, 0.25f, 12, Pal(Swatch::HazardRed), Pal(Swatch::HazardRed), Shading::Smooth);
  b.Pop();
  for (int arm = 0; arm < 4; ++arm) {
    b.Push({0, 0, 0}, {0, arm * 90.0f, 0});
    Block(b, {0, 0.58f, 0.7f}, {0.16f, 0.16f, 1.1f}, arm % 2 ? Swatch::White : Swatch::HazardRed);
    Block(b, {0, 0.58f, 1.28f}, {0.3f, 0.3f, 0.08f}, Swatch::HazardYellow);
    b.Pop();
  }
  return b.Take("Spinner");
}

Mesh SpringBlock() {
  // A block on a coil spring that squashes and hops.
  MeshBuilder b;
  b.Cylinder(0.42f, 0.4f, 0.08f, 14, Pal(Swatch::MetalDark), Pal(Swatch::Metal));
  for (int i = 0; i < 5; ++i) {
    b.Push({0, 0.1f + i * 0.08f, 0}, {i % 2 ? 6.0f : -6.0f, 0, 0});
    b.Cylinder(0.26f, 0.26f, 0.035f, 12, Pal(Swatch::Metal), Pal(Swatch::Metal), Shading::Smooth);
    b.Pop();
  }
  b.Cylinder(0.12f, 0.12f, 0.5f, 8, Pal(Swatch::MetalDark), Pal(Swatch::MetalDark));
  b.Box({0, 0.78f, 0}, {0.7f, 0.5f, 0.7f},
        BoxUv::SidesCaps(Pal(Swatch::Purple), Pal(Swatch::HazardYellow)));
  // Angry eyes on the front.
  for (float x : {-0.15f, 0.15f}) {
    b.Box({x, 0.85f, 0.355f}, {0.12f, 0.12f, 0.02f}, BoxUv::All(Pal(Swatch::White)));
    b.Box({x, 0.83f, 0.368f}, {0.05f, 0.06f, 0.01f}, BoxUv::All(Pal(Swatch::Black)));
  }
  return b.Take("SpringBlock");
}

Mesh HazardFrame() {
  // A gate over the road where a hazard stands: striped posts either side, a beam across, and a
  // lamp on each post. It stands taller than the swinging parts, so it shows first, and the
  // pendulums hang from its beam. Across the road along x; origin on the road's centre line.
  MeshBuilder b;
  constexpr float post = 3.8f, top = 3.6f;
  const int bands = 7;
  for (float side : {-1.0f, 1.0f}) {
    b.Push({side * post, 0, 0});
    b.Cylinder(0.26f, 0.22f, 0.16f, 10, Pal(Swatch::MetalDark), Pal(Swatch::Metal));
    b.Pop();
    for (int i = 0; i < bands; ++i) {
      const float h = top / bands;
      Block(b, {side * post, (i + 0.5f) * h, 0}, {0.2f, h, 0.2f}, i % 2 ? Swatch::Black : Swatch::HazardYellow);
    }
    b.Push({side * post, top + 0.1f, 0});
    b.Sphere(0.17f, 10, 6, Pal(Swatch::Orange), Shading::Smooth);
    b.Pop();
  }
  const int stripes = 12;
  for (int i = 0; i < stripes; ++i) {
    const float w = 2 * post / stripes;
    Block(b, {-post + (i + 0.5f) * w, top - 0.1f, 0}, {w, 0.2f, 0.22f}, i % 2 ? Swatch::Black : Swatch::HazardYellow);
  }
  return b.Take("HazardFrame");
}

Mesh FinishFlag() {
  // The base of the finish-zone confetti burst: a drum with a pennant on a pole.
  MeshBuilder b;
  b.Cylinder(0.3f, 0.34f, 0.25f, 12, Pal(Swatch::Purple), Pal(Swatch::Yellow));
  b.Push({0, 0.25f, 0});
  b.Cylinder(0.22f, 0.18f, 0.08f, 12, Pal(Swatch::Gold), Pal(Swatch::Gold));
  b.Pop();
  b.Cylinder(0.03f, 0.03f, 1.4f, 8, Pal(Swatch::White), Pal(Swatch::White), Shading::Smooth);
  b.Push({0, 1.42f, 0});
  b.Sphere(0.05f, 8, 4, Pal(Swatch::Gold), Shading::Smooth);
  b.Pop();
  b.Extrude({{0.0f, 1.35f}, {0.0f, 1.0f}, {0.5f, 1.18f}}, -0.012f, 0.012f, Pal(Swatch::HazardRed),
            {Pal(Swatch::HazardRed)});
  return b.Take("FinishFlag");
}

}  // namespace

void BakeProps(BakeContext& ctx) {
  ctx.BeginFamily("props");
  ctx.WriteGltf("Props/RoadStart", RoadStart(), kPaletteTexture);
  ctx.WriteGltf("Props/RoadEnd", RoadEnd(), kPaletteTexture);
  ctx.WriteGltf("Props/FinishLine", FinishLine(), kCheckerTexture);
  ctx.WriteGltf("Props/ChestBody", ChestBody(), kPaletteTexture);
  ctx.WriteGltf("Props/ChestLid", ChestLid(), kPaletteTexture);
  ctx.WriteGltf("Props/Coin", Coin(), kPaletteTexture);
  ctx.WriteGltf("Props/CoinPile", CoinPile(), kPaletteTexture);
  ctx.WriteGltf("Props/FinishFlag", FinishFlag(), kPaletteTexture);
  ctx.BeginFamily("hazards");
  ctx.WriteGltf("Bob", Bob(), kPaletteTexture);
  ctx.WriteGltf("Props/Hammer", Hammer(), kPaletteTexture);
  ctx.WriteGltf("Props/TurningBar", TurningBar(), kPaletteTexture);
  ctx.WriteGltf("Props/ShuttleBlock", ShuttleBlock(), kPaletteTexture);
  ctx.WriteGltf("Props/Spinner", Spinner(), kPaletteTexture);
  ctx.WriteGltf("Props/SpringBlock", SpringBlock(), kPaletteTexture);
  ctx.WriteGltf("Props/HazardFrame", HazardFrame(), kPaletteTexture);
}

}  // namespace hl::baker
