#include "tools/baker/sounds.h"

#include "tools/baker/synth.h"

namespace hl::baker {

namespace {
const std::vector<float> kBell{1.0f, 0.35f, 0.12f, 0.05f};
}

std::vector<float> SynthWin() {
  // A rising C-major arpeggio that lands on a shimmering chord.
  Clip clip(1.1f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) clip.Tone(i * 0.09f, 0.5f, notes[i], 0.6f, 0.16f, kBell);
  for (float f : {1046.5f, 1318.5f, 1568.0f}) clip.Tone(0.36f, 0.74f, f, 0.3f, 0.3f, kBell);
  clip.Tone(0.36f, 0.74f, 523.25f, 0.25f, 0.35f, {1.0f, 0.2f});
  return clip.Finish(0.8f, 0.2f);
}

std::vector<float> SynthPlayerDie() {
  // A soft thud and a muffled crash sliding down in pitch.
  Clip clip(0.85f);
  clip.Glide(0.0f, 0.85f, 420, 70, 0.7f, 0.28f);
  clip.Noise(0.0f, 0.7f, 1.4f, 0.16f, 2400, 300, 7);
  clip.Glide(0.0f, 0.2f, 160, 60, 0.6f, 0.07f);
  return clip.Finish(0.75f, 0.25f);
}

std::vector<float> SynthCoinCollect() {
  // The classic two-note coin ding: B5 then a ringing E6.
  Clip clip(0.5f);
  clip.Tone(0.0f, 0.09f, 987.77f, 0.6f, 0.08f, {1.0f, 0.0f, 0.25f});
  clip.Tone(0.075f, 0.425f, 1318.51f, 0.7f, 0.14f, {1.0f, 0.0f, 0.2f});
  return clip.Finish(0.75f, 0.12f);
}

std::vector<float> SynthButtonClicked() {
  // A short woody tick.
  Clip clip(0.12f);
  clip.Glide(0.0f, 0.12f, 1500, 700, 0.7f, 0.02f);
  clip.Noise(0.0f, 0.02f, 0.6f, 0.004f, 6000, 2000, 3);
  return clip.Finish(0.6f, 0.06f);
}

void BakeSounds(BakeContext& ctx) {
  ctx.BeginFamily("sounds");
  ctx.WriteWav("Audios/Win", SynthWin());
  ctx.WriteWav("Audios/PlayerDie", SynthPlayerDie());
  ctx.WriteWav("Audios/CoinCollect", SynthCoinCollect());
  ctx.WriteWav("Audios/ButtonClicked", SynthButtonClicked());
}

}  // namespace hl::baker
