/*
 * Freezes game time while the box is shown: OnEnable saves the time scale and OnDisable puts it
 * back, so play resumes however the box is hidden.
 */
#include "game/screens/run/quit_panel.h"

#include "engine/base/clock.h"
#include "engine/platform/app_lifecycle.h"

namespace hl {

void QuitPanel::Awake() {
  if (Button* b = btn_Quit.get()) b->onClick.Add(this, &QuitPanel::OnClickQuit);
  if (Button* b = btn_Resume.get()) b->onClick.Add(this, &QuitPanel::OnClickResume);
}

void QuitPanel::OnEnable() {
  // Saved before the zero is set; read afterwards, it would restore a standstill.
  timeScaleBefore_ = Time::timeScale();
  paused_ = true;
  Time::SetTimeScale(0);
}

void QuitPanel::OnDisable() {
  if (!paused_) return;
  paused_ = false;
  Time::SetTimeScale(timeScaleBefore_);
}

void QuitPanel::OnClickQuit() { AppLifecycle::RequestQuit("Back key"); }

void QuitPanel::OnClickResume() { gameObject().SetActive(false); }

}  // namespace hl
