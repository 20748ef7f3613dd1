#pragma once
// WebPage: the game's side of the page it runs in (apps/hazard-lane/web/page.js): the page's
// visibility feeds the app lifecycle, and the end of a run is handed back to the page.
namespace hl {

struct WebPage {
  // A hidden tab or a phone's screen turned off pauses the game (AppLifecycle), as minimising
  // does on the desktop; shown again, it resumes. Call once at start-up.
  static void WatchVisibility();
  // The run is over: the page shows the status (and tests read it).
  static void GameEnded(int status);
};

}  // namespace hl
