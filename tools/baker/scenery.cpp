/*
 * Builds the low-polygon roadside props as meshes and writes each as a glTF file on the shared
 * palette texture. Small helpers wrap MeshBuilder's primitives with a flat swatch colour, and
 * where they move the frame they also restore it. Each prop function stacks such shapes in a local
 * builder and ends with Take under the prop's name. SceneryThemes lists those functions by theme,
 * and BakeScenery walks the list and calls them. Props share no state, so one can be changed
 * alone, but a new one is baked only once it is in the table.
 */
#include "tools/baker/scenery.h"

#include <cmath>
#include <functional>

#include "tools/baker/palette.h"

namespace hl::baker {

namespace {

constexpr float kPi = 3.14159265f;

void Block(MeshBuilder& b, const Vector3& center, const Vector3& size, Swatch s) {
  b.Box(center, size, BoxUv::All(Pal(s)));
}
// Rings follow from the segments but never drop below four: 10 segments give 6 rings, 8 give 5,
// and 4 or 5 give 4. The sphere is built at the origin of the pushed frame, so the scale squashes
// it about its own centre.
void Ball(MeshBuilder& b, const Vector3& c, float r, Swatch s, Vector3 scale = Vector3(1), int seg = 10) {
  b.Push(c, Vector3(0), scale);
  b.Sphere(r, seg, std::max(4, seg / 2 + 1), Pal(s), Shading::Flat);
  b.Pop();
}
// Grows upward from base, with radius r0 at the foot and r1 at the top. The turn is about the
// foot: {90, 0, 0} lays the post along +z and {0, 0, -90} along +x.
void Post(MeshBuilder& b, const Vector3& base, float r0, float r1, float h, Swatch s, int seg = 8,
          Vector3 euler = Vector3(0)) {
  b.Push(base, euler);
  b.Cylinder(r0, r1, h, seg, Pal(s), Pal(s));
  b.Pop();
}
void Cone(MeshBuilder& b, const Vector3& base, float r, float h, Swatch side, Swatch under, int seg = 9) {
  b.Push(base);
  b.Cylinder(r, 0, h, seg, Pal(side), Pal(under));
  b.Pop();
}
// The seed goes to the rock's shape and also turns it 37 degrees a step, so neighbouring seeds
// face different ways: seed 3 turns 111 degrees, seed 5 turns 185.
void Stone(MeshBuilder& b, const Vector3& c, float r, Swatch s, unsigned seed, Vector3 scale = Vector3(1)) {
  b.Push(c, {0, seed * 37.0f, 0}, scale);
  b.Rock(r, 7, 5, 0.22f, seed, Pal(s));
  b.Pop();
}

// --- Meadow -----------------------------------------------------------------------------------

Mesh TreeRound() {
  MeshBuilder b;
  Post(b, {0, 0, 0}, 0.16f, 0.11f, 1.3f, Swatch::Trunk);
  // This ball reaches down to 1.75 - 0.8 = 0.95, so the trunk's top at 1.3 stays buried in leaves.
  // Raising the crown by more than 0.35 would bare the cut end.
  Ball(b, {0, 1.75f, 0}, 0.8f, Swatch::Leaf);
  Ball(b, {0.45f, 1.45f, 0.15f}, 0.5f, Swatch::Leaf);
  Ball(b, {-0.35f, 1.5f, -0.25f}, 0.55f, Swatch::LeafDark);
  Ball(b, {0.1f, 2.3f, -0.1f}, 0.45f, Swatch::GrassLight);
  return b.Take("TreeRound");
}

Mesh TreeTall() {
  MeshBuilder b;
  Post(b, {0, 0, 0}, 0.13f, 0.09f, 1.2f, Swatch::TrunkDark);
  Ball(b, {0, 2.1f, 0}, 0.6f, Swatch::Grass, {1, 1.9f, 1});
  Ball(b, {0.12f, 2.9f, 0.05f}, 0.35f, Swatch::GrassLight, {1, 1.4f, 1});
  return b.Take("TreeTall");
}

Mesh Bush() {
  MeshBuilder b;
  // Bushes line every road by the dozen: a few segments a ball, berries the fewest.
  Ball(b, {0, 0.3f, 0}, 0.42f, Swatch::LeafDark, {1.2f, 0.85f, 1}, 8);
  Ball(b, {0.38f, 0.25f, 0.1f}, 0.3f, Swatch::Leaf, Vector3(1), 8);
  Ball(b, {-0.35f, 0.22f, -0.05f}, 0.28f, Swatch::Leaf, Vector3(1), 8);
  for (int i = 0; i < 5; ++i) {
    float a = i * 1.3f;
    Ball(b, {std::cos(a) * 0.35f, 0.5f + (i % 2) * 0.08f, std::sin(a) * 0.3f}, 0.06f, Swatch::Red, Vector3(1), 4);
  }
  return b.Take("Bush");
}

Mesh Flowers() {
  MeshBuilder b;
  const Swatch petals[] = {Swatch::Pink, Swatch::Yellow, Swatch::White, Swatch::Purple, Swatch::Magenta};
  Ball(b, {0, 0.04f, 0}, 0.4f, Swatch::GrassDark, {1.2f, 0.15f, 1.0f}, 8);
  for (int i = 0; i < 7; ++i) {
    // Steps of 2.4 radians are close to the golden angle, so the flowers don't line up in rows.
    // The same i % 3 sets distance and height: stems 0.35, 0.45 and 0.55 tall stand 0.12, 0.18 and
    // 0.24 out.
    float a = i * 2.4f, r = 0.12f + 0.06f * (i % 3);
    Vector3 base{std::cos(a) * r, 0, std::sin(a) * r};
    float h = 0.35f + 0.1f * (i % 3);
    Post(b, base, 0.015f, 0.012f, h, Swatch::Grass, 4);
    // The petals as one five-sided cushion: a flower is a few pixels across on the screen, and a
    // patch is placed dozens of times along a road.
    Ball(b, base + Vector3(0, h, 0), 0.085f, petals[i % 5], {1, 0.35f, 1}, 5);
    Ball(b, base + Vector3(0, h + 0.02f, 0), 0.03f, Swatch::Orange, Vector3(1), 4);
  }
  return b.Take("Flowers");
}

Mesh RockGrey() {
  MeshBuilder b;
  Stone(b, {0, 0.3f, 0}, 0.55f, Swatch::Rock, 3, {1.2f, 0.7f, 1});
  Stone(b, {0.55f, 0.15f, 0.2f}, 0.28f, Swatch::RockDark, 5);
  Ball(b, {-0.1f, 0.62f, 0.05f}, 0.2f, Swatch::Moss, {1.3f, 0.35f, 1.1f}, 7);
  return b.Take("Rock");
}

Mesh Mushroom() {
  MeshBuilder b;
  Post(b, {0, 0, 0}, 0.12f, 0.09f, 0.4f, Swatch::Cream, 8);
  b.Push({0, 0.38f, 0});
  // Points are radius and height, from the crown out to the rim and back to the axis to close the
  // underside, which meets the axis at 0.38 + 0.02 = 0.4, just where the stem ends.
  b.Lathe({{0, 0.3f}, {0.22f, 0.26f}, {0.38f, 0.12f}, {0.42f, 0.0f}, {0, 0.02f}}, 12, Pal(Swatch::Red));
  b.Pop();
  for (int i = 0; i < 6; ++i) {
    float a = i * 1.05f;
    Ball(b, {std::cos(a) * 0.24f, 0.6f, std::sin(a) * 0.24f}, 0.05f, Swatch::White, {1, 0.5f, 1}, 6);
  }
  Ball(b, {0, 0.69f, 0}, 0.06f, Swatch::White, {1, 0.5f, 1}, 6);
  return b.Take("Mushroom");
}

Mesh Fence() {
  MeshBuilder b;
  for (int i = 0; i < 4; ++i) {
    float x = -1.2f + i * 0.8f;
    Block(b, {x, 0.4f, 0}, {0.12f, 0.8f, 0.12f}, Swatch::WoodLight);
    // The 45 degree turn squares the four-sided cap with the post, and its radius of 0.085 is the
    // corner distance of a post 0.12 wide: 0.06 * 1.414.
    b.Push({x, 0.8f, 0}, {0, 45, 0});
    b.Cylinder(0.085f, 0, 0.1f, 4, Pal(Swatch::WoodLight), Pal(Swatch::WoodLight));
    b.Pop();
  }
  for (float y : {0.3f, 0.6f}) Block(b, {0, y, 0.08f}, {2.6f, 0.1f, 0.05f}, Swatch::Wood);
  return b.Take("Fence");
}

// --- Desert -----------------------------------------------------------------------------------

Mesh Saguaro() {
  MeshBuilder b;
  const UvRect green = Pal(Swatch::Cactus);
  b.Capsule({0, 0.1f, 0}, {0, 2.1f, 0}, 0.22f, 8, green, Shading::Flat);
  // Each arm is two capsules of equal radius that share the elbow point, here (0.55, 0.9, 0). Both
  // copies of the point must move together.
  b.Capsule({0.15f, 0.9f, 0}, {0.55f, 0.9f, 0}, 0.13f, 7, green, Shading::Flat);
  b.Capsule({0.55f, 0.9f, 0}, {0.55f, 1.5f, 0}, 0.13f, 7, green, Shading::Flat);
  b.Capsule({-0.15f, 1.2f, 0}, {-0.5f, 1.2f, 0}, 0.12f, 7, green, Shading::Flat);
  b.Capsule({-0.5f, 1.2f, 0}, {-0.5f, 1.75f, 0}, 0.12f, 7, green, Shading::Flat);
  Ball(b, {0, 2.35f, 0}, 0.08f, Swatch::Pink, Vector3(1), 6);
  return b.Take("Saguaro");
}

Mesh BarrelCactus() {
  MeshBuilder b;
  b.Lathe({{0, 0.6f}, {0.2f, 0.56f}, {0.33f, 0.4f}, {0.35f, 0.2f}, {0.3f, 0.02f}, {0, 0}}, 10,
          Pal(Swatch::CactusDark));
  for (int i = 0; i < 3; ++i) {
    float a = i * 2.1f;
    Ball(b, {std::cos(a) * 0.08f, 0.62f, std::sin(a) * 0.08f}, 0.06f, Swatch::Yellow, Vector3(1), 6);
  }
  Stone(b, {0.4f, 0.08f, 0.15f}, 0.14f, Swatch::SandDark, 8);
  return b.Take("BarrelCactus");
}

Mesh Palm() {
  MeshBuilder b;
  // A curved trunk of tapering segments.
  Vector3 p{0, 0, 0};
  // p and lean carry the trunk's top from one segment to the next. A segment is 0.45 long but p
  // moves only 0.44 along it, so the next one starts slightly inside and the bend opens no gap.
  // The lean grows from 0 to 30 degrees over seven segments, and the sine and cosine below match
  // the -lean turn about z. After the loop p is the crown that the fronds start from.
  float lean = 0;
  for (int i = 0; i < 7; ++i) {
    b.Push(p, {0, 0, -lean});
    b.Cylinder(0.18f - i * 0.015f, 0.16f - i * 0.015f, 0.45f, 7, Pal(i % 2 ? Swatch::Trunk : Swatch::WoodLight),
               Pal(Swatch::Trunk));
    b.Pop();
    float a = lean * Math::Deg2Rad;
    p += Vector3(std::sin(a), std::cos(a), 0) * 0.44f;
    lean += 5;
  }
  // Fronds: long flat leaves drooping from the crown.
  for (int i = 0; i < 7; ++i) {
    // The outer frame turns the frond round the trunk, about 51 degrees from the last, and the
    // inner one pitches it in its own direction. Each needs its own Pop.
    b.Push(p, {0, i * 360.0f / 7, 0});
    b.Push({0, 0, 0}, {-25, 0, 0});
    b.TaperedBox({0, -0.03f, 0}, {0.32f, 0.05f, 1.3f}, {0.2f, 0.8f}, {0, 0.35f},
                 BoxUv::All(Pal(i % 2 ? Swatch::Leaf : Swatch::Grass)));
    b.Pop();
    b.Pop();
  }
  Ball(b, p + Vector3(0.1f, -0.12f, 0.08f), 0.1f, Swatch::Brown, Vector3(1), 6);
  Ball(b, p + Vector3(-0.08f, -0.13f, 0.1f), 0.1f, Swatch::Brown, Vector3(1), 6);
  return b.Take("Palm");
}

Mesh Mesa() {
  MeshBuilder b;
  // This frame stays open until the last Pop, so the three tiers share the 20 degree turn. Each
  // tier starts where the one below ends, at 0.7 and then 1.3, on a narrower foot that leaves a
  // ledge.
  b.Push({0, 0, 0}, {0, 20, 0});
  b.Cylinder(1.2f, 1.0f, 0.7f, 7, Pal(Swatch::Terracotta), Pal(Swatch::Clay));
  b.Push({0.1f, 0.7f, 0});
  b.Cylinder(0.9f, 0.75f, 0.6f, 7, Pal(Swatch::Clay), Pal(Swatch::Sand));
  b.Pop();
  b.Push({0.15f, 1.3f, 0.05f});
  b.Cylinder(0.7f, 0.65f, 0.25f, 7, Pal(Swatch::Terracotta), Pal(Swatch::SandDark));
  b.Pop();
  b.Pop();
  return b.Take("Mesa");
}

Mesh Skull() {
  MeshBuilder b;
  // A cattle skull resting on the sand.
  Ball(b, {0, 0.18f, 0}, 0.2f, Swatch::Bone, {1.0f, 0.85f, 1.1f}, 8);
  b.TaperedBox({0, 0.05f, 0.12f}, {0.2f, 0.18f, 0.3f}, {0.8f, 0.7f}, {0, 0.05f}, BoxUv::All(Pal(Swatch::Bone)));
  for (float s : {-1.0f, 1.0f}) {
    Ball(b, {s * 0.08f, 0.2f, 0.17f}, 0.045f, Swatch::Charcoal, Vector3(1), 6);
    b.Capsule({s * 0.15f, 0.25f, -0.02f}, {s * 0.38f, 0.3f, -0.05f}, 0.045f, 6, Pal(Swatch::Bone), Shading::Flat);
    b.Push({s * 0.38f, 0.3f, -0.05f}, {0, 0, s * -60.0f});
    b.Cylinder(0.045f, 0, 0.18f, 6, Pal(Swatch::Bone), Pal(Swatch::Bone));
    b.Pop();
  }
  return b.Take("Skull");
}

Mesh DeadBush() {
  MeshBuilder b;
  // Draws one twig, then two shorter ones from its tip until depth runs out: depth 2 gives 1 + 2 +
  // 4 = 7 twigs, so three stems make 21. The tip is found by turning (0, len, 0) with the same
  // tilt and yaw that Push got; if the two differed, children would float off their parent.
  // Thickness follows length. Tilt grows from 25 to at most 75 degrees, so no twig dips below the
  // horizontal. std::function lets the lambda call itself by name.
  std::function<void(Vector3, float, float, float, int)> branch = [&](Vector3 base, float yaw, float tilt,
                                                                      float len, int depth) {
    b.Push(base, {tilt, yaw, 0});
    b.Cylinder(0.03f * len / 0.4f, 0.02f * len / 0.4f, len, 5, Pal(Swatch::Brown), Pal(Swatch::Brown));
    b.Pop();
    if (depth == 0) return;
    Quaternion q = Math::Euler(tilt, yaw, 0);
    Vector3 tip = base + q * Vector3(0, len, 0);
    branch(tip, yaw + 50, tilt + 25, len * 0.65f, depth - 1);
    branch(tip, yaw - 70, tilt + 20, len * 0.6f, depth - 1);
  };
  for (int i = 0; i < 3; ++i) branch({0, 0, 0}, i * 120.0f, 25, 0.45f, 2);
  Stone(b, {0, 0.04f, 0}, 0.15f, Swatch::SandDark, 12, {1.4f, 0.4f, 1.4f});
  return b.Take("DeadBush");
}

Mesh DesertBoulder() {
  MeshBuilder b;
  Stone(b, {0, 0.45f, 0}, 0.7f, Swatch::Clay, 21, {1.3f, 0.8f, 1});
  Stone(b, {-0.7f, 0.2f, 0.3f}, 0.35f, Swatch::Terracotta, 22);
  Stone(b, {0.6f, 0.12f, -0.4f}, 0.22f, Swatch::SandDark, 23);
  return b.Take("Boulder");
}

// --- Snow -------------------------------------------------------------------------------------

Mesh PineSnow(float scale, const char* name) {
  MeshBuilder b;
  // The scale wraps the whole tree, so one set of sizes serves both pines: about 2.97 tall at
  // scale 1 and 1.78 at 0.6.
  b.Push({0, 0, 0}, Vector3(0), Vector3(scale));
  Post(b, {0, 0, 0}, 0.14f, 0.1f, 0.5f, Swatch::TrunkDark);
  const float radii[] = {0.85f, 0.68f, 0.5f, 0.32f};
  for (int i = 0; i < 4; ++i) {
    float y = 0.4f + i * 0.55f;
    // Tiers start 0.55 apart but are 0.9 tall, so each hides the tip below it. The snow cone
    // starts 0.32 up with 0.68 of the radius, where the green has shrunk to 0.64, and ends 0.02
    // above its tip, so it lies just outside the green all the way.
    Cone(b, {0, y, 0}, radii[i], 0.9f, Swatch::Pine, Swatch::PineDark);
    // A cap of snow on each tier.
    Cone(b, {0, y + 0.32f, 0}, radii[i] * 0.68f, 0.6f, Swatch::Snow, Swatch::SnowShadow);
  }
  b.Pop();
  return b.Take(name);
}

Mesh Snowman() {
  MeshBuilder b;
  Ball(b, {0, 0.4f, 0}, 0.45f, Swatch::Snow, Vector3(1), 12);
  Ball(b, {0, 1.0f, 0}, 0.33f, Swatch::Snow, Vector3(1), 12);
  Ball(b, {0, 1.45f, 0}, 0.24f, Swatch::Snow, Vector3(1), 12);
  // A top radius of 0 makes this post a cone, and the 90 degree turn points it along +z. Its foot
  // at z 0.2 is hidden inside the head, whose radius is 0.24.
  Post(b, {0, 1.42f, 0.2f}, 0.045f, 0, 0.22f, Swatch::Carrot, 6, {90, 0, 0});
  for (float s : {-1.0f, 1.0f}) Ball(b, {s * 0.09f, 1.52f, 0.2f}, 0.035f, Swatch::Black, Vector3(1), 6);
  for (float y : {0.9f, 1.05f, 1.2f}) Ball(b, {0, y, 0.31f - (y - 1.05f) * 0.3f}, 0.035f, Swatch::Black, Vector3(1), 6);
  // Scarf, hat and twig arms.
  b.Push({0, 1.22f, 0});
  b.Cylinder(0.27f, 0.25f, 0.07f, 12, Pal(Swatch::Red), Pal(Swatch::Red));
  b.Pop();
  Block(b, {0.16f, 1.1f, 0.2f}, {0.08f, 0.22f, 0.04f}, Swatch::Red);
  Post(b, {0, 1.62f, 0}, 0.3f, 0.3f, 0.04f, Swatch::Charcoal, 12);
  Post(b, {0, 1.64f, 0}, 0.18f, 0.17f, 0.3f, Swatch::Charcoal, 12);
  for (float s : {-1.0f, 1.0f})
    b.Capsule({s * 0.28f, 1.05f, 0}, {s * 0.7f, 1.3f, 0}, 0.025f, 5, Pal(Swatch::Brown), Shading::Flat);
  return b.Take("Snowman");
}

Mesh IceCrystal() {
  MeshBuilder b;
  const float tilts[][2] = {{0, 0}, {25, 40}, {-20, 150}, {30, 250}, {-15, 300}};
  for (int i = 0; i < 5; ++i) {
    float h = i == 0 ? 1.6f : 0.9f - i * 0.08f;
    b.Push({0, 0, 0}, {tilts[i][0], tilts[i][1], 0});
    b.Cylinder(0.18f, 0.15f, h, 6, Pal(i % 2 ? Swatch::IceDark : Swatch::Ice), Pal(Swatch::Ice));
    // Pushed inside the shard's own frame, so the point follows the tilt and sits on the shard's
    // end with the same 0.15 radius.
    b.Push({0, h, 0});
    b.Cylinder(0.15f, 0, 0.25f, 6, Pal(Swatch::Ice), Pal(Swatch::Ice));
    b.Pop();
    b.Pop();
  }
  return b.Take("IceCrystal");
}

Mesh SnowRock() {
  MeshBuilder b;
  Stone(b, {0, 0.35f, 0}, 0.6f, Swatch::RockDark, 31, {1.2f, 0.75f, 1});
  Ball(b, {0, 0.72f, 0}, 0.45f, Swatch::Snow, {1.3f, 0.3f, 1.1f}, 9);
  Stone(b, {0.6f, 0.15f, 0.3f}, 0.25f, Swatch::Rock, 32);
  return b.Take("SnowRock");
}

Mesh Igloo() {
  MeshBuilder b;
  std::vector<Vector2> dome;
  for (int i = 0; i <= 6; ++i) {
    float a = kPi * 0.5f * i / 6;
    // A quarter circle from the top, at height 1.1, down to the rim in steps of 15 degrees; at i =
    // 3 radius and height are both about 0.78. The point added after the loop closes the floor.
    dome.push_back({i == 0 ? 0.0f : 1.1f * std::sin(a), 1.1f * std::cos(a)});
  }
  dome.push_back({0, 0});
  b.Lathe(dome, 14, Pal(Swatch::Snow));
  // Entrance tunnel: a half-round vault running out along +z.
  std::vector<Vector2> vault;
  for (int i = 0; i <= 6; ++i) {
    float a = kPi * i / 6;
    vault.push_back({0.42f * std::cos(a), 0.42f * std::sin(a)});
  }
  b.Push({0, 0, 0.85f}, {0, 90, 0});
  b.Extrude(vault, -0.6f, 0.0f, Pal(Swatch::SnowShadow), {Pal(Swatch::Snow)});
  b.Pop();
  // The tunnel's mouth lies at 0.85 + 0.6 = 1.45. The door starts 0.005 beyond it, so the two
  // faces don't share a plane and flicker, and its smaller radius leaves a 0.12 rim of snow around
  // it.
  b.Push({0, 0, 1.455f}, {0, 90, 0});
  std::vector<Vector2> door;
  for (int i = 0; i <= 6; ++i) {
    float a = kPi * i / 6;
    door.push_back({0.3f * std::cos(a), 0.3f * std::sin(a)});
  }
  b.Extrude(door, -0.02f, 0.0f, Pal(Swatch::Charcoal), {Pal(Swatch::Charcoal)});
  b.Pop();
  return b.Take("Igloo");
}

// --- City -------------------------------------------------------------------------------------

Mesh Building(int floors, float width, float depth, Swatch wall, Swatch roof, const char* name) {
  MeshBuilder b;
  const float floorH = 0.6f, height = floors * floorH + 0.2f;
  b.Box({0, height * 0.5f, 0}, {width, height, depth}, BoxUv::SidesCaps(Pal(wall), Pal(roof)));
  b.Box({0, height + 0.05f, 0}, {width + 0.1f, 0.1f, depth + 0.1f}, BoxUv::All(Pal(Swatch::Concrete)));
  // Windows on every side, some of them lit.
  int cols = std::max(2, static_cast<int>(width / 0.45f));
  int colsSide = std::max(2, static_cast<int>(depth / 0.45f));
  // Runs on through every floor and both wall loops, so each window position hashes a different
  // number. Opposite walls share the result: a lit window has a lit twin on the far side.
  int n = 0;
  for (int f = 0; f < floors; ++f) {
    float y = 0.2f + f * floorH + floorH * 0.55f;
    for (int c = 0; c < cols; ++c, ++n) {
      float x = -width * 0.5f + (c + 0.5f) * width / cols;
      Swatch glass = Hash01(n, 7) < 0.3f ? Swatch::WindowLit : Swatch::Window;
      Block(b, {x, y, depth * 0.5f + 0.01f}, {0.24f, 0.3f, 0.04f}, glass);
      Block(b, {x, y, -depth * 0.5f - 0.01f}, {0.24f, 0.3f, 0.04f}, glass);
    }
    for (int c = 0; c < colsSide; ++c, ++n) {
      float z = -depth * 0.5f + (c + 0.5f) * depth / colsSide;
      Swatch glass = Hash01(n, 9) < 0.3f ? Swatch::WindowLit : Swatch::Window;
      Block(b, {width * 0.5f + 0.01f, y, z}, {0.04f, 0.3f, 0.24f}, glass);
      Block(b, {-width * 0.5f - 0.01f, y, z}, {0.04f, 0.3f, 0.24f}, glass);
    }
  }
  // A door and an awning.
  Block(b, {0, 0.25f, depth * 0.5f + 0.02f}, {0.3f, 0.5f, 0.04f}, Swatch::Brown);
  Block(b, {0, 0.56f, depth * 0.5f + 0.12f}, {0.55f, 0.05f, 0.25f}, roof);
  if (floors >= 4) {  // rooftop water tank
    // The tank stands on the roof slab, whose top is at height + 0.1, and its cone starts 0.35
    // above that, at the tank's own top.
    Post(b, {width * 0.2f, height + 0.1f, 0}, 0.2f, 0.2f, 0.35f, Swatch::Wood, 8);
    b.Push({width * 0.2f, height + 0.45f, 0});
    b.Cylinder(0.22f, 0, 0.15f, 8, Pal(Swatch::RoofDark), Pal(Swatch::RoofDark));
    b.Pop();
  }
  return b.Take(name);
}

Mesh LampPost() {
  MeshBuilder b;
  Post(b, {0, 0, 0}, 0.1f, 0.08f, 0.15f, Swatch::Charcoal);
  Post(b, {0, 0.15f, 0}, 0.045f, 0.035f, 2.2f, Swatch::Charcoal, 8);
  b.Capsule({0, 2.3f, 0}, {0, 2.4f, 0.35f}, 0.03f, 6, Pal(Swatch::Charcoal), Shading::Flat);
  b.Push({0, 2.22f, 0.4f});
  b.Cylinder(0.12f, 0.05f, 0.14f, 8, Pal(Swatch::Charcoal), Pal(Swatch::WindowLit));
  b.Pop();
  Ball(b, {0, 2.2f, 0.4f}, 0.07f, Swatch::WindowLit, Vector3(1), 8);
  return b.Take("LampPost");
}

Mesh Bench() {
  MeshBuilder b;
  for (float x : {-0.6f, 0.6f}) {
    Block(b, {x, 0.2f, 0}, {0.06f, 0.4f, 0.4f}, Swatch::Charcoal);
    Block(b, {x, 0.5f, -0.2f}, {0.06f, 0.5f, 0.05f}, Swatch::Charcoal);
  }
  for (int i = 0; i < 3; ++i) Block(b, {0, 0.42f, -0.12f + i * 0.12f}, {1.4f, 0.04f, 0.1f}, Swatch::Wood);
  for (int i = 0; i < 2; ++i) Block(b, {0, 0.58f + i * 0.14f, -0.22f}, {1.4f, 0.1f, 0.04f}, Swatch::Wood);
  return b.Take("Bench");
}

Mesh Hydrant() {
  MeshBuilder b;
  Post(b, {0, 0, 0}, 0.16f, 0.16f, 0.06f, Swatch::RedDark, 10);
  Post(b, {0, 0.06f, 0}, 0.12f, 0.11f, 0.4f, Swatch::Red, 10);
  b.Push({0, 0.46f, 0});
  b.Lathe({{0, 0.16f}, {0.08f, 0.13f}, {0.13f, 0.02f}, {0.13f, 0}, {0, 0}}, 10, Pal(Swatch::Red));
  b.Pop();
  // The turn of s * -90 points each outlet away from the barrel, and its foot at 0.1 is sunk in
  // the barrel's wall.
  for (float s : {-1.0f, 1.0f}) Post(b, {s * 0.1f, 0.32f, 0}, 0.045f, 0.045f, 0.1f, Swatch::Yellow, 8, {0, 0, s * -90.0f});
  return b.Take("Hydrant");
}

Mesh TrafficCone() {
  MeshBuilder b;
  Block(b, {0, 0.025f, 0}, {0.5f, 0.05f, 0.5f}, Swatch::Orange);
  // Each band takes over the radius and height where the one below ends: feet at 0.05, 0.2 and
  // 0.32, radii 0.2, 0.16 and 0.12. Changing one height means moving the bands above it.
  b.Push({0, 0.05f, 0});
  b.Cylinder(0.2f, 0.16f, 0.15f, 10, Pal(Swatch::Orange), Pal(Swatch::Orange));
  b.Pop();
  b.Push({0, 0.2f, 0});
  b.Cylinder(0.16f, 0.12f, 0.12f, 10, Pal(Swatch::White), Pal(Swatch::White));
  b.Pop();
  b.Push({0, 0.32f, 0});
  b.Cylinder(0.12f, 0.03f, 0.28f, 10, Pal(Swatch::Orange), Pal(Swatch::Orange));
  b.Pop();
  return b.Take("TrafficCone");
}

Mesh StreetTree() {
  MeshBuilder b;
  Block(b, {0, 0.2f, 0}, {0.8f, 0.4f, 0.8f}, Swatch::Concrete);
  Block(b, {0, 0.41f, 0}, {0.66f, 0.02f, 0.66f}, Swatch::Brown);
  Post(b, {0, 0.4f, 0}, 0.08f, 0.06f, 1.0f, Swatch::Trunk, 7);
  Ball(b, {0, 1.6f, 0}, 0.55f, Swatch::Leaf, {1, 1.1f, 1});
  Ball(b, {0.2f, 1.95f, 0.1f}, 0.35f, Swatch::GrassLight);
  return b.Take("StreetTree");
}

}  // namespace

const std::vector<SceneryTheme>& SceneryThemes() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. An item's name becomes its file name and matches the one its function passes to Take.
  // Functions with parameters are wrapped in lambdas, because build takes none.
  static const std::vector<SceneryTheme> themes = {
      {"Meadow",
       {{"TreeRound", TreeRound}, {"TreeTall", TreeTall}, {"Bush", Bush}, {"Flowers", Flowers},
        {"Rock", RockGrey}, {"Mushroom", Mushroom}, {"Fence", Fence}}},
      {"Desert",
       {{"Saguaro", Saguaro}, {"BarrelCactus", BarrelCactus}, {"Palm", Palm}, {"Mesa", Mesa},
        {"Skull", Skull}, {"DeadBush", DeadBush}, {"Boulder", DesertBoulder}}},
      {"Snow",
       {{"PineSnow", [] { return PineSnow(1.0f, "PineSnow"); }},
        {"PineSmall", [] { return PineSnow(0.6f, "PineSmall"); }},
        {"Snowman", Snowman}, {"IceCrystal", IceCrystal}, {"SnowRock", SnowRock}, {"Igloo", Igloo}}},
      {"City",
       {{"BuildingLow", [] { return Building(2, 1.6f, 1.4f, Swatch::Salmon, Swatch::RoofDark, "BuildingLow"); }},
        {"BuildingMid", [] { return Building(5, 1.8f, 1.6f, Swatch::Cream, Swatch::Roof, "BuildingMid"); }},
        {"BuildingTall", [] { return Building(8, 1.6f, 1.6f, Swatch::PaleBlue, Swatch::DarkGrey, "BuildingTall"); }},
        {"LampPost", LampPost}, {"Bench", Bench}, {"Hydrant", Hydrant}, {"TrafficCone", TrafficCone},
        {"StreetTree", StreetTree}}},
  };
  return themes;
}

// Each theme is its own family, begun before its items are written. A mesh is built only when its
// turn comes; DesertBoulder's, for one, goes to "Scenery/Desert/Boulder".
void BakeScenery(BakeContext& ctx) {
  for (const auto& [set, items] : SceneryThemes()) {
    ctx.BeginFamily(std::string("scenery ") + set);
    for (const SceneryItem& item : items)
      ctx.WriteGltf(std::string("Scenery/") + set + "/" + item.name, item.build(), kPaletteTexture);
  }
}

}  // namespace hl::baker
