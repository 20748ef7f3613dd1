/*
 * Sends log lines to the installed sink, or else to stderr with a prefix for the level.
 */
#include "engine/base/log.h"

#include <cstdio>

namespace hl {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Quiet() {
  static bool quiet = false;
  return quiet;
}
}  // namespace

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

void Log::Write(LogLevel level, std::string_view message) {
  // A sink receives Info lines even when quiet is set.
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  if (Quiet() && level == LogLevel::Info) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // The explicit length is needed because a string_view may lack a terminating null.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace hl
