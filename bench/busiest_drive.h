#pragma once
// The game's real scene on its roads, driven as a player drives it, for the level, frame-loop and
// render benchmarks: every benchmark of "the busiest level" plays the same road the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "apps/bot/autoplay_bot.h"
#include "tests/game/hazards/level_scene.h"

namespace hl::bench {

// The road with the longest path, and the one with the most hazard parts.
struct Extremes {
  int longest = 0;
  int busiest = 0;
};
Extremes FindExtremes(test::LevelScene& scene);

// The busiest road driven as a player drives it: the autoplay bot holds the pointer and lets
// go where a hazard ahead would meet the car, through the game's input path. A run that ends
// (finish line or hazard) is followed by a fresh build of the same road. The bot's own look-ahead
// is not the game's cost: Frame() hands back the frame's time without it.
class BusiestDrive {
 public:
  BusiestDrive();

  // One frame of play; its seconds without the bot's.
  double Frame();
  // The car is on the road (the bot has tapped to start and the run goes on).
  bool Driving() const;
  void Count(benchmark::State& state) const;

 private:
  using Clock = std::chrono::steady_clock;

  bool RunOver();
  // Back at the start screen of a fresh build of the road; the bot taps to start.
  void Restart();

  test::LevelScene scene_;
  AutoplayBot bot_;
  int road_;
  bool started_ = false;
  double botSeconds_ = 0;
  size_t frames_ = 0, held_ = 0;
  int runs_ = 0, fails_ = 0;
};

}  // namespace hl::bench
