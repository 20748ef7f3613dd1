#pragma once
// Shared limits of shape building (engine/physics internal).
#include <algorithm>

#include "engine/base/math.h"

namespace hl {

// No shape is thinner than this: Bullet needs a positive extent.
inline constexpr float kMinExtent = 1e-4f;

// The world scale a shape is built for: sign dropped, never zero.
inline Vector3 ShapeScale(const Vector3& lossyScale) { return glm::max(glm::abs(lossyScale), Vector3(kMinExtent)); }

inline float MaxComponent(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace hl
