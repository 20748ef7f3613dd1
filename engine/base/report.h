#pragma once
// The machine-readable run report (--report jsonl): one JSON object per line on stdout for each
// notable event, with at least "event" and "frame". Off unless the app turns it on; when off,
// Emit costs one branch.
#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hl {

class Report {
 public:
  static void SetOutput(std::FILE* out) { out_ = out; }
  static bool Enabled() { return out_ != nullptr; }
  // Adds "event" and "frame" to `fields` and writes the line.
  static void Emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());

 private:
  static inline std::FILE* out_ = nullptr;
};

}  // namespace hl
