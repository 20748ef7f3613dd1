/*
 * Loads the PNG pictures of the reward screens and registers each as a UI sprite under its
 * resource path. Several screens call Ensure from Awake; the first call does the work and later
 * ones return at once.
 */
#include "game/screens/rewards/reward_sprites.h"

#include <string>

#include "engine/base/log.h"
#include "engine/render/materials/texture.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_sprites.h"
#include "game/core/profile/skin_data_manager.h"

namespace hl {
namespace {
void AddSprite(const std::string& path, float border = 0) {
  std::string error;
  auto file = Resources::Read(path, {".png"}, &error);
  // An unreadable file and a failed decode both end with a null texture; that picture is logged
  // and left out while the others still load.
  TexturePtr texture = file ? Texture::FromPng(*file, error) : nullptr;
  if (!texture) {
    Log::Error("reward screens: picture " + path + ": " + error);
    return;
  }
  texture->wrapMode = TextureWrapMode::Clamp;
  UiSprite s;
  s.name = path;
  s.texture = texture;
  s.rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s.border = {border, border, border, border};
  UiSprites::Add(std::move(s));
}
}  // namespace

void RewardSprites::Ensure() {
  static bool added = false;
  if (added) return;
  // Set before loading, so a picture that failed is not tried again in this run.
  added = true;
  AddSprite("RewardClaim");
  AddSprite("RewardUnclaim");
  // Both ends are included, and the names must match what OpenBoxInterface::SkinDisplayPath
  // builds.
  for (int id = SkinDataManager::coinUnlockNum + 1; id <= SkinDataManager::totalNum; ++id)
    AddSprite("HumanSkinDisplays/" + std::to_string(id));
  AddSprite("UI/Rewards/Panel", 40);
  for (const char* name : {"CoinPile", "ChestClosed", "ChestOpen", "Key", "CardBack", "CardFace", "Car", "Runner", "Tree",
                           "ChestButton", "OnlineButton"})
    AddSprite(std::string("UI/Rewards/") + name);
}

}  // namespace hl
