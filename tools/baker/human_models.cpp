/*
 * Builds a runner as one mesh out of simple solids, each taking its texture area from the body
 * part it belongs to. Legs and hips are placed in figure coordinates; torso, head, hair and arms
 * follow inside a frame that leans at the hips. Each frame pushed on the builder is popped again,
 * and whatever is added in between inherits it, so moving a call across a push or pop moves the
 * part. The theme decides the hair style, the trouser length and the mesh name.
 */
#include "tools/baker/human_models.h"

namespace hl::baker {

namespace {

UvRect U(HumanPart p) { return HumanUv(p); }
UvRect P(HumanPart p) { return HumanPoint(p); }

constexpr float kHeadRadius = 0.12f;
// Anything placed from this point has to be added while the leaning frame is active, or it comes
// off the head.
const Vector3 kHead{0, 0.84f, 0.03f};  // head centre in the torso's frame

void Limb(MeshBuilder& b, const Vector3& a, const Vector3& c, float radius, HumanPart part) {
  b.Capsule(a, c, radius, 7, P(part), Shading::Smooth);
}

void Shoe(MeshBuilder& b, const Vector3& center, float pitch) {
  b.Push(center, {pitch, 0, 0});
  b.Box({0, 0, 0}, {0.075f, 0.055f, 0.15f},
        BoxUv{P(HumanPart::Shoe), P(HumanPart::Shoe), P(HumanPart::Shoe), P(HumanPart::Sole),
              P(HumanPart::Shoe), P(HumanPart::Shoe)});
  // Slightly wider and longer than the upper, so the sole sticks out as a rim.
  b.Box({0, -0.024f, 0.005f}, {0.08f, 0.012f, 0.16f}, BoxUv::All(P(HumanPart::Sole)));
  b.Pop();
}

// A flattened sphere a little larger than the head, set back to leave the face clear. With radius
// 0.127, squash 0.75 and lift 0.04 its top is about 0.135 above the head centre, just over the
// head's 0.12.
void HairCap(MeshBuilder& b, float radius, float squash, float lift) {
  b.Push(kHead + Vector3(0, lift, -0.015f), Vector3(0), {1, squash, 1});
  b.Sphere(radius, 12, 7, P(HumanPart::Hair), Shading::Smooth);
  b.Pop();
}

// Adds the hair or headgear on top of the finished head. Afro, Helmet and Mohawk do without the
// cap; a style not listed here adds nothing.
void Hair(MeshBuilder& b, const SkinTheme& t) {
  const UvRect hair = P(HumanPart::Hair), band = P(HumanPart::Band);
  switch (t.hairStyle) {
    case HairStyle::Short:
      HairCap(b, 0.127f, 0.75f, 0.04f);
      b.Push(kHead + Vector3(0, 0.035f, 0));
      b.Cylinder(0.124f, 0.124f, 0.028f, 14, band, band, Shading::Smooth);  // headband
      b.Pop();
      break;
    case HairStyle::Ponytail:
      HairCap(b, 0.127f, 0.75f, 0.04f);
      b.Capsule(kHead + Vector3(0, 0.07f, -0.11f), kHead + Vector3(0, -0.06f, -0.2f), 0.035f, 7, hair);
      b.Push(kHead + Vector3(0, 0.07f, -0.115f));
      b.Sphere(0.03f, 8, 4, band, Shading::Smooth);
      b.Pop();
      break;
    case HairStyle::Cap:
      HairCap(b, 0.126f, 0.7f, 0.02f);
      b.Push(kHead + Vector3(0, 0.045f, 0));
      b.Lathe({{0, 0.1f}, {0.07f, 0.085f}, {0.118f, 0.04f}, {0.13f, 0.0f}, {0, 0.0f}}, 14, band, Shading::Smooth);
      b.Box({0, 0.01f, 0.15f}, {0.2f, 0.015f, 0.12f}, BoxUv::All(band));  // brim
      b.Pop();
      break;
    case HairStyle::Bun:
      HairCap(b, 0.127f, 0.75f, 0.04f);
      b.Push(kHead + Vector3(0, 0.15f, -0.04f));
      b.Sphere(0.055f, 10, 6, hair, Shading::Smooth);
      b.Pop();
      break;
    case HairStyle::Spiky:
      HairCap(b, 0.127f, 0.72f, 0.035f);
      for (int i = 0; i < 7; ++i) {
        // Seven spikes fan out from -90 to 90 degrees in steps of 30, with tilts alternating
        // between 35 and 47 so that the tips look uneven.
        float yaw = -90 + i * 30.0f, tilt = 35 + (i % 2) * 12.0f;
        b.Push(kHead + Vector3(0, 0.05f, -0.02f), {tilt, yaw + 180, 0});
        // The shift comes inside the turned frame, so it moves the cone outwards along its own
        // axis rather than straight up.
        b.Push({0, 0.08f, 0});
        b.Cylinder(0.04f, 0.0f, 0.1f, 5, hair, hair);
        b.Pop();
        b.Pop();
      }
      break;
    case HairStyle::Afro:
      b.Push(kHead + Vector3(0, 0.07f, -0.03f));
      b.Sphere(0.17f, 12, 8, hair, Shading::Flat);
      b.Pop();
      break;
    case HairStyle::Helmet:
      b.Push(kHead + Vector3(0, 0.02f, -0.01f));
      b.Lathe({{0, 0.14f}, {0.09f, 0.12f}, {0.135f, 0.06f}, {0.14f, -0.02f}, {0.12f, -0.06f}, {0, -0.06f}},
              14, band, Shading::Smooth);
      b.Pop();
      b.Push(kHead + Vector3(0, 0.03f, 0.1f), {10, 0, 0});
      b.Box({0, 0, 0}, {0.2f, 0.06f, 0.06f}, BoxUv::All(P(HumanPart::Black)));
      b.Pop();
      break;
    case HairStyle::Pigtails:
      HairCap(b, 0.127f, 0.75f, 0.04f);
      for (float s : {-1.0f, 1.0f}) {
        b.Capsule(kHead + Vector3(s * 0.12f, 0.02f, -0.03f), kHead + Vector3(s * 0.17f, -0.1f, -0.05f), 0.035f, 7, hair);
        b.Push(kHead + Vector3(s * 0.12f, 0.02f, -0.03f));
        b.Sphere(0.025f, 8, 4, band, Shading::Smooth);
        b.Pop();
      }
      break;
    case HairStyle::Mohawk:
      for (int i = 0; i < 5; ++i) {
        // Five blocks at -60, -30, 0, 30 and 60 degrees turn about the head centre, each 0.14 away
        // from it, and so follow the curve of the skull.
        float a = -60 + i * 30.0f;
        b.Push(kHead, {a, 0, 0});
        b.Box({0, kHeadRadius + 0.02f, 0}, {0.035f, 0.09f, 0.05f}, BoxUv::All(hair));
        b.Pop();
      }
      break;
  }
}

}  // namespace

Mesh BuildHumanModel(const SkinTheme& t) {
  MeshBuilder b;
  // Odd ids wear shorts: 19 has bare shins and a sock, 20 has full trousers.
  const bool shorts = t.id % 2 == 1;
  const HumanPart shin = shorts ? HumanPart::Skin : HumanPart::Trousers;

  // Legs in a running stride: the left one planted forward, the right one kicking back.
  Limb(b, {-0.065f, 0.44f, 0.0f}, {-0.065f, 0.27f, 0.1f}, 0.047f, HumanPart::Trousers);
  // Starts at the very point where the thigh ends, so the capsules' round ends close the knee.
  // Move both points together.
  Limb(b, {-0.065f, 0.27f, 0.1f}, {-0.065f, 0.075f, 0.05f}, 0.04f, shin);
  Shoe(b, {-0.065f, 0.0275f, 0.09f}, 0);
  Limb(b, {0.065f, 0.44f, 0.0f}, {0.065f, 0.28f, -0.08f}, 0.047f, HumanPart::Trousers);
  Limb(b, {0.065f, 0.28f, -0.08f}, {0.065f, 0.21f, -0.25f}, 0.04f, shin);
  Shoe(b, {0.065f, 0.19f, -0.29f}, -55);
  if (shorts) {
    b.Push({-0.065f, 0.095f, 0.055f});
    b.Cylinder(0.043f, 0.043f, 0.04f, 8, P(HumanPart::Sock), P(HumanPart::Sock), Shading::Smooth);
    b.Pop();
  }

  // Hips and the leaning upper body.
  b.Box({0, 0.47f, 0}, {0.21f, 0.1f, 0.13f}, BoxUv::All(P(HumanPart::Trousers)));
  b.Box({0, 0.525f, 0}, {0.215f, 0.02f, 0.135f}, BoxUv::All(P(HumanPart::Belt)));
  // Together with the next push this turns everything by 10 degrees about the point at height
  // 0.52. That point stays put, while the head centre, 0.32 above it, shifts by about 0.056 along
  // z.
  b.Push({0, 0.52f, 0}, {10, 0, 0});
  b.Push({0, -0.52f, 0});  // keep authoring in figure coordinates, pivoting at the hips
  b.TaperedBox({0, 0.52f, 0}, {0.22f, 0.22f, 0.13f}, {1.2f, 1.05f}, {0, 0},
               BoxUv{U(HumanPart::ShirtStripe), U(HumanPart::ShirtStripe), U(HumanPart::Shirt),
                     U(HumanPart::Shirt), U(HumanPart::ShirtFront), U(HumanPart::Shirt)});
  b.Push({0, 0.74f, 0.01f});
  b.Cylinder(0.045f, 0.04f, 0.05f, 8, P(HumanPart::SkinTone), P(HumanPart::SkinTone), Shading::Smooth);
  b.Pop();
  b.Push(kHead);
  b.Sphere(kHeadRadius, 14, 9, U(HumanPart::Head), Shading::Smooth);
  b.Pop();
  // Ears.
  for (float s : {-1.0f, 1.0f}) {
    // The centre lies just within the head's radius of 0.12, so about half of each flattened
    // sphere sticks out as an ear.
    b.Push(kHead + Vector3(s * 0.118f, -0.005f, 0.0f), Vector3(0), {0.5f, 1, 0.8f});
    b.Sphere(0.03f, 8, 4, P(HumanPart::SkinTone), Shading::Smooth);
    b.Pop();
  }
  Hair(b, t);

  // Arms swinging against the legs: right forward, left back, elbows bent.
  const Vector3 rs{0.15f, 0.7f, 0.0f}, re{0.18f, 0.57f, 0.07f}, rh{0.15f, 0.62f, 0.19f};
  const Vector3 ls{-0.15f, 0.7f, 0.0f}, le{-0.18f, 0.58f, -0.11f}, lh{-0.17f, 0.48f, -0.06f};
  // Each arm runs from shoulder to elbow to hand. The shared elbow point joins its two capsules,
  // and the last point also places the hand, a sphere wider than the forearm so that it covers the
  // end.
  Limb(b, rs, re, 0.04f, HumanPart::Sleeve);
  Limb(b, re, rh, 0.034f, HumanPart::SkinTone);
  Limb(b, ls, le, 0.04f, HumanPart::Sleeve);
  Limb(b, le, lh, 0.034f, HumanPart::SkinTone);
  for (const Vector3& h : {rh, lh}) {
    b.Push(h);
    b.Sphere(0.042f, 8, 5, P(HumanPart::SkinTone), Shading::Smooth);
    b.Pop();
  }
  // These two pops undo the lean and its shift back, leaving the builder in figure coordinates.
  b.Pop();
  b.Pop();
  return b.Take(std::string("Runner") + t.name);
}

}  // namespace hl::baker
