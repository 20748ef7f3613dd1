/*
 * Spawns short-lived effects from templates and tints the background water. The two death effects
 * clone a template, colour or shape it, place it and pass it to PlayEffect, which starts the
 * particles and schedules the removal; the coin icons are moved by tween sequences instead and are
 * destroyed when these complete. Each template is optional, and without it the call shows nothing.
 */
#include "game/core/effects/effect_manager.h"


#include "engine/base/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/system/renderer.h"
#include "engine/render/effects/water_surface.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/flow/run_flow.h"
#include "game/core/profile/player_data.h"

namespace hl {

void EffectManager::Awake() { Instance = this; }

void EffectManager::OnDestroy() {
  // The test keeps a manager that is destroyed late from clearing an Instance that another one has
  // already taken over.
  if (Instance == this) Instance = nullptr;
}

void EffectManager::PlayEffect(Transform* effect, float destroyTime) {
  if (!effect) return;
  GameObject& obj = effect->gameObject();
  if (auto* ps = obj.GetComponent<ParticleSystem>()) {
    ps->Play();
  } else {
    for (size_t i = 0; i < obj.childCount(); ++i)
      if (auto* childPs = obj.child(i)->GetComponent<ParticleSystem>()) childPs->Play();
  }
  // Runs even when no particle system was found, so the object goes away in any case.
  Destroy(&obj, destroyTime);
}

void EffectManager::PlayPlayerDieEffect(const Vector3& pos) {
  if (!playerDieEffect) return;
  GameObject& effect = Instantiate(*playerDieEffect);
  if (auto* renderer = effect.GetComponentInChildren<Renderer>())
    renderer->material()->SetColor("_Color", PlayerData::GetInstance()->CurThemeColor());
  effect.transform().SetPosition(pos);
  PlayEffect(&effect.transform(), PlayerDieEffectTime);
}

void EffectManager::PlayObstacleDieEffect(const Vector3& pos, const MeshPtr& mesh) {
  if (!obstacleDieEffect) return;
  GameObject& effect = Instantiate(*obstacleDieEffect);
  if (auto* ps = effect.GetComponentInChildren<ParticleSystem>()) ps->shape.mesh = mesh;
  effect.transform().SetPosition(pos);
  PlayEffect(&effect.transform(), ObstacleDieEffectTime);
}

void EffectManager::ShowCoinGetEffect(int num, const Vector3& startPos) {
  GameObject* canvas = GameObject::Find("Canvas");
  if (num < CoinsPerIcon || !coinTemplate) return;
  // Integer division drops the rest: 17 coins give 3 icons.
  const int icons = num / CoinsPerIcon;
  Transform* target = coinIconTrans.get();
  // Without a target the icons spread out and fly back to their start.
  const Vector3 destination = target ? target->position() : startPos;
  for (int i = 0; i < icons; ++i) {
    GameObject& coin = Instantiate(*coinTemplate, canvas ? &canvas->transform() : nullptr);
    Transform& t = coin.transform();
    // A new widget's first layout would put it back at its anchors (the canvas middle), and the
    // flight would start there: lay it out once, so the layout keeps the start set below.
    if (auto* rt = coin.GetComponent<RectTransform>()) rt->LaidOutPosition();
    t.SetPosition(startPos);
    t.SetRotation(Math::Euler(180, 0, static_cast<float>(Random::Range(0, 360))));
    const float a = Random::Range(-1.0f, 1.0f);
    const float b = Random::Range(-1.0f, 1.0f);
    const Vector3 d = Math::Normalize(Vec3::right * a + Vec3::up * b);
    const float spread = Random::Range(0.5f, 1.0f);
    const float flight = Random::Range(0.2f, 0.5f);
    Ref<GameObject> icon(coin);
    // The first goal is worked out now, so the start position must already be set. The legs add up
    // to 0.1 + 0.3 + 0.2 to 0.5, which is 0.6 to 0.9 seconds per coin.
    Sequence::Create()
        .Append(Tween::Move(t, t.position() + d * spread, 0.1f))
        .AppendInterval(0.3f)
        .Append(Tween::Move(t, destination, flight).SetEase(Ease::Linear))
        .OnComplete([icon] {
          // The Ref is looked up at the end of the flight because the coin may have been destroyed
          // before.
          if (GameObject* o = icon.get()) Destroy(o);
        });
  }
}

void EffectManager::OnLevelBegin() {
  // Without a current run the level counts as a common one.
  if (RunFlow::Current() && RunFlow::Current()->BonusLevelFlag())
    OnBonusLevel();
  else
    UpdateBGWater();
}

void EffectManager::UpdateBGWater() {
  if (waterColor.empty()) return;
  SetWaterColor(waterColor[Random::Range(0, static_cast<int>(waterColor.size()))]);
}

void EffectManager::OnBonusLevel() { SetWaterColor(*Color::ParseHtml(BonusWaterColor)); }

void EffectManager::SetWaterColor(const Color& c) {
  GameObject* water = waterBG.get();
  auto* surface = water ? water->GetComponent<WaterSurface>() : nullptr;
  if (surface) surface->material()->SetColor("_Color", c);
}

}  // namespace hl
