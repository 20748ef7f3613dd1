/*
 * Turns an event into one line of JSON text and writes it to the chosen output.
 */
#include "engine/base/report.h"

#include "engine/base/clock.h"

namespace hl {

void Report::Emit(std::string_view event, nlohmann::json fields) {
  if (!out_) return;
  nlohmann::json line = nlohmann::json::object();
  line["event"] = event;
  line["frame"] = Time::frameCount();
  if (drawn_ >= 0) line["drawn"] = drawn_;
  // Copied last, so a caller's field replaces a built-in one of the same name.
  for (auto& [k, v] : fields.items()) line[k] = v;
  std::string text = line.dump();
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace hl
