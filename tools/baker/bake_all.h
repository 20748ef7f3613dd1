#pragma once
// Runs every asset family into one output folder.
#include <filesystem>
#include <ostream>

#include "tools/baker/bake_context.h"

namespace hl::baker {

// Bakes everything under `outDir`; returns the context with its statistics and errors.
BakeContext BakeAll(const std::filesystem::path& outDir);

// One line per family ("skin textures: 27 files, 1234567 bytes") and a total.
void PrintSummary(const BakeContext& ctx, std::ostream& out);

}  // namespace hl::baker
