#pragma once
// The layout shared by every skin texture (512×512, cells of 64 px) and the theme of each of the
// 27 skins. Car and human skins use the same cells under different names; models map their parts
// onto these rectangles. The body / shirt cell covers the centre of the texture, so the skin's
// theme colour is what the game reads at pixel (256, 256) (whichever way it counts rows).
#include "tools/baker/image.h"
#include "tools/baker/mesh_builder.h"

namespace hl::baker {

inline constexpr int kSkinSize = 512;
inline constexpr int kCarSkins = 18;
inline constexpr int kSkinCount = 27;

enum class CarPart {
  Body,         // the theme colour, centre of the texture
  SideStripe,   // body with an accent band along it
  HoodStripes,  // body with two accent stripes running front to back
  Accent,       // the second colour: bumpers, spoilers, racks
  BodyShade,    // darker body: sills, arches
  Chrome,
  Grille,
  Tread,        // tyre tread, wraps around the wheel
  Windshield,
  SideWindow,   // glass framed in body colour, with a pillar in the middle
  WheelFace,    // tyre, rim and hub seen from the side
  Under,        // dark underside
  HeadLight,
  TailLight,
  Indicator,
  Plate,
  Emblem,       // roof sign, door lettering or race number, per car kind
  White,
  Black,
};

enum class HumanPart {
  Shirt,        // the theme colour (same cell as the car body)
  ShirtStripe,
  ShirtFront,   // shirt with a race bib
  Trousers,
  Sleeve,
  SkinTone,
  Belt,
  Sole,
  Head,         // wraps around the head: face at the front, hair on top and behind
  Skin,
  Hair,
  Shoe,
  Sock,
  Cheek,
  Band,         // headband, cap or helmet colour
  HairDark,
  Bib,
  White,
  Black,
};

PixelRect CarRect(CarPart part);
PixelRect HumanRect(HumanPart part);
// The part's rectangle in UV space, pulled in from the cell edges against filtering bleed.
UvRect CarUv(CarPart part);
UvRect HumanUv(HumanPart part);
// The centre of a part's cell, for faces that take one flat colour.
UvRect CarPoint(CarPart part);
UvRect HumanPoint(HumanPart part);

enum class CarKind {
  Hatchback, SportsCar, Taxi, Buggy, Jeep, Pickup, Van, Police, RaceCar,
  MuscleCar, Limo, Beetle, FireTruck, RallyCar, Bus, MonsterTruck, Roadster, IceCreamVan,
};

enum class HairStyle { Short, Ponytail, Cap, Bun, Spiky, Afro, Helmet, Pigtails, Mohawk };

struct SkinTheme {
  int id = 0;
  const char* name = "";
  Color main;     // body / shirt: the theme colour
  Color accent;   // stripes, bumpers / trousers
  CarKind car = CarKind::Hatchback;  // ids 1..18
  // Human skins (ids 19..27).
  Color skin, hair, shoe, band;
  HairStyle hairStyle = HairStyle::Short;
};

bool IsCarSkin(int id);
// Theme of skin `id` (1..27).
const SkinTheme& Theme(int id);

}  // namespace hl::baker
