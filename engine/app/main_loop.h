#pragma once
// RunMainLoop: who calls the frames. On the desktop a plain loop; in the browser the page's
// animation frames (the browser decides when a frame is drawn, and the call must return to it
// between frames). Either way each call of `frame` is one rendered frame of the FrameLoop, so
// the fixed logic step and everything above it are the same.
#include <functional>

namespace hl {

struct MainLoop {
  // One rendered frame; false once the run is over.
  std::function<bool()> frame;
  // Runs once after the last frame; its result is the exit status.
  std::function<int()> finish;
  // Frames that draw nothing (headless): as many as fit in a slice of each animation frame,
  // so a browser run plays as fast as it runs and still yields to the page.
  bool asFastAsItRuns = false;
};

// Desktop: runs every frame, then `finish`, and returns its status. Browser: hands the loop to
// the page's animation frames and returns at once (the status goes to the page when it ends).
int RunMainLoop(MainLoop loop);

}  // namespace hl
