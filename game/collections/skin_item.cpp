/*
 * Builds a skin cell from its record, then redraws it from that record when its lock state may
 * have changed. The record must be set before Init, which creates the material that
 * UpdateUnlockState repaints. Taps go to the panel, which calls back CheckSelected when the
 * selection moves and GetWatchAdReward once an ad has paid.
 */
#include "game/collections/skin_item.h"

#include <string>

#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/materials/texture.h"
#include "engine/resources/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/collections/skin_panel.h"

namespace hl {

namespace {
void SetShown(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}
void SetShown(const Ref<Button>& b, bool shown) {
  if (Button* button = b.get()) button->gameObject().SetActive(shown);
}
}  // namespace

void SkinItem::Init(SkinPanel& panel) {
  skinPanel = &panel;
  GameObject* model = skinLayout.get();
  if (model && data) {
    // The skin's model template lends its mesh to the cell's model.
    if (TemplateRef skinModel = Resources::LoadTemplate("PlayerSkinModels/" + std::to_string(data->id))) {
      GameObject& copy = Instantiate(*skinModel);
      MeshFilter* source = copy.GetComponentInChildren<MeshFilter>(true);
      if (auto* filter = model->GetComponent<MeshFilter>(); filter && source) filter->sharedMesh = source->sharedMesh;
      Destroy(&copy);
    }
    // Each cell owns its material; the preview borrows it.
    material_ = Material::Create("Standard");
    material_->name = "SkinCell" + std::to_string(data->id);
    if (auto* renderer = model->GetComponent<MeshRenderer>()) renderer->sharedMaterial = material_;
    model->transform().SetLocalScale(Vector3(NormalScale));
  }
  // Listeners are added on the first Init only; adding them again would make one tap run its
  // handler twice.
  if (!initialised_) {
    if (Button* b = btn_Select.get()) b->onClick.Add(this, &SkinItem::OnClickBtnSelect);
    if (Button* b = btn_WatchAd.get()) b->onClick.Add(this, &SkinItem::OnClickBtnWatchAd);
  }
  initialised_ = true;
  UpdateUnlockState();
  UpdateAdUnlockNum();
}

void SkinItem::OnEnable() {
  // Skins unlocked elsewhere (chest or daily rewards) show as soon as the cell is shown again.
  if (initialised_) UpdateUnlockState();
}

void SkinItem::UpdateUnlockState() {
  if (!data) return;
  const bool locked = !data->hasUnlocked;
  const bool adSkin = data->unlockType == UnlockType::Ad;
  // A locked skin of another unlock type shows the lock alone, without select button, ad button or
  // badge.
  SetShown(lockedImage, locked);
  SetShown(btn_Select, !locked);
  SetShown(adUnlockImage, locked && adSkin);
  SetShown(btn_WatchAd, locked && adSkin);
  // Without a model or record at Init there is no material, but the overlay and buttons above are
  // still set. The material is changed in place, so a preview sharing it changes too.
  if (!material_) return;
  if (locked) {
    // A locked skin shows as a silhouette: its picture is not held for it.
    material_->SetShader(Shader::Find("Unlit/Color"));
    material_->SetColor("_Color", Color::Black());
    material_->SetTexture("_MainTex", nullptr);
  } else {
    material_->SetShader(Shader::Find("Standard"));
    material_->SetColor("_Color", Color::White());
    material_->SetTexture("_MainTex", Resources::Load<Texture>("PlayerSkinTextures/" + std::to_string(data->id)));
  }
}

void SkinItem::UpdateAdUnlockNum() {
  GameObject* badge = adUnlockImage.get();
  if (!badge || !data || badge->childCount() == 0) return;
  // With unlockAdNum at 3 the badge reads "×3".
  if (auto* text = badge->child(0)->GetComponent<Text>()) text->SetText("\u00D7" + std::to_string(data->unlockAdNum));
}

void SkinItem::CheckSelected(bool selected) {
  if (GameObject* model = skinLayout.get())
    Tween::Scale(model->transform(), selected ? SelectedScale : NormalScale, ScaleSeconds);
  // The chosen skin's cell stands out from the others.
  if (auto* cell = GetComponent<Image>()) cell->SetColor(selected ? SelectedTint() : Color::White());
}

// The panel looks the skin up again and ignores one that is not owned.
void SkinItem::OnClickBtnSelect() {
  if (SkinPanel* panel = skinPanel.get()) panel->ChooseSkin(id());
}

// No ad is counted here: the panel remembers this cell and credits it when the reward arrives.
void SkinItem::OnClickBtnWatchAd() {
  if (SkinPanel* panel = skinPanel.get()) panel->AskAdFor(*this);
}

void SkinItem::GetWatchAdReward() {
  if (!data) return;
  // Runs before the two refreshes, because they read the count and the lock state back from the
  // record.
  SkinDataManager::OnWatchAd(data->id);
  UpdateAdUnlockNum();
  UpdateUnlockState();
}

}  // namespace hl
