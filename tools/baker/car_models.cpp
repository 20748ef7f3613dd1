/*
 * Builds the car mesh for a skin theme out of simple solids. BuildCarModel picks a body function
 * by the theme's car kind, that function appends pieces to one MeshBuilder, and Take hands over
 * the named mesh. Every car starts from a side profile extruded by LowerBody; wheels and small
 * boxes follow, and on many a Cabin. Pieces are placed by plain coordinates, so moving a body or
 * roof means moving whatever rests on it. A Push applies to all that follows until its Pop, so the
 * two must stay paired.
 */
#include "tools/baker/car_models.h"

#include <cmath>

namespace hl::baker {

namespace {

// Cars are about 0.6 wide (wheels included), 1.2 long and 0.5 tall; +z is the front, the origin
// sits on the ground under the middle of the car.
constexpr float kHalfWidth = 0.27f;  // body half width; wheels stick out a little

UvRect U(CarPart p) { return CarUv(p); }
UvRect P(CarPart p) { return CarPoint(p); }

// Extrudes a side profile (z, y) into the lower body. Its flanks take `side`, edges facing up
// take `top`, edges facing down the dark underside, the rest the body colour.
void LowerBody(MeshBuilder& b, const std::vector<Vector2>& profile, float halfWidth,
               const UvRect& side, const UvRect& top) {
  // Twice the signed area, positive when the points run counter-clockwise with z to the right and
  // y up. Only the sign is used, to tell which side of an edge is outside, so a profile may be
  // listed either way round.
  float area = 0;
  for (size_t i = 0; i < profile.size(); ++i) {
    Vector2 p = profile[i], q = profile[(i + 1) % profile.size()];
    area += p.x * q.y - q.x * p.y;
  }
  std::vector<UvRect> edges;
  for (size_t i = 0; i < profile.size(); ++i) {
    Vector2 d = profile[(i + 1) % profile.size()] - profile[i];
    // A quarter turn of the edge gives its outward normal. The hatchback's floor has d = (1.12, 0)
    // and a positive area, so out = (0, -1) and it is painted Under; its bonnet edge (-0.09, 0.07)
    // gives y = 0.79 and takes top. Consecutive points must differ, as a zero-length edge cannot
    // be normalised.
    Vector2 out = glm::normalize(area > 0 ? Vector2(d.y, -d.x) : Vector2(-d.y, d.x));  // (z, y)
    if (out.y < -0.6f) edges.push_back(P(CarPart::Under));
    else if (out.y > 0.6f) edges.push_back(top);
    else edges.push_back(U(CarPart::Body));
  }
  b.Extrude(profile, -halfWidth, halfWidth, side, edges);
}

// The glass house: a box from (z0..z1 at y0, half width w0) to (zt0..zt1 at y1, half width w1).
void Cabin(MeshBuilder& b, float z0, float z1, float zt0, float zt1, float y0, float y1,
           float w0, float w1, CarPart roof = CarPart::Body) {
  // The corner index is made of bits: 1 for +x, 2 for the top, 4 for +z. With the hatchback's
  // numbers k[7] is (0.21, 0.5, -0.04), a front corner of the roof, and k[5] is (0.25, 0.3, 0.22),
  // the corner below it.
  Vector3 k[8];
  for (int i = 0; i < 8; ++i) {
    bool px = i & 1, top = i & 2, pz = i & 4;
    float w = top ? w1 : w0;
    k[i] = {px ? w : -w, top ? y1 : y0, top ? (pz ? zt1 : zt0) : (pz ? z1 : z0)};
  }
  BoxUv uv{U(CarPart::SideWindow), U(CarPart::SideWindow), U(roof), P(CarPart::Body),
           U(CarPart::Windshield), U(CarPart::Windshield)};
  b.Hexahedron(k, uv);
}

void Wheel(MeshBuilder& b, float x, float z, float radius, float width) {
  // A cylinder along y turned onto the x axis (Euler z = 90 sends +y to -x).
  b.Push({x + width * 0.5f, radius, z}, {0, 0, 90});
  b.Cylinder(radius, radius, width, 12, U(CarPart::Tread), U(CarPart::WheelFace), Shading::Smooth);
  b.Pop();
}

void Wheels(MeshBuilder& b, float front, float back, float radius, float width,
            float x = kHalfWidth - 0.02f) {
  for (float z : {front, back})
    for (float s : {-1.0f, 1.0f}) Wheel(b, s * (x + width * 0.5f - 0.02f), z, radius, width);
}

// Parts whose cell holds a picture (a lamp, a plate, a window) show all of it on every face;
// the others take the flat colour at the cell's centre.
bool Pictured(CarPart part) {
  switch (part) {
    case CarPart::Emblem: case CarPart::Plate: case CarPart::Grille: case CarPart::HeadLight:
    case CarPart::TailLight: case CarPart::SideWindow: case CarPart::Windshield:
      return true;
    default:
      return false;
  }
}

// The size is the full extent along each axis, not half of it. A part whose cell holds a picture
// has to be listed in Pictured, or it shows a single colour here.
void Part(MeshBuilder& b, const Vector3& center, const Vector3& size, CarPart part) {
  b.Box(center, size, BoxUv::All(Pictured(part) ? U(part) : P(part)));
}

// A pair of lamps at the car's front (z > 0) or back, facing out.
void Lamps(MeshBuilder& b, float z, float y, float x, CarPart part, Vector3 size = {0.1f, 0.05f, 0.03f}) {
  // Nothing is turned for the rear: the picture is on every face, so the outward one shows it at
  // either end.
  for (float s : {-1.0f, 1.0f}) Part(b, {s * x, y, z}, size, part);
}

void Bumpers(MeshBuilder& b, float front, float back, float y, CarPart part = CarPart::Accent,
             float width = 2 * kHalfWidth + 0.02f) {
  Part(b, {0, y, front}, {width, 0.05f, 0.05f}, part);
  Part(b, {0, y, back}, {width, 0.05f, 0.05f}, part);
}

// The z values must put the plates past the bumpers, or they vanish inside. The hatchback's front
// bumper ends at 0.59 + 0.025 = 0.615 and its plate at 0.62 + 0.006 = 0.626.
void Plates(MeshBuilder& b, float front, float back, float y) {
  Part(b, {0, y, front}, {0.12f, 0.045f, 0.012f}, CarPart::Plate);
  Part(b, {0, y, back}, {0.12f, 0.045f, 0.012f}, CarPart::Plate);
}

// A side panel carrying the emblem (door lettering or a race number), on both flanks.
void DoorEmblems(MeshBuilder& b, float z, float y, Vector2 size, float x = kHalfWidth) {
  // The size is length along z, then height. The panel is 0.012 thick and centred 0.004 outside x,
  // so it is sunk 0.002 into the flank and stands 0.01 proud, which keeps the two surfaces from
  // coinciding. Pass the half width of whatever carries the panel as x.
  for (float s : {-1.0f, 1.0f}) Part(b, {s * (x + 0.004f), y, z}, {0.012f, size.y, size.x}, CarPart::Emblem);
}

// The height y is the middle of the blade, and the posts reach 0.08 down from it. They stand at
// 0.35 of the width to each side, so at 0.175 for a width of 0.5.
void Spoiler(MeshBuilder& b, float z, float y, float width, CarPart part = CarPart::Accent) {
  for (float s : {-1.0f, 1.0f}) Part(b, {s * width * 0.35f, y - 0.04f, z}, {0.03f, 0.08f, 0.04f}, part);
  Part(b, {0, y, z - 0.01f}, {width, 0.02f, 0.12f}, part);
}

// Sedan-like lower body: bonnet, flanks and boot.
std::vector<Vector2> SedanProfile(float back, float front, float bottom, float belt, float nose) {
  // Runs counter-clockwise from the lower back corner. Keeping bottom + 0.05 < nose < belt stops
  // the outline from folding back on itself. The bevel at the rear, (-0.04, -0.03), has a normal
  // with y = 0.8 and so is painted as top.
  return {{back, bottom},       {front - 0.03f, bottom}, {front, bottom + 0.05f},
          {front, nose},        {front - 0.06f, belt},   {back + 0.04f, belt},
          {back, belt - 0.03f}};
}

// RallyCar is built on this car, and its roof scoop rests on the roof height of 0.5 used here.
void Hatchback(MeshBuilder& b) {
  LowerBody(b, {{-0.57f, 0.09f}, {0.55f, 0.09f}, {0.59f, 0.14f}, {0.59f, 0.23f}, {0.5f, 0.3f},
                {-0.55f, 0.31f}, {-0.58f, 0.25f}},
            kHalfWidth, U(CarPart::SideStripe), U(CarPart::Body));
  Cabin(b, -0.54f, 0.22f, -0.5f, -0.04f, 0.3f, 0.5f, 0.25f, 0.21f);
  Wheels(b, 0.36f, -0.36f, 0.12f, 0.09f);
  Lamps(b, 0.59f, 0.2f, 0.18f, CarPart::HeadLight);
  Lamps(b, -0.58f, 0.24f, 0.19f, CarPart::TailLight);
  Bumpers(b, 0.59f, -0.58f, 0.12f);
  Part(b, {0, 0.17f, 0.595f}, {0.18f, 0.06f, 0.02f}, CarPart::Grille);
  Plates(b, 0.62f, -0.61f, 0.12f);
}

void SportsCar(MeshBuilder& b) {
  // The long slope from (0.6, 0.15) to (0.25, 0.24) has a normal with y = 0.97, so the bonnet
  // takes the striped cell along with the deck and the tail bevel.
  LowerBody(b, {{-0.58f, 0.08f}, {0.54f, 0.08f}, {0.6f, 0.12f}, {0.6f, 0.15f}, {0.25f, 0.24f},
                {-0.5f, 0.26f}, {-0.59f, 0.22f}},
            0.28f, U(CarPart::SideStripe), U(CarPart::HoodStripes));
  Cabin(b, -0.38f, 0.2f, -0.26f, -0.02f, 0.245f, 0.38f, 0.24f, 0.18f);
  Wheels(b, 0.37f, -0.35f, 0.11f, 0.1f);
  Spoiler(b, -0.52f, 0.34f, 0.5f);
  Lamps(b, 0.58f, 0.15f, 0.19f, CarPart::HeadLight, {0.12f, 0.03f, 0.04f});
  Lamps(b, -0.59f, 0.2f, 0.18f, CarPart::TailLight, {0.12f, 0.03f, 0.03f});
  Part(b, {0, 0.1f, 0.6f}, {0.3f, 0.04f, 0.03f}, CarPart::Grille);
  Part(b, {0, 0.12f, -0.6f}, {0.4f, 0.05f, 0.03f}, CarPart::Under);
}

// Taxi and Police are built on this car, and their roof pieces are placed for its roof at 0.49.
// The flag changes only the cell on the flanks.
void Sedan(MeshBuilder& b, bool stripe) {
  LowerBody(b, SedanProfile(-0.59f, 0.59f, 0.09f, 0.3f, 0.23f), kHalfWidth,
            stripe ? U(CarPart::SideStripe) : U(CarPart::Body), U(CarPart::Body));
  Cabin(b, -0.32f, 0.2f, -0.22f, 0.02f, 0.3f, 0.49f, 0.25f, 0.21f);
  Wheels(b, 0.37f, -0.37f, 0.12f, 0.09f);
  Lamps(b, 0.59f, 0.21f, 0.18f, CarPart::HeadLight);
  Lamps(b, -0.59f, 0.24f, 0.19f, CarPart::TailLight);
  Bumpers(b, 0.6f, -0.6f, 0.12f, CarPart::Chrome);
  Plates(b, 0.63f, -0.63f, 0.12f);
}

void Taxi(MeshBuilder& b) {
  Sedan(b, true);
  // The roof sign, lettered on every side.
  b.Box({0, 0.535f, -0.1f}, {0.24f, 0.07f, 0.12f}, BoxUv::SidesCaps(U(CarPart::Emblem), P(CarPart::Body)));
  // A foot from 0.485 to 0.505 that bridges the roof at 0.49 and the sign's lower face at 0.5.
  Part(b, {0, 0.495f, -0.1f}, {0.06f, 0.02f, 0.06f}, CarPart::Black);
}

void Police(MeshBuilder& b) {
  Sedan(b, false);
  DoorEmblems(b, -0.03f, 0.21f, {0.4f, 0.08f});
  // Light bar: red at the left, blue at the right.
  Part(b, {-0.08f, 0.52f, -0.1f}, {0.14f, 0.05f, 0.09f}, CarPart::TailLight);
  Part(b, {0.08f, 0.52f, -0.1f}, {0.14f, 0.05f, 0.09f}, CarPart::Body);
  Part(b, {0, 0.5f, -0.1f}, {0.3f, 0.02f, 0.1f}, CarPart::Black);
  Part(b, {0, 0.17f, 0.61f}, {0.3f, 0.1f, 0.04f}, CarPart::Black);  // push bar
}

void Buggy(MeshBuilder& b) {
  LowerBody(b, {{-0.42f, 0.14f}, {0.38f, 0.14f}, {0.52f, 0.2f}, {0.5f, 0.26f}, {0.1f, 0.27f},
                {-0.4f, 0.3f}, {-0.46f, 0.22f}},
            0.2f, U(CarPart::SideStripe), U(CarPart::HoodStripes));
  // Roll cage.
  const UvRect bar = P(CarPart::Accent);
  // The three bars on each side share end points, and the two cross bars below start from the same
  // upper corners. Move a corner in all of them, or the cage comes apart.
  for (float s : {-1.0f, 1.0f}) {
    b.Capsule({s * 0.17f, 0.27f, -0.3f}, {s * 0.15f, 0.52f, -0.2f}, 0.018f, 6, bar);
    b.Capsule({s * 0.15f, 0.52f, -0.2f}, {s * 0.15f, 0.52f, 0.0f}, 0.018f, 6, bar);
    b.Capsule({s * 0.15f, 0.52f, 0.0f}, {s * 0.18f, 0.27f, 0.16f}, 0.018f, 6, bar);
  }
  b.Capsule({-0.15f, 0.52f, -0.2f}, {0.15f, 0.52f, -0.2f}, 0.018f, 6, bar);
  b.Capsule({-0.15f, 0.52f, 0.0f}, {0.15f, 0.52f, 0.0f}, 0.018f, 6, bar);
  // Seat and engine.
  Part(b, {0, 0.33f, -0.12f}, {0.18f, 0.08f, 0.14f}, CarPart::Black);
  Part(b, {0, 0.4f, -0.2f}, {0.18f, 0.16f, 0.04f}, CarPart::Black);
  b.Push({0, 0.3f, -0.36f});
  b.Cylinder(0.08f, 0.07f, 0.1f, 8, U(CarPart::Chrome), P(CarPart::Chrome));
  b.Pop();
  Wheels(b, 0.38f, -0.34f, 0.15f, 0.11f, 0.2f);
  Lamps(b, 0.5f, 0.24f, 0.1f, CarPart::HeadLight, {0.07f, 0.05f, 0.04f});
}

void Jeep(MeshBuilder& b) {
  LowerBody(b, {{-0.54f, 0.13f}, {0.54f, 0.13f}, {0.56f, 0.17f}, {0.56f, 0.3f}, {0.52f, 0.33f},
                {-0.53f, 0.33f}, {-0.55f, 0.3f}},
            kHalfWidth, U(CarPart::SideStripe), U(CarPart::Body));
  // The rear z is -0.5 at both heights, which makes the back upright.
  Cabin(b, -0.5f, 0.14f, -0.5f, 0.1f, 0.33f, 0.55f, 0.26f, 0.25f, CarPart::Accent);
  Wheels(b, 0.36f, -0.34f, 0.14f, 0.1f);
  // Spare wheel on the tailgate.
  b.Push({0, 0.3f, -0.555f}, {-90, 0, 0});
  // The turn of -90 about x sends +y to -z, so the spare's round face looks backwards.
  b.Cylinder(0.11f, 0.11f, 0.07f, 12, U(CarPart::Tread), U(CarPart::WheelFace), Shading::Smooth);
  b.Pop();
  // Roof rack and round lamps.
  for (float z : {-0.35f, -0.1f}) Part(b, {0, 0.57f, z}, {0.46f, 0.02f, 0.03f}, CarPart::Black);
  for (float s : {-1.0f, 1.0f}) {
    b.Push({s * 0.18f, 0.25f, 0.56f}, {90, 0, 0});
    // Here +90 sends +y to +z, so a cap with the lamp picture looks forward and the chrome is only
    // the rim.
    b.Cylinder(0.045f, 0.045f, 0.02f, 10, P(CarPart::Chrome), U(CarPart::HeadLight));
    b.Pop();
  }
  Part(b, {0, 0.24f, 0.565f}, {0.2f, 0.08f, 0.02f}, CarPart::Grille);
  Bumpers(b, 0.58f, -0.56f, 0.15f, CarPart::Black, 0.6f);
  Lamps(b, -0.555f, 0.28f, 0.21f, CarPart::TailLight, {0.06f, 0.06f, 0.02f});
}

void Pickup(MeshBuilder& b) {
  // The body is solid up to 0.32. The bed is made of walls standing on it, from 0.32 to 0.42,
  // whose outer faces at 0.255 + 0.015 = 0.27 are flush with the flanks.
  LowerBody(b, {{-0.58f, 0.11f}, {0.55f, 0.11f}, {0.59f, 0.16f}, {0.59f, 0.27f}, {0.52f, 0.32f},
                {-0.58f, 0.32f}},
            kHalfWidth, U(CarPart::SideStripe), U(CarPart::Body));
  Cabin(b, -0.12f, 0.26f, -0.1f, 0.12f, 0.32f, 0.54f, 0.26f, 0.23f);
  // The open bed: walls on the sides and the tailgate.
  for (float s : {-1.0f, 1.0f}) Part(b, {s * 0.255f, 0.37f, -0.36f}, {0.03f, 0.1f, 0.46f}, CarPart::Body);
  Part(b, {0, 0.37f, -0.575f}, {0.54f, 0.1f, 0.03f}, CarPart::Body);
  Part(b, {0, 0.37f, -0.13f}, {0.54f, 0.1f, 0.03f}, CarPart::Body);
  Part(b, {0, 0.33f, -0.36f}, {0.48f, 0.01f, 0.43f}, CarPart::BodyShade);
  Wheels(b, 0.37f, -0.36f, 0.13f, 0.1f);
  Lamps(b, 0.59f, 0.24f, 0.18f, CarPart::HeadLight);
  Lamps(b, -0.59f, 0.36f, 0.23f, CarPart::TailLight, {0.05f, 0.08f, 0.02f});
  Part(b, {0, 0.21f, 0.595f}, {0.24f, 0.08f, 0.02f}, CarPart::Grille);
  Bumpers(b, 0.6f, -0.6f, 0.13f, CarPart::Chrome);
}

void Van(MeshBuilder& b, bool iceCream) {
  LowerBody(b, {{-0.58f, 0.1f}, {0.56f, 0.1f}, {0.6f, 0.15f}, {0.6f, 0.27f}, {0.52f, 0.32f},
                {-0.58f, 0.32f}},
            kHalfWidth, U(CarPart::SideStripe), U(CarPart::Body));
  Cabin(b, -0.58f, 0.5f, -0.58f, 0.24f, 0.32f, 0.6f, kHalfWidth, 0.25f);
  Wheels(b, 0.38f, -0.38f, 0.12f, 0.09f);
  Lamps(b, 0.6f, 0.24f, 0.18f, CarPart::HeadLight);
  Lamps(b, -0.585f, 0.3f, 0.21f, CarPart::TailLight, {0.06f, 0.12f, 0.02f});
  Bumpers(b, 0.61f, -0.6f, 0.12f, CarPart::Black);
  Part(b, {0, 0.19f, 0.605f}, {0.22f, 0.06f, 0.02f}, CarPart::Grille);
  if (iceCream) {
    DoorEmblems(b, -0.15f, 0.46f, {0.5f, 0.14f});
    // A giant cone on the roof.
    b.Push({0, 0.8f, -0.15f}, {180, 0, 0});
    // Half a turn about x points the cylinder down, so the 0.07 end is the rim at 0.8 and the zero
    // radius is the tip at 0.65.
    b.Cylinder(0.07f, 0.0f, 0.15f, 10, P(CarPart::Indicator), P(CarPart::Indicator));
    b.Pop();
    b.Push({0, 0.82f, -0.15f});
    b.Sphere(0.08f, 10, 6, P(CarPart::Accent), Shading::Smooth);
    b.Pop();
    b.Push({0, 0.89f, -0.15f});
    b.Sphere(0.06f, 10, 6, P(CarPart::White), Shading::Smooth);
    b.Pop();
    Part(b, {0, 0.64f, -0.15f}, {0.1f, 0.06f, 0.1f}, CarPart::White);
  } else {
    Part(b, {0, 0.61f, -0.15f}, {0.4f, 0.02f, 0.5f}, CarPart::Accent);  // roof panel
  }
}

void RaceCar(MeshBuilder& b) {
  LowerBody(b, {{-0.58f, 0.07f}, {0.5f, 0.07f}, {0.62f, 0.1f}, {0.62f, 0.12f}, {0.1f, 0.22f},
                {-0.2f, 0.25f}, {-0.52f, 0.22f}, {-0.58f, 0.14f}},
            0.13f, U(CarPart::SideStripe), U(CarPart::HoodStripes));
  // Side pods and number panels.
  for (float s : {-1.0f, 1.0f}) Part(b, {s * 0.19f, 0.13f, -0.12f}, {0.12f, 0.1f, 0.4f}, CarPart::Body);
  // The pods end at 0.19 + 0.06 = 0.25, so the panels are mounted on them and not on the body,
  // which is only 0.13 to each side.
  DoorEmblems(b, -0.12f, 0.13f, {0.3f, 0.08f}, 0.25f);
  // Driver's helmet.
  b.Push({0, 0.27f, -0.05f});
  b.Sphere(0.07f, 10, 6, P(CarPart::Accent), Shading::Smooth);
  b.Pop();
  Part(b, {0, 0.28f, 0.015f}, {0.09f, 0.03f, 0.02f}, CarPart::Black);
  // Wings.
  Part(b, {0, 0.06f, 0.6f}, {0.56f, 0.02f, 0.1f}, CarPart::Accent);
  for (float s : {-1.0f, 1.0f}) Part(b, {s * 0.27f, 0.09f, 0.6f}, {0.02f, 0.07f, 0.12f}, CarPart::Accent);
  Spoiler(b, -0.55f, 0.36f, 0.5f);
  // The inner faces at 0.18 - 0.02 = 0.16 leave 0.03 of air beside the body.
  Wheels(b, 0.4f, -0.38f, 0.11f, 0.11f, 0.18f);
  Lamps(b, 0.5f, 0.11f, 0.08f, CarPart::HeadLight, {0.05f, 0.025f, 0.03f});
  Lamps(b, -0.585f, 0.17f, 0.06f, CarPart::TailLight, {0.05f, 0.03f, 0.02f});
}

void MuscleCar(MeshBuilder& b) {
  LowerBody(b, {{-0.59f, 0.1f}, {0.57f, 0.1f}, {0.6f, 0.14f}, {0.6f, 0.25f}, {0.56f, 0.29f},
                {-0.56f, 0.29f}, {-0.6f, 0.25f}},
            0.28f, U(CarPart::Body), U(CarPart::HoodStripes));
  Cabin(b, -0.3f, 0.12f, -0.24f, -0.02f, 0.29f, 0.45f, 0.25f, 0.21f);
  Part(b, {0, 0.31f, 0.32f}, {0.14f, 0.05f, 0.2f}, CarPart::Black);  // bonnet scoop
  Wheels(b, 0.38f, -0.38f, 0.12f, 0.09f);
  // A thin, slightly larger disc over each rear wheel. It spans 0.295 to 0.325, so it stands 0.005
  // outside the plain tyre, which ends at 0.32.
  Wheel(b, 0.31f, -0.38f, 0.125f, 0.03f);   // wider rears
  Wheel(b, -0.31f, -0.38f, 0.125f, 0.03f);
  Lamps(b, 0.6f, 0.21f, 0.2f, CarPart::HeadLight, {0.08f, 0.05f, 0.03f});
  Lamps(b, -0.6f, 0.22f, 0.17f, CarPart::TailLight, {0.16f, 0.04f, 0.03f});
  Part(b, {0, 0.2f, 0.605f}, {0.24f, 0.07f, 0.02f}, CarPart::Grille);
  Bumpers(b, 0.61f, -0.61f, 0.12f, CarPart::Chrome, 0.58f);
  Spoiler(b, -0.54f, 0.33f, 0.46f, CarPart::Black);
}

void Limo(MeshBuilder& b) {
  LowerBody(b, SedanProfile(-0.66f, 0.66f, 0.08f, 0.27f, 0.21f), 0.26f, U(CarPart::SideStripe),
            U(CarPart::Body));
  Cabin(b, -0.42f, 0.26f, -0.36f, 0.12f, 0.27f, 0.44f, 0.24f, 0.21f, CarPart::Accent);
  Wheels(b, 0.44f, -0.46f, 0.11f, 0.08f, 0.25f);
  Lamps(b, 0.66f, 0.19f, 0.18f, CarPart::HeadLight, {0.1f, 0.04f, 0.03f});
  Lamps(b, -0.66f, 0.22f, 0.19f, CarPart::TailLight, {0.1f, 0.04f, 0.03f});
  Bumpers(b, 0.67f, -0.67f, 0.11f, CarPart::Chrome, 0.54f);
  Part(b, {0, 0.17f, 0.665f}, {0.2f, 0.06f, 0.02f}, CarPart::Chrome);
  // The deck begins at z = 0.66 - 0.06 = 0.6 and is 0.27 high, so the ball is centred right on
  // that front edge.
  b.Push({0, 0.27f, 0.6f});
  b.Sphere(0.02f, 6, 4, P(CarPart::Chrome));  // bonnet mascot
  b.Pop();
}

void Beetle(MeshBuilder& b) {
  // A rounded body: half an ellipse for the profile.
  std::vector<Vector2> profile;
  for (int i = 0; i <= 12; ++i) {
    float a = 3.14159265f * i / 12;
    // Points go from the front over the top to the back in steps of 15 degrees, and the closing
    // edge is the flat underside. Those within 30 degrees of either end lose a tenth of their
    // rise: i = 2 is at 0.1 + 0.4 * 0.5 * 0.9 = 0.28 instead of 0.3.
    profile.push_back({0.58f * std::cos(a), 0.1f + 0.4f * std::sin(a) * (i > 2 && i < 10 ? 1.0f : 0.9f)});
  }
  LowerBody(b, profile, 0.25f, U(CarPart::Body), U(CarPart::Body));
  // Windows set into the dome.
  for (float s : {-1.0f, 1.0f}) Part(b, {s * 0.252f, 0.36f, -0.02f}, {0.01f, 0.1f, 0.36f}, CarPart::SideWindow);
  // The windscreen lies on the dome, tangent to it at 50 degrees up from the front.
  {
    float a = 50 * Math::Deg2Rad;
    // An ellipse's normal is not its radius direction: cosine and sine are each divided by their
    // own half axis. At 50 degrees this gives about (0.50, 0.87), which points 60 degrees up.
    Vector2 n = glm::normalize(Vector2(std::cos(a) / 0.58f, std::sin(a) / 0.4f));  // (z, y)
    Vector3 at{0, 0.1f + 0.4f * std::sin(a) + n.y * 0.004f, 0.58f * std::cos(a) + n.x * 0.004f};
    // A positive turn about x tips +z downwards, hence the minus sign. About -60 degrees brings
    // the pane's thin z axis onto the normal.
    b.Push(at, {-std::atan2(n.y, n.x) * Math::Rad2Deg, 0, 0});
    Part(b, {0, 0, 0}, {0.34f, 0.16f, 0.01f}, CarPart::Windshield);
    b.Pop();
  }
  // Round fenders over the wheels.
  for (float z : {0.34f, -0.34f})
    for (float s : {-1.0f, 1.0f}) {
      b.Push({s * 0.3f, 0.16f, z}, {0, 0, 90});
      b.Cylinder(0.14f, 0.14f, 0.06f, 10, P(CarPart::BodyShade), P(CarPart::BodyShade), Shading::Smooth);
      b.Pop();
    }
  Wheels(b, 0.34f, -0.34f, 0.11f, 0.08f, 0.26f);
  for (float s : {-1.0f, 1.0f}) {
    b.Push({s * 0.2f, 0.2f, 0.5f}, {90, 0, 0});
    b.Cylinder(0.05f, 0.05f, 0.04f, 10, P(CarPart::Chrome), U(CarPart::HeadLight));
    b.Pop();
  }
  Bumpers(b, 0.6f, -0.6f, 0.11f, CarPart::Chrome, 0.5f);
}

void FireTruck(MeshBuilder& b) {
  LowerBody(b, {{-0.6f, 0.11f}, {0.6f, 0.11f}, {0.62f, 0.15f}, {0.62f, 0.36f}, {-0.6f, 0.36f}},
            kHalfWidth, U(CarPart::SideStripe), U(CarPart::Body));
  Cabin(b, 0.2f, 0.6f, 0.2f, 0.52f, 0.36f, 0.58f, kHalfWidth, 0.26f);
  // Runs from z = -0.59 to 0.19, just short of the cab's upright back at 0.2, and stands on the
  // deck at 0.36.
  Part(b, {0, 0.45f, -0.2f}, {0.52f, 0.18f, 0.78f}, CarPart::Body);  // equipment body
  DoorEmblems(b, -0.2f, 0.45f, {0.6f, 0.13f}, 0.26f);
  // Ladder on the roof.
  for (float s : {-1.0f, 1.0f}) Part(b, {s * 0.12f, 0.57f, -0.18f}, {0.025f, 0.025f, 0.9f}, CarPart::Chrome);
  // The rungs go from z = -0.58 to 0.19, within the rails, and end at the middle of each rail.
  for (int i = 0; i < 8; ++i) Part(b, {0, 0.57f, -0.58f + i * 0.11f}, {0.24f, 0.015f, 0.015f}, CarPart::Chrome);
  Part(b, {-0.07f, 0.6f, 0.42f}, {0.12f, 0.04f, 0.07f}, CarPart::TailLight);
  Part(b, {0.07f, 0.6f, 0.42f}, {0.12f, 0.04f, 0.07f}, CarPart::Indicator);
  Wheels(b, 0.4f, -0.36f, 0.13f, 0.1f);
  Lamps(b, 0.62f, 0.26f, 0.19f, CarPart::HeadLight);
  Part(b, {0, 0.2f, 0.625f}, {0.3f, 0.1f, 0.02f}, CarPart::Grille);
  Lamps(b, -0.6f, 0.28f, 0.2f, CarPart::TailLight, {0.08f, 0.08f, 0.03f});
  Bumpers(b, 0.63f, -0.61f, 0.13f, CarPart::Chrome);
}

void RallyCar(MeshBuilder& b) {
  Hatchback(b);
  DoorEmblems(b, 0.0f, 0.2f, {0.3f, 0.08f});
  // Roof scoop, spot lamps and mud flaps.
  Part(b, {0, 0.52f, -0.2f}, {0.12f, 0.04f, 0.14f}, CarPart::Accent);
  for (float x : {-0.12f, -0.04f, 0.04f, 0.12f}) {
    b.Push({x, 0.5f, -0.02f}, {90, 0, 0});
    b.Cylinder(0.03f, 0.03f, 0.03f, 8, P(CarPart::Black), U(CarPart::HeadLight));
    b.Pop();
  }
  // Just behind the rear tyres, which end at -0.36 - 0.12 = -0.48.
  for (float s : {-1.0f, 1.0f}) Part(b, {s * 0.25f, 0.09f, -0.5f}, {0.1f, 0.1f, 0.01f}, CarPart::Accent);
  Spoiler(b, -0.52f, 0.52f, 0.44f);
}

void Bus(MeshBuilder& b) {
  // There is no Cabin here: the profile itself goes up to the roof at 0.64, and the glass is thin
  // panels set on its faces.
  LowerBody(b, {{-0.65f, 0.1f}, {0.65f, 0.1f}, {0.66f, 0.14f}, {0.66f, 0.6f}, {0.62f, 0.64f},
                {-0.62f, 0.64f}, {-0.66f, 0.6f}, {-0.66f, 0.14f}},
            kHalfWidth, U(CarPart::SideStripe), U(CarPart::Body));
  // A row of windows down each side, the windscreen and the route board.
  for (int i = 0; i < 5; ++i)
    for (float s : {-1.0f, 1.0f})
      Part(b, {s * (kHalfWidth + 0.004f), 0.47f, -0.5f + i * 0.22f}, {0.01f, 0.16f, 0.19f}, CarPart::SideWindow);
  Part(b, {0, 0.45f, 0.664f}, {0.46f, 0.2f, 0.01f}, CarPart::Windshield);
  Part(b, {0, 0.59f, 0.664f}, {0.4f, 0.06f, 0.012f}, CarPart::Emblem);
  Part(b, {0, 0.46f, -0.664f}, {0.4f, 0.14f, 0.01f}, CarPart::Windshield);
  Wheels(b, 0.42f, -0.42f, 0.12f, 0.09f);
  Lamps(b, 0.665f, 0.22f, 0.19f, CarPart::HeadLight);
  Lamps(b, -0.665f, 0.22f, 0.2f, CarPart::TailLight);
  Bumpers(b, 0.67f, -0.67f, 0.12f, CarPart::Black);
}

void MonsterTruck(MeshBuilder& b) {
  // Lifts body, cabin and upper lamps by 0.2, so the roof given as 0.45 ends up at 0.65. The
  // chassis and wheels come after the Pop and are measured from the ground.
  b.Push({0, 0.2f, 0});
  LowerBody(b, {{-0.5f, 0.1f}, {0.48f, 0.1f}, {0.52f, 0.14f}, {0.52f, 0.23f}, {0.46f, 0.27f},
                {-0.5f, 0.27f}},
            0.24f, U(CarPart::SideStripe), U(CarPart::HoodStripes));
  Cabin(b, -0.2f, 0.16f, -0.18f, 0.04f, 0.27f, 0.45f, 0.23f, 0.2f);
  Lamps(b, 0.52f, 0.2f, 0.15f, CarPart::HeadLight);
  for (float x : {-0.1f, 0.0f, 0.1f}) Part(b, {x, 0.47f, -0.05f}, {0.05f, 0.03f, 0.04f}, CarPart::HeadLight);
  b.Pop();
  // Chassis and springs down to the giant wheels.
  Part(b, {0, 0.26f, 0}, {0.3f, 0.06f, 0.9f}, CarPart::Under);
  for (float z : {0.34f, -0.34f})
    for (float s : {-1.0f, 1.0f}) b.Capsule({s * 0.1f, 0.27f, z}, {s * 0.2f, 0.2f, z}, 0.025f, 6, P(CarPart::Accent));
  // The inner faces at 0.17 - 0.02 = 0.15 meet the sides of the chassis, and the hubs are 0.2
  // high, where the springs end.
  Wheels(b, 0.34f, -0.34f, 0.2f, 0.14f, 0.17f);
}

void Roadster(MeshBuilder& b) {
  LowerBody(b, {{-0.57f, 0.09f}, {0.55f, 0.09f}, {0.59f, 0.13f}, {0.59f, 0.2f}, {0.3f, 0.27f},
                {-0.1f, 0.28f}, {-0.55f, 0.27f}, {-0.58f, 0.22f}},
            0.27f, U(CarPart::SideStripe), U(CarPart::Body));
  // Windscreen frame and glass, two seats with headrests.
  b.Push({0, 0.28f, 0.1f}, {-25, 0, 0});
  // The lower edge lies on the pivot (0.07 - 0.07 = 0), so the turn of -25 leans the glass back
  // about its foot: the top comes to about y = 0.41, z = 0.04.
  Part(b, {0, 0.07f, 0}, {0.46f, 0.14f, 0.012f}, CarPart::Windshield);
  b.Pop();
  for (float s : {-1.0f, 1.0f}) {
    Part(b, {s * 0.11f, 0.3f, -0.12f}, {0.16f, 0.05f, 0.16f}, CarPart::Accent);
    Part(b, {s * 0.11f, 0.36f, -0.2f}, {0.15f, 0.14f, 0.04f}, CarPart::Accent);
    b.Push({s * 0.11f, 0.45f, -0.21f});
    b.Sphere(0.04f, 8, 4, P(CarPart::Black), Shading::Smooth);
    b.Pop();
  }
  Part(b, {0, 0.28f, -0.32f}, {0.5f, 0.03f, 0.06f}, CarPart::Black);  // folded roof
  Wheels(b, 0.37f, -0.36f, 0.115f, 0.09f);
  Lamps(b, 0.59f, 0.18f, 0.18f, CarPart::HeadLight, {0.1f, 0.04f, 0.03f});
  Lamps(b, -0.58f, 0.22f, 0.18f, CarPart::TailLight, {0.1f, 0.04f, 0.03f});
  Bumpers(b, 0.6f, -0.59f, 0.11f, CarPart::Chrome, 0.52f);
  Part(b, {0, 0.15f, 0.595f}, {0.16f, 0.05f, 0.02f}, CarPart::Grille);
}

}  // namespace

Mesh BuildCarModel(const SkinTheme& theme) {
  MeshBuilder b;
  // There is no default, so a kind without a case adds no geometry and Take is called on an empty
  // builder. A new kind needs its case here.
  switch (theme.car) {
    case CarKind::Hatchback: Hatchback(b); break;
    case CarKind::SportsCar: SportsCar(b); break;
    case CarKind::Taxi: Taxi(b); break;
    case CarKind::Buggy: Buggy(b); break;
    case CarKind::Jeep: Jeep(b); break;
    case CarKind::Pickup: Pickup(b); break;
    case CarKind::Van: Van(b, false); break;
    case CarKind::Police: Police(b); break;
    case CarKind::RaceCar: RaceCar(b); break;
    case CarKind::MuscleCar: MuscleCar(b); break;
    case CarKind::Limo: Limo(b); break;
    case CarKind::Beetle: Beetle(b); break;
    case CarKind::FireTruck: FireTruck(b); break;
    case CarKind::RallyCar: RallyCar(b); break;
    case CarKind::Bus: Bus(b); break;
    case CarKind::MonsterTruck: MonsterTruck(b); break;
    case CarKind::Roadster: Roadster(b); break;
    case CarKind::IceCreamVan: Van(b, true); break;
  }
  return b.Take(std::string("Car") + theme.name);
}

}  // namespace hl::baker
