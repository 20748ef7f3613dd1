/*
 * Animates the coin text towards each total the profile announces.
 */
#include "game/screens/run/global_panel.h"

#include <charconv>
#include <string>

#include "engine/tween/tween.h"
#include "game/core/profile/player_data.h"

namespace hl {

int GlobalPanel::ShownNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters count as failure too: "12a" parses 12 but stops early, so it gives 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

void GlobalPanel::Awake() {
  PlayerData* profile = PlayerData::GetInstance();
  coinChanged_ = ScopedSubscription(profile->OnCoinChangedEvent, this, &GlobalPanel::UpdateCoin);
  // The event tells only of changes, so the current total is passed in by hand.
  UpdateCoin(profile->Coin());
}

void GlobalPanel::UpdateCoin(int coin) {
  Text* text = text_Coin.get();
  if (!text) return;
  // The tween step looks the text up through a Ref, so it can skip one that is gone.
  Ref<Text> target(text);
  Tween::Int(ShownNumber(text->text()), coin, CountSeconds, [target](int v) {
    if (Text* t = target.get()) t->SetText(std::to_string(v));
  }).SetLink(*text);
}

}  // namespace hl
