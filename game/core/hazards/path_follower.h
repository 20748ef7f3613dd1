#pragma once
// PathFollower: moves its object along a road path by a speed, or places it at a normalised
// time; the car's follower also reports the level progress to the profile.
#include "engine/events/event.h"
#include "engine/path/road_path.h"
#include "engine/scene/component.h"

namespace hl {

class RoadPath;

class PathFollower : public Behaviour<PathFollower> {
 public:
  Ref<RoadPath> roadPath;
  EndOfPathInstruction endOfPath = EndOfPathInstruction::Stop;
  float speed = 5;
  bool SetBySpeed = true;
  float distanceTravelled = 0;

  // distanceTravelled / path length; not clamped (exceeds 1 past the road's end).
  float Progress() const;
  void SetPointAtTime(float t);
  void OnPathChanged();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The path's shape-changed event, from Start on; it ends with the follower or the path,
  // whichever goes first.
  ScopedSubscription pathChanged_;
};

}  // namespace hl
