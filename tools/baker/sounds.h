#pragma once
// The four sound effects: "Audios/Win", "Audios/PlayerDie", "Audios/CoinCollect" and
// "Audios/ButtonClicked" (44.1 kHz, 16-bit, mono).
#include "tools/baker/bake_context.h"

namespace hl::baker {

std::vector<float> SynthWin();
std::vector<float> SynthPlayerDie();
std::vector<float> SynthCoinCollect();
std::vector<float> SynthButtonClicked();

void BakeSounds(BakeContext& ctx);

}  // namespace hl::baker
