#pragma once
// WAV encoding: 16-bit PCM, mono.
#include <cstdint>
#include <vector>

namespace hl::baker {

inline constexpr int kSampleRate = 44100;

// Samples in -1..1 (values beyond are clamped); rounds to the nearest 16-bit step.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

}  // namespace hl::baker
