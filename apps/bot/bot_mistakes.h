#pragma once
// BotMistakes: the autoplay bot's deliberate errors. For each hazard on the road ahead it draws
// once, from its own seeded generator (the game's random stream is left alone), whether to
// drive into it; while it means to, it keeps holding whatever the radar says.
#include <cstdint>
#include <random>
#include <vector>

namespace hl {

class BotMistakes {
 public:
  BotMistakes(double rate, uint64_t seed) : rate_(rate), rng_(seed ^ 0x9E3779B97F4A7C15ull) {}

  // True while the car is near a hazard the bot chose to hit. Call once a frame during a run.
  bool DriveBlind();

 private:
  void Survey();
  double rate_;
  std::mt19937_64 rng_;
  const void* surveyedPath_ = nullptr;
  const void* surveyedCar_ = nullptr;
  std::vector<float> hazards_;  // distances along the road of the hazards ahead, sorted
  size_t next_ = 0;             // first hazard not yet passed
  bool blind_ = false;          // the draw for hazard next_
  size_t drawnFor_ = static_cast<size_t>(-1);
};

}  // namespace hl
