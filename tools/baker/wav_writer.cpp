/*
 * Builds a mono WAV file in memory, header first and then samples, through a cursor that only
 * moves forward, so the order of writes is the file layout.
 */
#include "tools/baker/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace hl::baker {

namespace {
// Writes little-endian fields into a buffer sized up front.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  void U16(uint16_t v) {
    out_[at_++] = v & 0xff;
    out_[at_++] = v >> 8;
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at_++] = (v >> (8 * i)) & 0xff;
  }
  // Size 5 means four characters plus the terminator, which is not written.
  void Tag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(tag[i]);
  }

 private:
  std::vector<uint8_t>& out_;
  size_t at_ = 0;
};
}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  ByteWriter w(out);
  w.Tag("RIFF");
  // Counts the bytes after this field: 44 - 8 = 36 of header, plus the samples.
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(static_cast<uint32_t>(sampleRate));
  w.U32(static_cast<uint32_t>(sampleRate) * 2);
  w.U16(2);   // block align
  w.U16(16);  // bits per sample
  w.Tag("data");
  w.U32(dataBytes);
  for (float s : samples) {
    // Scaling by 32767 keeps 1.0 within int16_t; -1.0 gives -32767, and 0.5 gives 16383.5, rounded
    // to 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    w.U16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace hl::baker
