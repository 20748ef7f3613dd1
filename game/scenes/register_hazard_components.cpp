// Data-file fields of the hazards, level props and effects. A value that would break a motion
// (a cycle of no length, a hop longer than its loop) is reported and the field keeps its default.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/effects/particle_system.h"
#include "engine/resources/component_registry.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/hazards/follwer_waiter.h"
#include "game/core/hazards/jump_scale.h"
#include "game/core/hazards/money_pile.h"
#include "game/core/hazards/obstacle.h"
#include "game/core/hazards/obstacle_bobs.h"
#include "game/core/hazards/obstacle_hammer.h"
#include "game/core/hazards/obstacle_right_angle.h"
#include "game/core/effects/particle_player.h"
#include "game/core/effects/particle_time_limit.h"
#include "game/core/hazards/ping_pong_move.h"
#include "game/core/effects/reach_final_effect.h"
#include "game/core/hazards/reward_box.h"
#include "game/core/effects/screen_cut.h"
#include "game/core/hazards/self_rotate.h"

namespace hl {

// None of the headers included above is a registration header, so the function is declared here.
// Code that calls it needs a declaration with this same signature.
void RegisterHazardComponents();

namespace {

// Reads a number that must be above `min` (or at least `min` when `inclusive`).
void ReadAtLeast(FieldReader& r, std::string_view key, float& out, float min, bool inclusive) {
  // A missing key returns before the range test, so the member's default stays without a message.
  if (!r.Has(key)) return;
  // Starts from the current value, so if Read leaves v alone, the same number is tested and
  // written back.
  float v = out;
  r.Read(key, v);
  // With a minimum of 0, a value of 0 passes when inclusive and is refused otherwise, and -0.5 is
  // refused either way. The member is written only on success.
  if (inclusive ? v >= min : v > min)
    out = v;
  else
    r.Error(key, std::string(inclusive ? "a number of at least " : "a number greater than ") + std::to_string(min));
}
// For lengths of time that a motion cannot do without.
void ReadPositive(FieldReader& r, std::string_view key, float& out) { ReadAtLeast(r, key, out, 0, false); }
// For delays and waits, where 0 simply means none.
void ReadNonNegative(FieldReader& r, std::string_view key, float& out) { ReadAtLeast(r, key, out, 0, true); }

void ReadBobs(FieldReader& r, std::string_view key, std::vector<Obstacle_Bob>& bobs) {
  const nlohmann::json* j = r.Raw(key);
  if (!j) return;
  const char* expected = "an array of pendulums { \"delay\": seconds of at least 0, \"duration\": seconds above 0 }";
  if (!j->is_array()) return r.Error(key, expected);
  // Entries gather in a separate list, so an error in any of them leaves the component's own
  // pendulums as they were.
  std::vector<Obstacle_Bob> read;
  for (size_t i = 0; i < j->size(); ++i) {
    const nlohmann::json& e = (*j)[i];
    Obstacle_Bob b;
    // For an entry that is not an object, end() of that same entry stands in for "not found". The
    // library only allows iterators of the same value to be compared, so it has to come from e.
    auto delay = e.is_object() ? e.find("delay") : e.end();
    auto duration = e.is_object() ? e.find("duration") : e.end();
    bool ok = e.is_object() && (delay == e.end() || delay->is_number()) &&
              (duration == e.end() || duration->is_number());
    // Both keys are optional. One that is left out keeps the default of Obstacle_Bob.
    if (ok && delay != e.end()) b.delay = delay->get<float>();
    if (ok && duration != e.end()) b.duration = duration->get<float>();
    // The range test also covers defaults that were kept. An entry with only "delay": 0.5 passes
    // if the default duration is above 0, while "duration": 0 is refused and reported as, say,
    // "bobs[1]".
    if (!ok || b.delay < 0 || b.duration <= 0) return r.Error(std::string(key) + "[" + std::to_string(i) + "]", expected);
    read.push_back(b);
  }
  bobs = std::move(read);
}

}  // namespace

void RegisterHazardComponents() {
  ComponentRegistry::Register<Obstacle>("Obstacle");
  ComponentRegistry::Register<Obstacle_Bobs>("Obstacle_Bobs", {
      {"bobs", &Obstacle_Bobs::bobs, ReadBobs},
      {"startAngle", &Obstacle_Bobs::startAngle},
  });
  ComponentRegistry::Register<Obstacle_Hammer>("Obstacle_Hammer", {
      {"delay", &Obstacle_Hammer::delay, ReadNonNegative},
      {"duration", &Obstacle_Hammer::duration, ReadPositive},
  });
  ComponentRegistry::Register<Obstacle_RightAngle>("Obstacle_RightAngle", {
      {"duration", &Obstacle_RightAngle::duration, ReadPositive},
  });
  // The follower may wait 0 seconds at either end, but the move between them must take some time.
  ComponentRegistry::Register<FollwerWaiter>("FollwerWaiter", {
      {"waitTimeAt0Pos", &FollwerWaiter::waitTimeAt0Pos, ReadNonNegative},
      {"waitTimeAt1Pos", &FollwerWaiter::waitTimeAt1Pos, ReadNonNegative},
      {"moveTime", &FollwerWaiter::moveTime, ReadPositive},
  });
  // The angle has no range test here, so zero and negative values are taken as given.
  ComponentRegistry::Register<SelfRotate>("SelfRotate", {
      {"anglePerSec", &SelfRotate::anglePerSec},
      {"rotateAxis", &SelfRotate::rotateAxis,
       [](FieldReader& r, std::string_view key, RotateAxis& out) {
         r.ReadEnum(key, out, {{"forward", RotateAxis::forward}, {"up", RotateAxis::up}, {"right", RotateAxis::right}});
       }},
  });
  // Uses a function instead of a field table because the three times are only valid in relation to
  // one another, which a reader for a single key cannot see.
  ComponentRegistry::Register<JumpScale>("JumpScale", [](JumpScale& c, FieldReader& r) {
    // The values are read into a copy, so the component does not change until the whole set has
    // been accepted.
    JumpScale read = c;
    // A number refused by one of these helpers is reported and the copy keeps its old value, which
    // then takes part in the combined test below.
    ReadPositive(r, "InvokeTime", read.InvokeTime);
    ReadPositive(r, "tweenTime", read.tweenTime);
    ReadNonNegative(r, "jumpDelay", read.jumpDelay);
    r.Read("jumpForce", read.jumpForce);
    // The hop starts jumpDelay into the squash and must end with the loop.
    if (read.jumpDelay >= read.tweenTime || read.tweenTime > read.InvokeTime) {
      // A delay of 0.2, a tween of 0.5 and a loop of 1 pass, and so does a tween of exactly 1. A
      // tween of 1.2, or a delay equal to the tween, is refused. All four values then stay as they
      // were, jumpForce included.
      r.Error("tweenTime", "jumpDelay < tweenTime <= InvokeTime");
      return;
    }
    // Only the four data fields are copied back. Assigning the whole object would also overwrite
    // the rest of the component's state.
    c.InvokeTime = read.InvokeTime;
    c.tweenTime = read.tweenTime;
    c.jumpDelay = read.jumpDelay;
    c.jumpForce = read.jumpForce;
  });
  ComponentRegistry::Register<MoneyPile>("MoneyPile");
  ComponentRegistry::Register<ReachFinalEffect>("ReachFinalEffect");
  ComponentRegistry::Register<RewardBox>("RewardBox", {
      {"trans_Cover", &RewardBox::trans_Cover},
      {"effectMoneyRain", &RewardBox::effectMoneyRain},
  });
  ComponentRegistry::Register<PingPongMove>("PingPongMove");
  ComponentRegistry::Register<ParticleTimeLimit>("ParticleTimeLimit", {
      {"playTime", &ParticleTimeLimit::playTime, ReadNonNegative},
  });
  ComponentRegistry::Register<ParticlePlayer>("ParticlePlayer");
  ComponentRegistry::Register<ScreenCut>("ScreenCut");
  ComponentRegistry::Register<EffectManager>("EffectManager", {
      {"playerDieEffect", &EffectManager::playerDieEffect},
      {"obstacleDieEffect", &EffectManager::obstacleDieEffect},
      {"coinTemplate", &EffectManager::coinTemplate},
      {"coinIconTrans", &EffectManager::coinIconTrans},
      {"waterColor", &EffectManager::waterColor},
      {"waterBG", &EffectManager::waterBG},
  });
}

}  // namespace hl
