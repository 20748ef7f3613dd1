/*
 * Holds a picture's pixels as RGBA bytes, as a compressed file or as alpha alone. Pixel reads and
 * writes, except a peek at an undecoded file, go through Decode(), which rebuilds the RGBA bytes
 * from the form held, and ReleasePixels() drops them again when they can be restored. Both are
 * const and work on mutable members, so reading a const texture may allocate and change its state.
 * Width and height stay valid while no pixels are held.
 */
#include "engine/render/materials/texture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "engine/base/log.h"
#include "engine/platform/asset_files.h"

namespace hl {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // The cast comes first so that the product is computed in size_t and not in int.
  rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
  uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < rgba_.size(); i += 4) std::copy(px, px + 4, rgba_.begin() + static_cast<long>(i));
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rgba_(std::move(rgba)) {
  if (rgba_.size() != static_cast<size_t>(width_) * height_ * 4) rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

TexturePtr Texture::DecodePng(const void* data, size_t size, std::string& error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("not a readable image (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(w, h, std::move(rgba));
}

TexturePtr Texture::LoadPng(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!AssetFiles::ReadFile(path, bytes, error)) {
    error = path + ": cannot open the file";
    return nullptr;
  }
  return FromPng(std::move(bytes), path, AssetFiles::Stem(path), error);
}

TexturePtr Texture::FromPng(std::vector<uint8_t> bytes, const std::string& where, std::string name, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // Reads the size without decoding the pixels, so damaged pixel data can pass here and show up in
  // Decode().
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0) {
    error = where + ": not a readable image (" + stbi_failure_reason() + ")";
    return nullptr;
  }
  // Built as 0 by 0 so that no pixel buffer is allocated; the real size is filled in afterwards.
  auto t = std::make_shared<Texture>(0, 0);
  t->width_ = w;
  t->height_ = h;
  t->png_ = std::move(bytes);
  t->source_ = where;
  t->name = std::move(name);
  return t;
}

TexturePtr Texture::MakeRenderTarget(int width, int height) {
  auto t = std::make_shared<Texture>(0, 0);
  t->width_ = std::max(width, 0);
  t->height_ = std::max(height, 0);
  t->renderTarget = true;
  return t;
}

// Chooses by which buffers hold data: alpha is expanded to white RGBA, an undecoded file is
// decoded, and RGBA already present is left alone.
void Texture::Decode() const {
  if (rgba_.empty() && alpha_.empty() && png_.empty()) {
    // A render target's pixels, asked for on the CPU for the first time.
    rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    return;
  }
  if (!alpha_.empty()) {
    rgba_.resize(alpha_.size() * 4);
    for (size_t i = 0; i < alpha_.size(); ++i) {
      rgba_[i * 4] = rgba_[i * 4 + 1] = rgba_[i * 4 + 2] = 255;
      rgba_[i * 4 + 3] = alpha_[i];
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<uint8_t>().swap(alpha_);
    return;
  }
  if (png_.empty() || decoded_) return;
  // Set before the attempt, so a file that fails is not decoded and reported again.
  decoded_ = true;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png_.data(), static_cast<int>(png_.size()), &w, &h, &channels, 4);
  if (!pixels || w != width_ || h != height_) {
    Log::Error(source_ + ": not a readable image (" + (pixels ? "size changed" : stbi_failure_reason()) + ")");
    rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    png_.clear();  // nothing to decode again
  } else {
    rgba_.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  }
  if (pixels) stbi_image_free(pixels);
}

void Texture::ReleasePixels() const {
  if (whiteWithAlpha && !renderTarget && png_.empty() && !rgba_.empty()) {
    alpha_.resize(rgba_.size() / 4);
    for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = rgba_[i * 4 + 3];
    std::vector<uint8_t>().swap(rgba_);
    return;
  }
  // Edited pixels cannot be rebuilt from the file, so they have to stay.
  if (png_.empty() || !decoded_ || edited_) return;
  std::vector<uint8_t>().swap(rgba_);
  decoded_ = false;
}

const TexturePtr& Texture::White() {
  static const TexturePtr white = [] {
    auto t = std::make_shared<Texture>(1, 1, Color::White());
    t->name = "White";
    t->mipmaps = false;
    return t;
  }();
  return white;
}

const TexturePtr& Texture::SoftDot() {
  static const TexturePtr dot = [] {
    const int n = 32;
    auto t = std::make_shared<Texture>(n, n, Color::Clear());
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Distance is taken from pixel centres: x 0 gives -0.96875 and x 31 gives 0.96875, so the
        // dot is symmetric.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        // Smooths the linear falloff at both ends: an a of 0.25 becomes 0.15625, while 0, 0.5 and
        // 1 stay as they are.
        t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
      }
    t->name = "SoftDot";
    t->wrapMode = TextureWrapMode::Clamp;
    return t;
  }();
  return dot;
}

int Texture::Wrap(int v, int size) const {
  if (size <= 0) return 0;
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  // The remainder of a negative number is negative or zero in C++, so with size 4, v -1 gives -1
  // and then 3.
  int m = v % size;
  return m < 0 ? m + size : m;
}

Color Texture::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::Clear();
  Decode();
  size_t i = (static_cast<size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_)) * 4;
  return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

Color Texture::PeekPixel(int x, int y) const {
  if (png_.empty() || decoded_ || width_ == 0 || height_ == 0) return GetPixel(x, y);
  // Decoded on the side straight from the held file and let go at once: neither the file nor
  // the pixels are copied, so a look costs one picture's pixels, briefly.
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png_.data(), static_cast<int>(png_.size()), &w, &h, &channels, 4);
  if (!pixels || w != width_ || h != height_) {
    if (pixels) stbi_image_free(pixels);
    return GetPixel(x, y);  // decodes for good and says what is wrong with the file
  }
  size_t i = (static_cast<size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_)) * 4;
  Color c{pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
  stbi_image_free(pixels);
  return c;
}

Color Texture::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at half positions: with width 4, u 0.5 gives fx 1.5, an even mix of pixels 1
  // and 2. At u 0, floor turns -0.5 into pixel -1, which Wrap() resolves.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color top = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color bottom = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(top, bottom, ty);
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Comes before the write, which needs the full RGBA buffer; the edited flag then keeps
  // ReleasePixels() from dropping a file picture's changes.
  Decode();
  edited_ = true;
  size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  rgba_[i] = ToByte(c.r);
  rgba_[i + 1] = ToByte(c.g);
  rgba_[i + 2] = ToByte(c.b);
  rgba_[i + 3] = ToByte(c.a);
}

}  // namespace hl
