/*
 * Turns run events into changes on the car: speed and road go to its PathFollower, a skin goes to
 * the material, mesh and collider of the "Model" child, and the theme colour goes to the "Trail"
 * child. A level begins in PrepareLevel, which finds those children, stops the car and applies the
 * skin; Update then watches the follower's progress and tells GameManager when the run is over.
 * UpdateSkin and UpdateColor also answer profile events from Awake on, so they can run before a
 * level has begun.
 */
#include "game/core/run/player.h"

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/materials/material.h"
#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/materials/texture.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/resources/resources.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/run/game_manager.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/profile/player_data.h"
#include "game/core/profile/skin_theme_colours.h"

namespace hl {

void Player::Awake() {
  PlayerData* profile = PlayerData::GetInstance();
  skinChanged_ = ScopedSubscription(profile->OnSkinIdChangedEvent, this, &Player::UpdateSkin);
  colorChanged_ = ScopedSubscription(profile->OnThemeColorChangedEvent, this, &Player::UpdateColor);
}

void Player::Start() { gameObject().SetTag("Player"); }

void Player::Update() {
  GameManager* gm = GameManager::Instance;
  PathFollower* f = GetPathFollower();
  // Progress counts the road's length as 1, so with an overshoot of 0.05 the level finishes once
  // progress passes 1.05. Before the run has started nothing is finished here.
  if (gm && f && f->Progress() - 1.0f > FinishOvershoot && gm->hasStart) gm->LevelFinish();
}

// A failed lookup is not remembered, so a follower added later is still found; until then Speed
// reads 0 and the setters do nothing.
PathFollower* Player::GetPathFollower() {
  if (!pathFollower) pathFollower = GetComponent<PathFollower>();
  return pathFollower.get();
}

float Player::Speed() { return GetPathFollower() ? GetPathFollower()->speed : 0.0f; }
void Player::SetSpeed(float s) {
  if (auto* f = GetPathFollower()) f->speed = s;
}
RoadPath* Player::Path() { return GetPathFollower() ? GetPathFollower()->roadPath.get() : nullptr; }
void Player::SetPath(RoadPath* path) {
  if (auto* f = GetPathFollower()) f->roadPath = path;
}

void Player::OnLevelBegin(RoadPath* roadPath) {
  if (GameManager::Instance && GameManager::Instance->isBonusLevel)
    OnBounusLevelBegin(roadPath);
  else
    OnCommonLevelBegin(roadPath);
}

void Player::OnBounusLevelBegin(RoadPath* roadPath) { PrepareLevel(roadPath, "Unlit/Texture"); }
void Player::OnCommonLevelBegin(RoadPath* roadPath) { PrepareLevel(roadPath, "Unlit/Color"); }

void Player::PrepareLevel(RoadPath* roadPath, const char* trailShader) {
  Transform* modelT = transform().Find("Model");
  model = modelT ? &modelT->gameObject() : nullptr;
  Transform* trailT = transform().Find("Trail");
  trail = trailT ? trailT->gameObject().GetComponent<TrailRenderer>() : nullptr;
  if (trailT) trailT->gameObject().SetActive(false);
  // The material is shared and can outlive this car, so both kinds of level set their own shader
  // instead of relying on what the last level left.
  if (trail && trail->sharedMaterial) trail->sharedMaterial->SetShader(Shader::Find(trailShader));
  SetSpeed(0);
  SetPath(roadPath);
  // Comes last because UpdateSkin tints the trail's material through the trail found above.
  UpdateSkin(SkinDataManager::WearableSkinId(PlayerData::GetInstance()->CurSkinID()));
}

void Player::OnGameStart() {
  if (Transform* t = transform().Find("Trail")) t->gameObject().SetActive(true);
}

// PlayerManager drops canControl in the same step, so its Update no longer changes this speed and
// the car coasts on towards the finish overshoot.
void Player::OnReachFinal() { SetSpeed(CoastSpeed); }

void Player::OnRevive() {
  if (GameObject* obstacle = curObstacle.get()) Destroy(obstacle);
  SetSpeed(0);
}

void Player::OnLevelFinish() {}

void Player::UpdateSkin(int skinId) {
  Transform* modelT = transform().Find("Model");
  if (!modelT) return;
  model = &modelT->gameObject();
  auto* renderer = model->GetComponent<MeshRenderer>();
  MaterialPtr mat = renderer ? renderer->sharedMaterial : nullptr;
  if (mat) mat->SetColor("_Color", Color::White());
  TexturePtr tex = Resources::Load<Texture>("PlayerSkinTextures/" + std::to_string(skinId));
  // A missing texture keeps the previous picture, and the theme colour below is then left alone
  // too.
  if (mat && tex) mat->SetTexture("_MainTex", tex);
  // The picture itself stays undecoded until it is drawn.
  if (tex && tex->width() > 0 && tex->height() > 0)
    PlayerData::GetInstance()->SetCurThemeColor(SkinThemeColour(skinId, *tex));
  // Read after the theme colour is set above, so the trail matches the skin just applied.
  if (trail && trail->sharedMaterial) trail->sharedMaterial->SetColor("_Color", PlayerData::GetInstance()->CurThemeColor());

  // The skin's model: a template whose mesh replaces the car's.
  if (TemplateRef skinModel = Resources::LoadTemplate("PlayerSkinModels/" + std::to_string(skinId))) {
    // The copy exists only to give up its mesh and is destroyed within this block.
    GameObject& copy = Instantiate(*skinModel);
    MeshFilter* source = copy.GetComponentInChildren<MeshFilter>(true);
    auto* filter = model->GetComponent<MeshFilter>();
    if (source && filter) filter->sharedMesh = source->sharedMesh;
    Destroy(&copy);
  }
  // The collider has its own mesh reference, so it must be given the new one or contacts would
  // follow the old shape.
  if (auto* collider = model->GetComponent<MeshCollider>())
    if (auto* filter = model->GetComponent<MeshFilter>()) collider->SetSharedMesh(filter->sharedMesh);
}

void Player::UpdateColor(Color c) {
  // The trail is still unset when the colour changes before PrepareLevel has run.
  if (!trail) {
    if (Transform* t = transform().Find("Trail")) trail = t->gameObject().GetComponent<TrailRenderer>();
  }
  if (TrailRenderer* tr = trail.get()) {
    tr->startColor = c;
    tr->endColor = c;
  }
}

void Player::TriggerEntered(Collider& other) {
  if (other.gameObject().CompareTag("FinishLine") && GameManager::Instance) GameManager::Instance->ReachFinal();
}

}  // namespace hl
