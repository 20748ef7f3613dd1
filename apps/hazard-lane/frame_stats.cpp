/*
 * Collects the CPU milliseconds of drawn frames and their highest draw-call count, then sorts a
 * copy of the times to pick the reported ranks.
 */
#include "apps/hazard-lane/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace hl {

double FrameStats::ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void FrameStats::AddDrawn(double cpuSeconds, int drawCalls) {
  cpuMs_.push_back(static_cast<float>(cpuSeconds * 1000.0));
  maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

void FrameStats::AddTo(nlohmann::json& summary) const {
  if (cpuMs_.empty()) return;
  std::vector<float> sorted(cpuMs_);
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest value at or above the share of the frames.
  auto rank = [&](double share) {
    // For 10 frames, 0.5 gives rank 5, the fifth smallest, and 0.99 gives ceil(9.9) = 10, the
    // slowest. Ranks count from 1, so the clamp keeps the index valid after subtracting one.
    const size_t i = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(i, 1, sorted.size()) - 1];
  };
  auto ms = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
  summary["frame_cpu_ms"] = {{"median", ms(rank(0.5))}, {"p99", ms(rank(0.99))}, {"worst", ms(sorted.back())}};
  summary["draw_calls_max"] = maxDrawCalls_;
}

}  // namespace hl
