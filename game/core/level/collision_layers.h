#pragma once
// The game's collision layers. Only the car's contacts mean anything in this game (a hazard
// hit, the finish line, a coin pile, the chest's burst), so hazards and the road's props meet
// the car and nothing else, and the car's own colliders never meet each other.
#include <cstdint>

#include "engine/physics/collider.h"

namespace hl {

class GameObject;

namespace CollisionLayers {

constexpr uint32_t Car = 1u << 1;
constexpr uint32_t Hazard = 1u << 2;
constexpr uint32_t Prop = 1u << 3;

// Every collider in `root`'s tree (inactive ones too) on `layer`, touching `touchMask`.
void Assign(GameObject& root, uint32_t layer, uint32_t touchMask);

inline void AssignCar(GameObject& car) { Assign(car, Car, Collider::kDefaultLayer | Hazard | Prop); }
inline void AssignHazards(GameObject& layout) { Assign(layout, Hazard, Car); }
inline void AssignProps(GameObject& road) { Assign(road, Prop, Car); }

}  // namespace CollisionLayers
}  // namespace hl
