#pragma once
// Extentions: small placement helpers shared by the level builder and the hazards.
#include <string_view>

#include "engine/base/math.h"
#include "engine/resources/component_registry.h"

namespace hl {

class RoadPath;
class Transform;
class GameObject;

namespace Extentions {
// The nearest object, from `trans`'s own upwards, tagged `tag`; null (and a log line) if none.
GameObject* FindParentRecursivelyByTag(Transform* trans, std::string_view tag);
// Places one scenery item 0.8 units left or right of the road at distance `dis` (wrapping).
GameObject* CreateWorldItemByDistance(RoadPath& roadPath, float dis, TemplateRef prefb);
// The rotation about the vertical axis by `q`'s heading, without pitch and roll.
Quaternion GetIdentityQuaternion(const Quaternion& q);
}  // namespace Extentions

}  // namespace hl
