#pragma once
// Writes small WAV files for the tests: a plain RIFF/WAVE header and PCM samples.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hl::test {

inline void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// `data` holds the sample bytes as they go in the file (little-endian).
inline std::string WavBytes(int rate, int channels, int bitsPerSample, const std::string& data) {
  std::string s = "RIFF";
  PutU32(s, static_cast<uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  PutU32(s, 16);
  PutU16(s, 1);  // PCM
  PutU16(s, static_cast<uint16_t>(channels));
  PutU32(s, static_cast<uint32_t>(rate));
  PutU32(s, static_cast<uint32_t>(rate * channels * bitsPerSample / 8));
  PutU16(s, static_cast<uint16_t>(channels * bitsPerSample / 8));
  PutU16(s, static_cast<uint16_t>(bitsPerSample));
  s += "data";
  PutU32(s, static_cast<uint32_t>(data.size()));
  return s + data;
}

inline std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string s;
  for (int16_t v : samples) PutU16(s, static_cast<uint16_t>(v));
  return s;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hl::test
