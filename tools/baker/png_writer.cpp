/*
 * Turns an Image's RGBA bytes into a complete PNG held in memory. EncodePng chooses three or four
 * bytes per pixel, packs the rows tightly, passes them one by one through FilterRow with the
 * unfiltered row above, deflates the joined result in one zlib call and wraps it in chunks with
 * PutChunk. No state outlives a call.
 */
#include "tools/baker/png_writer.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace hl::baker {
namespace {

// Big-endian, as PNG requires: 256 is appended as 0, 0, 1, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // An offset rather than a pointer, because the inserts below may reallocate the buffer. The CRC
  // starts here: it covers type and data but not the length.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutU32(out, static_cast<uint32_t>(crc));
}

// Returns whichever of left, above and above-left lies nearest a + b - c. With a = 10, b = 20, c =
// 10, p is 20 and b wins. Ties must resolve in the order a, b, c, since decoders repeat the same
// choice.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row filtered the way (of PNG's five) whose bytes are nearest zero: the usual choice that
// lets the deflate stage find the most repeats.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t length, int pixelBytes, std::vector<uint8_t>& out) {
  std::vector<uint8_t> best, trial(length);
  long bestCost = -1;
  uint8_t bestType = 0;
  for (uint8_t type = 0; type < 5; ++type) {
    long cost = 0;
    for (size_t x = 0; x < length; ++x) {
      const int a = x >= static_cast<size_t>(pixelBytes) ? row[x - pixelBytes] : 0;
      const int b = above ? above[x] : 0;
      const int c = above && x >= static_cast<size_t>(pixelBytes) ? above[x - pixelBytes] : 0;
      const int predicted = type == 0 ? 0 : type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : Paeth(a, b, c);
      trial[x] = static_cast<uint8_t>(row[x] - predicted);
      // Bytes count as signed distances from zero: 255 costs 1, 128 costs 128.
      cost += trial[x] < 128 ? trial[x] : 256 - trial[x];
    }
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      bestType = type;
      best.swap(trial);
      // The first swap leaves trial empty, because best started empty; without the resize the next
      // filter would write past its end.
      trial.resize(length);
    }
  }
  out.push_back(bestType);
  out.insert(out.end(), best.begin(), best.end());
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  const int width = image.Width(), height = image.Height();
  const std::vector<uint8_t>& rgba = image.Rgba();
  bool opaque = true;
  for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  // A picture without transparency is written without its alpha channel: a quarter less to store.
  const int pixelBytes = opaque ? 3 : 4;
  const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;

  std::vector<uint8_t> pixels;
  pixels.reserve(rowBytes * height);
  for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), rgba.begin() + i, rgba.begin() + i + pixelBytes);
  std::vector<uint8_t> filtered;
  filtered.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y)
    FilterRow(pixels.data() + y * rowBytes, y > 0 ? pixels.data() + (y - 1) * rowBytes : nullptr, rowBytes, pixelBytes,
              filtered);

  // The worst-case size; compress2 overwrites it with the real length, which the resize then
  // applies.
  uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("PNG: deflate failed");
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace hl::baker
