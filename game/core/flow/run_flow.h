#pragma once
// RunFlow: what the parts of a run ask of the flow controller without depending on it — is this
// a bonus level, has the car crossed the finish line — and the one thing they tell it: the car
// crashed into a deadly part. GameManager is the implementation; Current() is null while no run
// exists (tools, tests that build a level alone). Main thread only.
namespace hl {

class GameObject;

class RunFlow {
 public:
  static RunFlow* Current() { return current_; }

  // The flag itself: the profile flips it as levels are finished.
  virtual bool& BonusLevelFlag() = 0;
  virtual bool HasReachedFinal() const = 0;
  // The run fails; the car (when there is one) remembers the hazard group it hit.
  virtual void CarCrashed(GameObject* car, GameObject* obstacleItem) = 0;

 protected:
  RunFlow() = default;
  RunFlow(const RunFlow&) = default;
  ~RunFlow() { StopBeingCurrent(); }
  void BecomeCurrent() { current_ = this; }
  void StopBeingCurrent() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline RunFlow* current_ = nullptr;
};

}  // namespace hl
