/*
 * Turns a travelled distance, or a time given by a caller, into a pose on the road path.
 */
#include "game/core/hazards/path_follower.h"

#include "engine/base/clock.h"
#include "engine/path/road_path.h"
#include "game/core/profile/player_data.h"

namespace hl {

float PathFollower::Progress() const {
  RoadPath* path = roadPath.get();
  // An unset path or one without length counts as no progress, which also avoids dividing by zero.
  if (!path || path->length() <= 0) return 0;
  return distanceTravelled / path->length();
}

// Leaves distanceTravelled alone, so Progress does not reflect this placement.
void PathFollower::SetPointAtTime(float t) {
  RoadPath* path = roadPath.get();
  if (!path) return;
  const PathPose pose = path->GetPoseAtTime(t, endOfPath);
  transform().SetPositionAndRotation(pose.point, pose.rotation);
}

void PathFollower::OnPathChanged() {
  // After a reshape the old distance may mean another spot, so it is taken again from where the
  // object stands.
  if (RoadPath* path = roadPath.get()) distanceTravelled = path->GetClosestDistanceAlongPath(transform().position());
}

void PathFollower::Start() {
  // The path must be set before Start, as one assigned later is not subscribed to.
  if (RoadPath* path = roadPath.get()) pathChanged_ = ScopedSubscription(path->pathUpdated, this, &PathFollower::OnPathChanged);
}

void PathFollower::Update() {
  RoadPath* path = roadPath.get();
  if (!path) return;
  if (SetBySpeed) {
    distanceTravelled += speed * Time::deltaTime();
    const PathPose pose = path->GetPoseAtDistance(distanceTravelled, endOfPath);
    transform().SetPositionAndRotation(pose.point, pose.rotation);
  }
  if (gameObject().CompareTag("Player")) PlayerData::GetInstance()->SetLevelProgress(Progress());
}

}  // namespace hl
