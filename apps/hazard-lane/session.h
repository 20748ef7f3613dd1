#pragma once
// Session: everything a run of the game needs around the scenes — data folder, save, random
// seed, assets, component registration, window or headless frame, sound, ads — and one frame
// of the loop with its phases wired.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "apps/bot/autoplay_bot.h"
#include "apps/hazard-lane/options.h"
#include "apps/hazard-lane/replay.h"
#include "apps/hazard-lane/frame_stats.h"
#include "engine/app/frame_loop.h"

namespace hl {

class Window;
class FolderLock;

// True when a display variable is set, so a window (even a hidden one) can be opened.
bool HasDisplay();

class Session {
 public:
  explicit Session(Options options);
  ~Session();

  // Plays `replay` instead of a player (before Start): its seeds, settings, save, frame times
  // and input.
  void UseReplay(ReplayReader replay) { replay_ = std::move(replay); }
  // Sets everything up and loads the game scene. False (after one message) when it cannot run.
  bool Start(const char* argv0);
  // One rendered frame; false once the app was asked to quit (window closed or destroyed, Back
  // key, SIGINT, SIGTERM). `stopAfterStep` ends the frame early at the step it holds after
  // (see FrameLoop::RunFrame).
  bool Frame(const std::function<bool()>& stopAfterStep = {});
  void Stop();

  const Options& options() const { return options_; }
  long frame() const { return frame_; }
  // CPU time and draw calls of the frames drawn in a window.
  const FrameStats& frameStats() const { return frameStats_; }
  bool windowed() const { return window_ != nullptr; }
  // True when there was no display and the headless demo runs instead of the window.
  bool demo() const { return demo_; }
  double wallSeconds() const;
  // A requested screenshot could not be written (its error is already logged).
  bool screenshotFailed() const { return screenshotFailed_; }

 private:
  // The data folder and the save in it; false (after one line) when another copy plays there.
  bool OpenSave();
  // False (after one line) when another copy holds the data folder it would play on.
  bool FolderFree();
  static void AnotherCopyPlays(const std::filesystem::path& folder);
  void WireLoop();
  void TakeScreenshots();
  void LoseAndRestoreGraphics();
  void Pace();
  void ReplayInput();
  void PumpInput();
  bool StartRecording();

  Options options_;
  FrameLoop loop_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<FolderLock> lock_;
  std::filesystem::path scratch_;  // the demo's own data folder, removed at Stop
  bool saveWritable_ = false;
  bool screenshotFailed_ = false;
  std::optional<ReplayReader> replay_;
  std::unique_ptr<ReplayWriter> recorder_;
  ReplayFrame thisFrame_;  // the replayed frame, or what the recorder keeps of this one
  bool quitRecorded_ = false;
  bool minimisedSeen_ = false, backgroundSeen_ = false;
  uint64_t seed_ = 0, adsSeed_ = 0, botSeed_ = 0;
  int maxSteps_ = 6;
  long frame_ = 0;
  FrameStats frameStats_;
  bool stopped_ = false;
  bool demo_ = false;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point lastFrame_;
  std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace hl
