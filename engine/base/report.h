#pragma once
// The machine-readable run report (--report jsonl): one JSON object per line on stdout for each
// notable event, with at least "event" and "frame" (the logic step, which stands still while the
// game is paused), and "drawn" (the drawn frame, as --screenshot counts them) once the app says
// which frame it draws. Off unless the app turns it on; when off, Emit costs one branch.
#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hl {

class Report {
 public:
  static void SetOutput(std::FILE* out) { out_ = out; }
  static bool Enabled() { return out_ != nullptr; }
  // The frame being drawn (0 for the first), for the "drawn" field of the lines that follow.
  static void SetDrawnFrame(long frame) { drawn_ = frame; }
  // Adds "event" and "frame" to `fields` and writes the line.
  static void Emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());

 private:
  static inline std::FILE* out_ = nullptr;
  static inline long drawn_ = -1;  // not told: no "drawn" field
};

}  // namespace hl
