#pragma once
// SkinItem: one cell of the skin screen — the skin's small model (a textured model when owned, a
// black silhouette when locked), the lock overlay, and the select or watch-ad button with the
// "×" + count badge of a human skin still to be earned.
#include "engine/render/materials/material.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/core/profile/skin_data.h"

namespace hl {

class SkinPanel;

class SkinItem : public Behaviour<SkinItem> {
 public:
  static constexpr float SelectedScale = 200;
  static constexpr float NormalScale = 160;
  static constexpr float ScaleSeconds = 0.1f;
  // The cell's background while its skin is the one chosen (white otherwise).
  static Color SelectedTint() { return Color(1.0f, 0.82f, 0.4f, 1); }

  SkinData* data = nullptr;  // the catalogue's record, set by the screen
  Ref<GameObject> lockedImage;
  Ref<Button> btn_WatchAd;
  Ref<Button> btn_Select;
  Ref<GameObject> adUnlockImage;  // its first child holds the count text
  Ref<GameObject> skinLayout;     // the cell's model: a mesh filter and a mesh renderer
  Ref<SkinPanel> skinPanel;

  void Init(SkinPanel& panel);
  // The cell's looks from its record: overlay, buttons, badge and the model's material.
  void UpdateUnlockState();
  void UpdateAdUnlockNum();
  void CheckSelected(bool selected);
  void OnClickBtnSelect();
  void OnClickBtnWatchAd();
  void GetWatchAdReward();

  int id() const { return data ? data->id : 0; }
  // The material of the cell's model (the preview shares this very object).
  const MaterialPtr& material() const { return material_; }

 protected:
  void OnEnable() override;

 private:
  MaterialPtr material_;
  bool initialised_ = false;
};

}  // namespace hl
