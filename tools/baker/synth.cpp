/*
 * Builds short sounds by adding decaying sines and filtered noise into one sample buffer, then
 * levelling and fading the result. Tone, Glide and Noise turn seconds into sample positions, add
 * to what is already there and drop samples past the buffer's end, so voices may overlap. Finish
 * works on a copy, so its scaling and fades leave the stored mix unchanged.
 */
#include "tools/baker/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/baker/wav_writer.h"

namespace hl::baker {

namespace {
constexpr double kTwoPi = 6.283185307179586;
float Attack(double t) { return static_cast<float>(std::min(1.0, t / 0.004)); }
// A 6 ms release at the end of every voice, so cutting one short never clicks.
double Release(size_t i, size_t count) {
  double left = double(count - i) / kSampleRate;
  return std::min(1.0, left / 0.006);
}
}  // namespace

Clip::Clip(float seconds) : samples_(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

void Clip::Tone(float start, float duration, float frequency, float amplitude, float decay,
                const std::vector<float>& partials) {
  size_t first = static_cast<size_t>(start * kSampleRate);
  size_t count = static_cast<size_t>(duration * kSampleRate);
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    double t = double(i) / kSampleRate;
    double env = Attack(t) * std::exp(-t / decay);
    double v = 0;
    for (size_t h = 0; h < partials.size(); ++h) {
      // Higher partials fade faster, like a struck bell.
      v += partials[h] * std::sin(kTwoPi * frequency * (h + 1) * t) * std::exp(-t * h * 3.0);
    }
    samples_[first + i] += static_cast<float>(amplitude * env * Release(i, count) * v);
  }
}

void Clip::Glide(float start, float duration, float from, float to, float amplitude, float decay) {
  size_t first = static_cast<size_t>(start * kSampleRate);
  size_t count = static_cast<size_t>(duration * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    double t = double(i) / kSampleRate;
    // Equal times give equal pitch ratios: 420 to 70 Hz passes about 171 Hz halfway. Both ends
    // must be above zero.
    double f = from * std::pow(double(to) / from, t / duration);
    // Summing the phase keeps the wave continuous while f changes; using f * t would give the
    // wrong pitch.
    phase += kTwoPi * f / kSampleRate;
    double v = std::sin(phase) + 0.25 * std::sin(2 * phase);
    samples_[first + i] += static_cast<float>(amplitude * Attack(t) * std::exp(-t / decay) * Release(i, count) * v);
  }
}

void Clip::Noise(float start, float duration, float amplitude, float decay, float cutoffFrom,
                 float cutoffTo, unsigned seed) {
  size_t first = static_cast<size_t>(start * kSampleRate);
  size_t count = static_cast<size_t>(duration * kSampleRate);
  // Xorshift never leaves a zero state, so the + 1 lets seed 0 start from 1.
  uint32_t state = seed * 2654435761u + 1;
  double low = 0;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    double t = double(i) / kSampleRate;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    double white = (state / 4294967295.0) * 2 - 1;
    double cutoff = cutoffFrom * std::pow(double(cutoffTo) / cutoffFrom, t / duration);
    // Smoothing factor of the low-pass: at 44.1 kHz a 2400 Hz cutoff gives about 0.29.
    double k = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
    low += (white - low) * k;
    samples_[first + i] += static_cast<float>(amplitude * Attack(t) * std::exp(-t / decay) * Release(i, count) * low);
  }
}

std::vector<float> Clip::Finish(float peak, float fadeOut) const {
  std::vector<float> out = samples_;
  float max = 0;
  for (float s : out) max = std::max(max, std::abs(s));
  // A silent clip has no peak to divide by.
  if (max > 0)
    for (float& s : out) s *= peak / max;
  const size_t fadeIn = kSampleRate / 500;
  const size_t fade = static_cast<size_t>(fadeOut * kSampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    float g = 1;
    if (i < fadeIn) g *= float(i) / fadeIn;
    size_t left = out.size() - 1 - i;
    // The last sample has left at 0 and so is silent; halfway through the fade the gain is a
    // quarter. A fade of 0 skips the division.
    if (left < fade) {
      float x = float(left) / fade;
      g *= x * x;
    }
    out[i] *= g;
  }
  return out;
}

}  // namespace hl::baker
