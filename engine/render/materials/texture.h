#pragma once
// Texture: an RGBA8 picture kept on the CPU (so that pixels can be read back, as the car skin's
// theme colour is) and uploaded to the GPU lazily by the renderer, again after Apply().
// A texture loaded from a PNG file holds the (compressed) file and decodes its pixels when they
// are wanted: a run that never draws (headless) never pays for decoded pictures it does not look
// at, and a drawn one lets them go once the GPU has its copy (which in turn goes when the
// picture is not drawn for a while, and is made again when it is).
//
// Pixel (0, 0) is the top-left pixel, rows run downwards, as in the PNG file; texture
// coordinate v = 0 is the top row too (the glTF convention the baked models use).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/platform/asset_files.h"

namespace hl {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::Clear());
  // Takes `rgba` (width × height × 4 bytes, top row first); a wrong size gives a cleared texture.
  Texture(int width, int height, std::vector<uint8_t> rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Takes a PNG file's bytes; its size is known at once, its pixels are decoded on first use.
  // Null and a message naming `where` when it is no PNG (pixel data that later fails to decode
  // is reported then, once, and reads as cleared). `name` is the file's name, folders and
  // extension dropped.
  static TexturePtr FromPng(std::vector<uint8_t> png, const std::string& where, std::string name, std::string& error);
  // The same for a file read through AssetFiles (the Resources::Loader for "…png" resources).
  static TexturePtr FromPng(const AssetData& file, std::string& error) {
    return FromPng(file.bytes, file.where, AssetFiles::Stem(file.name), error);
  }
  // A PNG file by its own path, read through AssetFiles::ReadFile (tools, tests).
  static TexturePtr LoadPng(const std::string& path, std::string& error);
  static TexturePtr DecodePng(const void* data, size_t size, std::string& error);
  // A texture the GPU draws into (renderTarget set): it holds no CPU pixels unless they are read,
  // and then they read as cleared.
  static TexturePtr MakeRenderTarget(int width, int height);
  // A shared 1×1 white texture (what untextured materials sample).
  static const TexturePtr& White();
  // A shared soft round dot, the default particle look.
  static const TexturePtr& SoftDot();

  int width() const { return width_; }
  int height() const { return height_; }
  // Colour of a pixel; coordinates outside the texture wrap or clamp by `wrapMode`.
  Color GetPixel(int x, int y) const;
  // The same, but a texture whose pixels are not decoded yet stays so (its file is decoded on
  // the side and let go): for a one-off look at a picture that may never be drawn.
  Color PeekPixel(int x, int y) const;
  // Colour at texture coordinates (u, v) in 0..1, bilinear, by `wrapMode`.
  Color GetPixelBilinear(float u, float v) const;
  // Writes a pixel (ignored outside the texture). Call Apply() to refresh the GPU copy.
  void SetPixel(int x, int y, const Color& c);
  void Apply() { ++version_; }

  const std::vector<uint8_t>& rgba() const {
    Decode();
    return rgba_;
  }
  // Lets go of the CPU pixels of a picture that can be decoded again from its file and was not
  // written to (the renderer calls it once the GPU has a copy); they come back when read. A
  // picture made in code that is white with alpha keeps only its alpha, a quarter of the bytes,
  // and is made whole again when read or written.
  void ReleasePixels() const;
  // Bumped by Apply(): the renderer re-uploads when it changes.
  uint64_t version() const { return version_; }

  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;
  bool mipmaps = true;
  // White throughout, only its alpha varies (a glyph atlas, a rendered text): the GPU keeps one
  // byte a pixel instead of four and samples it as white with that alpha.
  bool whiteWithAlpha = false;
  // Drawn into by the GPU (RenderSystem's offscreen views) instead of uploaded from the CPU
  // pixels, which stay as made. Its rows are stored bottom-up, as GL draws them: sample it with
  // v running from 1 at the top to 0 at the bottom.
  bool renderTarget = false;

 private:
  int Wrap(int v, int size) const;
  // Turns a held PNG file into pixels (no-op once done).
  void Decode() const;
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<uint8_t> rgba_;
  mutable std::vector<uint8_t> png_;  // the file it was read from, if any
  mutable std::vector<uint8_t> alpha_;  // a white picture's alpha while its rgba_ is let go
  mutable bool decoded_ = false;      // rgba_ holds png_'s pixels
  bool edited_ = false;               // SetPixel wrote: the pixels are no longer the file's
  std::string source_;                // its path, for the message when decoding fails
  uint64_t version_ = 1;
};

}  // namespace hl
