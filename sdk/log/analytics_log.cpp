/*
 * Turns each analytics call into one JSON object and appends it as a line to a file, or holds it
 * in memory while no folder is set or a write fails. Write stamps the line and passes it to Store,
 * which picks the destination from the shared State. SetDataFolder changes that destination and
 * replays the held lines through Store.
 */
#include "sdk/log/analytics_log.h"

#include <fstream>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace hl::sdk {
namespace {

struct State {
  std::vector<nlohmann::json> memory;
  std::optional<std::filesystem::path> file;
  bool warned = false;
};
State& S() {
  // Never deleted, so calls made during static destruction still find it.
  static auto* state = new State;
  return *state;
}

bool AppendLine(const std::filesystem::path& path, const nlohmann::json& line) {
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) return false;
  out << line.dump() << '\n';
  // Flushing first lets a failed write show in the stream state returned below.
  out.flush();
  return static_cast<bool>(out);
}

// Writes to the file, or keeps the line in memory when there is none or it fails.
void Store(nlohmann::json line) {
  State& s = S();
  if (s.file) {
    if (AppendLine(*s.file, line)) return;
    if (!s.warned) {
      s.warned = true;
      Log::Warning("analytics: cannot write " + s.file->string() + "; keeping analytics lines in memory");
    }
  }
  s.memory.push_back(std::move(line));
}

}  // namespace

nlohmann::json ToJson(const Parameters& parameters) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : parameters) std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
  return out;
}

void AnalyticsLog::Write(std::string_view client, std::string_view call, std::optional<std::string_view> name,
                         std::optional<double> value, nlohmann::json params) {
  nlohmann::json line = nlohmann::json::object();
  line["time"] = Time::realtimeSinceStartup();
  line["frame"] = Time::frameCount();
  line["client"] = client;
  line["call"] = call;
  // An absent name or value is written as null, so the key is present in every line.
  line["name"] = name ? nlohmann::json(*name) : nlohmann::json(nullptr);
  line["value"] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  line["params"] = std::move(params);
  Store(std::move(line));
}

const std::vector<nlohmann::json>& AnalyticsLog::MemoryLines() { return S().memory; }
void AnalyticsLog::ClearMemory() { S().memory.clear(); }

void AnalyticsLog::SetDataFolder(const std::filesystem::path& folder) {
  State& s = S();
  s.warned = false;
  if (folder.empty()) {
    s.file.reset();
    return;
  }
  std::error_code ec;
  // An error here is not reported; the failed open in AppendLine then triggers the warning.
  std::filesystem::create_directories(folder, ec);
  s.file = folder / "analytics.jsonl";
  // Emptied before the replay because Store pushes a line back into memory when its write fails.
  auto pending = std::move(s.memory);
  s.memory.clear();
  for (auto& line : pending) Store(std::move(line));
}

std::optional<std::filesystem::path> AnalyticsLog::FilePath() { return S().file; }

}  // namespace hl::sdk
