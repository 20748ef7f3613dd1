#pragma once
// EffectManager: the game's particle effects (car death, hazard burst, any self-destroying
// effect), the coin icons that fly to the coin counter when coins are paid, and the colour of
// the background water at every level begin.
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/mesh.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"

namespace hl {

class EffectManager : public Behaviour<EffectManager> {
 public:
  static inline EffectManager* Instance = nullptr;

  static constexpr float PlayerDieEffectTime = 3;
  static constexpr float ObstacleDieEffectTime = 5;
  static constexpr int CoinsPerIcon = 5;
  static constexpr const char* BonusWaterColor = "#FF00D9";

  TemplateRef playerDieEffect = nullptr;    // its renderer takes the theme colour
  TemplateRef obstacleDieEffect = nullptr;  // its particles emit from the burst part's mesh
  TemplateRef coinTemplate = nullptr;       // one flying coin icon
  Ref<Transform> coinIconTrans;             // where the coins fly to
  std::vector<Color> waterColor;            // candidates for common levels
  Ref<GameObject> waterBG;                  // carries the WaterSurface

  // Plays the particles of `effect` (or of each direct child when it has none) and destroys
  // its object after `destroyTime` seconds.
  void PlayEffect(Transform* effect, float destroyTime);
  void PlayPlayerDieEffect(const Vector3& pos);
  void PlayObstacleDieEffect(const Vector3& pos, const MeshPtr& mesh);
  // Flies num / 5 coin icons from `startPos` to the coin counter (nothing below 5 coins).
  // It only animates; the caller pays.
  void ShowCoinGetEffect(int num, const Vector3& startPos);
  // Bonus level: the bonus water; otherwise a random water colour.
  void OnLevelBegin();
  void UpdateBGWater();
  void OnBonusLevel();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetWaterColor(const Color& c);
};

}  // namespace hl
