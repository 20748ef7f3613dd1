#pragma once
// Where the analytics clients (Umeng, Facebook app events) put what they receive: one JSON
// object per line in "analytics.jsonl" of the data folder, or in memory while no data folder
// is set (tests read it there). Each line holds
//   {"time": s, "frame": n, "client": "facebook", "call": "LogAppEvent",
//    "name": "ad_reward_req", "value": 1.0, "params": {"from": "unknown"}}
// with null for what a call does not have.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace hl::sdk {

// An event parameter: text or a number.
using ParamValue = std::variant<std::string, int64_t, double>;
using Parameters = std::map<std::string, ParamValue>;

nlohmann::json ToJson(const Parameters& parameters);

class AnalyticsLog {
 public:
  static void Write(std::string_view client, std::string_view call, std::optional<std::string_view> name = std::nullopt,
                    std::optional<double> value = std::nullopt, nlohmann::json params = nullptr);

  // Lines kept while no data folder is set.
  static const std::vector<nlohmann::json>& MemoryLines();
  static void ClearMemory();

  // From now on lines are appended to <folder>/analytics.jsonl (the folder is made when
  // missing); lines kept in memory so far are written there first. An empty path goes back
  // to memory. When the file cannot be written, one warning is logged and lines stay in memory.
  static void SetDataFolder(const std::filesystem::path& folder);
  static std::optional<std::filesystem::path> FilePath();
};

}  // namespace hl::sdk
