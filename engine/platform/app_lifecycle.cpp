/*
 * Folds window state, app state and counted covers into one paused flag, and several kinds of quit
 * request into one. The setters record their own reason and then call Refresh, which alone raises
 * `pause`. Signals take a detour: the handler stores a number, and PollSignals later turns it into
 * RequestQuit on the caller's thread.
 */
#include "engine/platform/app_lifecycle.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

#include "engine/base/log.h"

namespace hl {
namespace {
// Written by the signal handler, read by the main loop: the only state a handler may touch.
volatile std::sig_atomic_t caughtSignal = 0;

// Logging, strings and events are not allowed in a signal handler, so it only stores the number. A
// second signal before the next poll replaces the first.
extern "C" void OnTerminationSignal(int sig) { caughtSignal = sig; }
}  // namespace

void AppLifecycle::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        // Hidden and minimised share one flag, so restored, maximised or shown ends either of
        // them.
        case SDL_WINDOWEVENT_HIDDEN: SetMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: SetMinimised(false); break;
        case SDL_WINDOWEVENT_CLOSE: RequestQuit("window closed"); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: SetInBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetInBackground(false); break;
    // SDL also sends this after the last window closes; RequestQuit ignores the repeat.
    case SDL_QUIT: RequestQuit("window closed"); break;
    case SDL_APP_TERMINATING: RequestQuit("the system ends the app"); break;
    default: break;
  }
}

void AppLifecycle::SetMinimised(bool minimised) {
  minimised_ = minimised;
  Refresh();
}
void AppLifecycle::SetInBackground(bool background) {
  background_ = background;
  Refresh();
}
void AppLifecycle::PushCover() {
  ++covers_;
  Refresh();
}
void AppLifecycle::PopCover() {
  // A count of -1 would make the next PushCover reach 0 and fail to pause.
  if (covers_ == 0) return;
  --covers_;
  Refresh();
}

void AppLifecycle::Refresh() {
  const bool paused = minimised_ || background_ || covers_ > 0;
  // With the window minimised and one cover up, PopCover leaves paused true and raises nothing;
  // only the later restore raises false.
  if (paused == paused_) return;
  // Stored before the event, so a subscriber that asks Paused() or changes a reason itself works
  // from the new state.
  paused_ = paused;
  pause.Invoke(paused);
}

void AppLifecycle::RequestQuit(const std::string& why) {
  if (quitRequested_) return;
  // Set before the event, so a subscriber that requests a quit again returns at once and the first
  // reason stands.
  quitRequested_ = true;
  quitReason_ = why;
  Log::Info("quitting: " + why);
  quit.Invoke();
}

void AppLifecycle::CatchTerminationSignals() {
  // SDL would otherwise turn these into its own quit event only while its video runs.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void AppLifecycle::PollSignals() {
  const int sig = caughtSignal;
  if (sig == 0) return;
  // Cleared so that one signal makes one request, even when a Reset comes before the next poll.
  caughtSignal = 0;
  RequestQuit(sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "signal " + std::to_string(sig));
}

bool AppLifecycle::Paused() { return paused_; }
bool AppLifecycle::Visible() { return !minimised_ && !background_; }
int AppLifecycle::Covers() { return covers_; }
bool AppLifecycle::QuitRequested() { return quitRequested_; }
const std::string& AppLifecycle::QuitReason() { return quitReason_; }

void AppLifecycle::Reset() {
  minimised_ = background_ = quitRequested_ = false;
  covers_ = 0;
  // Must precede Refresh: a Cover created by a `pause` subscriber then carries the new generation
  // and its release counts, while one from the old generation no longer matches.
  ++generation_now_;
  quitReason_.clear();
  Refresh();  // a pause that ends here is announced, so sound resumes
}

void AppLifecycle::LoseGraphics() {
  if (graphicsLost_) return;
  graphicsLost_ = true;
  graphicsLost.Invoke();
}

void AppLifecycle::RestoreGraphics() {
  if (!graphicsLost_) return;
  graphicsLost_ = false;
  graphicsRestored.Invoke();
}

}  // namespace hl
