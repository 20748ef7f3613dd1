/*
 * Turns the app's pause flag into Umeng's separate pause and resume calls, and its quit into a
 * kill-process call.
 */
#include "game/analytics/umeng_manager.h"

#include "sdk/umeng/umeng_analytics.h"

namespace hl {

void UmengManager::Awake() { DontDestroyOnLoad(&gameObject()); }

void UmengManager::OnApplicationPause(bool paused) {
  if (paused)
    sdk::umeng::GA::OnPause();
  else
    sdk::umeng::GA::OnResume();
}

void UmengManager::OnApplicationQuit() { sdk::umeng::GA::OnKillProcess(); }

}  // namespace hl
