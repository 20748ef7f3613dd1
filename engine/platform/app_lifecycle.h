#pragma once
// AppLifecycle: the one place that knows whether the game runs, is paused, can be seen, or is
// quitting. The main loop feeds it the window and app events of its input pump; the loop reads
// it every frame (no logic step runs while paused, nothing is drawn while not visible).
//
// The game is paused while any of these holds:
//   - the window is minimised or hidden (on a phone: the app is in the background);
//   - something covers the game that the player deals with first, e.g. a full-screen ad or
//     another activity on top of ours. Covers are counted: each PushCover() is undone by one
//     PopCover(); a Cover object does the pair for its own lifetime, so destroying whatever
//     holds it (the ad) always ends its pause.
// Losing the keyboard focus alone does not pause (the input lets go of held buttons).
//
// While paused, the game clock, routines, tweens and the game's ad time-outs stand still and
// sounds pause; the platform's clients (the ad overlay's countdown and close button, the ad
// network) keep going on wall time, so a covering ad can finish and close itself.
//
// `pause` is raised once on entering the paused state (true) and once on leaving it (false),
// however many reasons overlap. `quit` is raised once, whatever asked for it: the window's
// close button, a window destroyed from outside, the Back key (Esc), SIGINT or SIGTERM. The
// loop then finishes its frame and the app shuts down cleanly.
#include <string>

#include "engine/events/event.h"

union SDL_Event;

namespace hl {

class AppLifecycle {
 public:
  static inline Event<bool> pause;
  static inline Event<> quit;
  // The GL context went away and came back. On a phone the system takes the context while the
  // app is in the background; the platform layer says so with LoseGraphics() and, once a new
  // context is there, RestoreGraphics(). The render system then drops every GPU object it had
  // (they died with the context) and rebuilds them from what the CPU side keeps or reloads.
  static inline Event<> graphicsLost;
  static inline Event<> graphicsRestored;

  // Feeds one SDL event: window minimised / hidden / restored / shown, app background /
  // foreground, quit, window close. Other events are ignored.
  static void HandleSdlEvent(const SDL_Event& event);

  // The same changes by hand (headless runs, tests, the platform layer).
  static void SetMinimised(bool minimised);
  static void SetInBackground(bool background);
  static void PushCover();
  static void PopCover();  // an unmatched pop is ignored

  // Holds one cover for its lifetime (movable, not copyable). A cover from before a Reset
  // ended with it: releasing it later takes away nobody's cover.
  class Cover {
   public:
    Cover() : generation_(generation_now_) { PushCover(); }
    ~Cover() { Release(); }
    Cover(Cover&& o) noexcept : held_(o.held_), generation_(o.generation_) { o.held_ = false; }
    Cover& operator=(Cover&& o) noexcept {
      if (this != &o) {
        Release();
        held_ = o.held_;
        generation_ = o.generation_;
        o.held_ = false;
      }
      return *this;
    }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;
    void Release() {
      if (held_ && generation_ == generation_now_) PopCover();
      held_ = false;
    }

   private:
    bool held_ = true;
    unsigned generation_;
  };

  // Raise graphicsLost / graphicsRestored, each only once per loss.
  static void LoseGraphics();
  static void RestoreGraphics();
  static bool GraphicsLost() { return graphicsLost_; }

  // Asks the app to end after this frame; `why` is logged once ("window closed", "SIGTERM").
  static void RequestQuit(const std::string& why);
  // Catches SIGINT and SIGTERM as quit requests (safe to call more than once).
  static void CatchTerminationSignals();
  // Checks for a signal caught since the last call and turns it into a quit request.
  static void PollSignals();

  static bool Paused();
  // Something can be seen: not minimised, hidden or in the background (a cover is still drawn).
  static bool Visible();
  static int Covers();
  static bool Minimised() { return minimised_; }
  static bool InBackground() { return background_; }
  static bool QuitRequested();
  static const std::string& QuitReason();
  // Running, shown, uncovered, not quitting; subscribers and a caught, not yet polled signal
  // are kept. A pause it ends is announced like any other (`pause` with false), and covers held
  // from before are void.
  static void Reset();

 private:
  static void Refresh();
  static inline bool minimised_ = false;
  static inline bool background_ = false;
  static inline int covers_ = 0;
  static inline bool paused_ = false;
  static inline bool quitRequested_ = false;
  static inline std::string quitReason_;
  static inline bool graphicsLost_ = false;
  static inline unsigned generation_now_ = 0;  // counts Resets, for the covers held across one
};

}  // namespace hl
