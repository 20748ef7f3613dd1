#pragma once
// What the frames of a run cost: the CPU time of each frame drawn in a window and the most draw
// calls any drawn frame took, for the run report's summary line.
#include <vector>

#include <nlohmann/json.hpp>

namespace hl {

class FrameStats {
 public:
  // The calling thread's CPU time so far, in seconds (waits for the display or the pacing sleep
  // cost none).
  static double ThreadCpuSeconds();

  // One frame drawn in a window: its CPU seconds and the draw calls it took.
  void AddDrawn(double cpuSeconds, int drawCalls);
  // Adds "frame_cpu_ms" {median, p99, worst} and "draw_calls_max" when a frame was drawn.
  void AddTo(nlohmann::json& summary) const;

 private:
  std::vector<float> cpuMs_;
  int maxDrawCalls_ = 0;
};

}  // namespace hl
