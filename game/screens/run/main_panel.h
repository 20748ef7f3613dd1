#pragma once
// MainPanel: the in-run screen — the two level numbers and the level-progress bar (in a bonus
// level, the bonus caption instead of the bar).
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hl {

class MainPanel : public Behaviour<MainPanel> {
 public:
  // The level-progress widget (bar, fill and both numbers). It is one object that the in-run
  // and level-complete screens take in turn; unset here, the screen manager's shared one.
  Ref<RectTransform> trans_LevelProgressBG;
  Ref<GameObject> bonusLevelText;
  Ref<Text> text_CurLevel;
  Ref<Text> text_NextLevel;
  Ref<Image> image_LevelProgress;

  void ChangeLevelProgress(float fillAmount);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  ScopedSubscription progressChanged_;  // the profile's, from Awake on
};

// The shared level-progress widget a screen names, or the screen manager's when it names none.
RectTransform* LevelProgressWidget(const Ref<RectTransform>& own);

// Moves a widget under `screen` where it stands on the screen now. A screen over the in-run one
// that shows the level-progress bar covers the bonus caption, which sits in the bar's place.
void TakeWidget(RectTransform* widget, GameObject& screen);

}  // namespace hl
