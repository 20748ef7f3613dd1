#pragma once
// Development log lines on stderr (stdout belongs to --report jsonl).
#include <functional>
#include <string_view>

namespace hl {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Tests capture lines here; null restores stderr.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink sink);
  static void SetQuiet(bool quiet);
};

}  // namespace hl
