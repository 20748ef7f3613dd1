#pragma once
// The customize screens' art on two sprite atlases (.png and its sprite table .json each):
// "UI/Decorations" holds a picture of each decoration's scenery theme ("Customize/Decoration1" ..
// "/Decoration4", drawn from the theme's own scenery models); "UI/Collections" the tab backgrounds
// "Image_TypeOnChosen" and "Image_TypeNotOnChosen", and the cells, badges, markers, arrows and
// buttons of the pages (all "Customize/..." so they never shadow the shared UI atlas's sprites).
#include "tools/baker/bake_context.h"

namespace hl::baker {

inline constexpr const char* kCollectionsAtlas = "UI/Collections";
inline constexpr const char* kDecorationsAtlas = "UI/Decorations";

void BakeCollectionArt(BakeContext& ctx);

}  // namespace hl::baker
