#pragma once
// Shared textures: the palette, the finish chequer, particle sprites, road, water and grounds.
#include "tools/baker/bake_context.h"
#include "tools/baker/mesh_builder.h"

namespace hl::baker {

inline constexpr const char* kCheckerTexture = "Textures/Checker";

// Regions of "Textures/Checker" (256×256): a black-and-white chequer strip of 16×4 squares,
// a red-and-white one for banners, and eight flat swatches below them.
UvRect CheckerStrip();
UvRect CheckerBanner();
enum class CheckerSwatch { Red, White, Dark, Yellow, Blue, Metal, Gold, Green };
UvRect CheckerPoint(CheckerSwatch s);

// Writes "Textures/Palette", "Textures/Checker", "Textures/Particle", "Textures/Confetti",
// "Textures/Coin", "Textures/Road", "Textures/Water" and "Textures/Ground/<Theme>".
void BakeTextures(BakeContext& ctx);

}  // namespace hl::baker
