/*
 * Passes one BakeContext through the family bakers in turn, so statistics and errors gather in a
 * single object that the caller checks before printing the summary.
 */
#include "tools/baker/bake_all.h"

#include "tools/baker/app_icon.h"
#include "tools/baker/collection_art.h"
#include "tools/baker/props.h"
#include "tools/baker/reward_art.h"
#include "tools/baker/scenery.h"
#include "tools/baker/skin_models.h"
#include "tools/baker/skin_textures.h"
#include "tools/baker/sounds.h"
#include "tools/baker/textures.h"
#include "tools/baker/ui_atlas.h"

namespace hl::baker {

BakeContext BakeAll(const std::filesystem::path& outDir) {
  BakeContext ctx(outDir);
  // Nothing here tests ctx.Ok() between steps: an error recorded by one family does not keep the
  // next from running.
  BakeSkinTextures(ctx);
  BakeSkinModels(ctx);
  BakeHumanDisplays(ctx);
  BakeSounds(ctx);
  BakeTextures(ctx);
  BakeProps(ctx);
  BakeScenery(ctx);
  BakeCollectionArt(ctx);
  BakeUiAtlas(ctx);
  BakeRewardArt(ctx);
  BakeAppIcon(ctx);
  return ctx;
}

void PrintSummary(const BakeContext& ctx, std::ostream& out) {
  int files = 0;
  uint64_t bytes = 0;
  // With no families, only the total line is printed, with zeros.
  for (const FamilyStats& f : ctx.Stats()) {
    out << "  " << f.name << ": " << f.count << " files, " << f.bytes << " bytes\n";
    files += f.count;
    bytes += f.bytes;
  }
  out << "  total: " << files << " files, " << bytes << " bytes\n";
}

}  // namespace hl::baker
