#pragma once
// A tiny synthesiser for the game's sound effects: tones with partials and envelopes, filtered
// noise, and a finishing pass that normalises, fades and guards against clipping.
#include <vector>

namespace hl::baker {

class Clip {
 public:
  explicit Clip(float seconds);

  // A tone starting at `start`, lasting `duration`, with a quick attack and exponential decay
  // (`decay` seconds to fall to 1/e). `partials` are amplitudes of harmonics 1, 2, 3…
  void Tone(float start, float duration, float frequency, float amplitude, float decay,
            const std::vector<float>& partials = {1.0f});
  // A tone whose pitch glides exponentially from `from` to `to` over its duration.
  void Glide(float start, float duration, float from, float to, float amplitude, float decay);
  // Noise through a one-pole low-pass whose cutoff glides from `cutoffFrom` to `cutoffTo` Hz.
  void Noise(float start, float duration, float amplitude, float decay, float cutoffFrom,
             float cutoffTo, unsigned seed);

  // Scales the peak to `peak` (below full scale), fades in over 2 ms and out over `fadeOut`
  // seconds, ending on silence.
  std::vector<float> Finish(float peak, float fadeOut) const;

 private:
  std::vector<float> samples_;
};

}  // namespace hl::baker
