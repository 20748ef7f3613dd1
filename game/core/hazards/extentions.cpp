/*
 * Finds a tagged ancestor, places scenery beside the road and strips pitch and roll from a
 * rotation.
 */
#include "game/core/hazards/extentions.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/path/road_path.h"
#include "engine/scene/game_object.h"

namespace hl::Extentions {

GameObject* FindParentRecursivelyByTag(Transform* trans, std::string_view tag) {
  for (Transform* t = trans; t; t = t->parent())
    if (t->gameObject().CompareTag(tag)) return &t->gameObject();
  Log::Info("not find " + std::string(tag) + " gameobjct");
  return nullptr;
}

GameObject* CreateWorldItemByDistance(RoadPath& roadPath, float dis, TemplateRef prefb) {
  if (!prefb) return nullptr;
  // Loop wraps a distance past the road's end back to its start.
  Vector3 p = roadPath.GetPointAtDistance(dis, EndOfPathInstruction::Loop);
  Quaternion q = roadPath.GetRotationAtDistance(dis, EndOfPathInstruction::Loop);
  Vector3 dir = roadPath.GetDirectionAtDistance(dis, EndOfPathInstruction::Loop);
  // The upper bound is exclusive for integers, so this yields -1 or 0, and the next line maps 0 to
  // the other side, +1.
  int side = Random::Range(-1, 1);
  float s = side == -1 ? -1.0f : 1.0f;
  Vector3 position = p + (Math::AngleAxis(s * 90.0f, Vec3::up) * dir) * 0.8f;
  GameObject& item = Instantiate(*prefb, position, GetIdentityQuaternion(q));
  // Hanging the item under the road makes it go when the road is destroyed; true keeps its world
  // pose.
  item.transform().SetParent(&roadPath.transform(), true);
  return &item;
}

Quaternion GetIdentityQuaternion(const Quaternion& q) { return Math::Euler(0, Math::EulerAngles(q).y, 0); }

}  // namespace hl::Extentions
