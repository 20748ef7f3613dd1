#pragma once
// Collects the --report lines written while it lives, for checks on event order.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/report.h"

namespace hl::test {

class ReportCapture {
 public:
  ReportCapture() {
    // The stream keeps the addresses of buffer_ and size_ and updates both members itself, which
    // is why copying is deleted.
    out_ = open_memstream(&buffer_, &size_);
    Report::SetOutput(out_);
  }
  ~ReportCapture() {
    // Report lets go of the stream before it closes, and the buffer is freed last because fclose
    // may still write to it.
    Report::SetOutput(nullptr);
    std::fclose(out_);
    std::free(buffer_);
  }
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  std::vector<nlohmann::json> Lines() {
    // buffer_ and size_ are only valid after a flush.
    std::fflush(out_);
    std::vector<nlohmann::json> lines;
    std::istringstream in(std::string(buffer_, size_));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // The lines of one event, in order.
  std::vector<nlohmann::json> Lines(std::string_view event) {
    std::vector<nlohmann::json> lines;
    for (auto& l : Lines())
      if (l["event"] == event) lines.push_back(std::move(l));
    return lines;
  }
  // "event" or "event:field" for each line, e.g. "sound:Win", "skin_unlocked:19".
  std::vector<std::string> Events(const char* field = nullptr) {
    std::vector<std::string> out;
    for (auto& l : Lines()) {
      std::string e = l["event"];
      // A line holding both keys gets both parts, name first.
      for (const char* f : {"name", "id"})
        if (l.contains(f)) e += ":" + (l[f].is_string() ? l[f].get<std::string>() : l[f].dump());
      if (!field || l["event"] == field) out.push_back(e);
    }
    return out;
  }

 private:
  std::FILE* out_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

// Calls `onLine` with each --report line the moment it is written, while it lives: for checks
// on what is already true when a line appears (a stored change is committed before its line).
class ReportWatch {
 public:
  explicit ReportWatch(std::function<void(const nlohmann::json&)> onLine) : onLine_(std::move(onLine)) {
    cookie_io_functions_t io{};
    io.write = [](void* self, const char* data, size_t size) -> ssize_t {
      auto* watch = static_cast<ReportWatch*>(self);
      watch->pending_.append(data, size);
      for (size_t end; (end = watch->pending_.find('\n')) != std::string::npos;) {
        const std::string line = watch->pending_.substr(0, end);
        watch->pending_.erase(0, end + 1);
        if (!line.empty()) watch->onLine_(nlohmann::json::parse(line));
      }
      return static_cast<ssize_t>(size);
    };
    out_ = fopencookie(this, "w", io);
    Report::SetOutput(out_);
  }
  ~ReportWatch() {
    Report::SetOutput(nullptr);
    std::fclose(out_);
  }
  ReportWatch(const ReportWatch&) = delete;
  ReportWatch& operator=(const ReportWatch&) = delete;

 private:
  std::function<void(const nlohmann::json&)> onLine_;
  std::string pending_;
  std::FILE* out_ = nullptr;
};

}  // namespace hl::test
