#pragma once
// Replay files: what a run needs to be played again the same way — its seeds, settings and save
// at the start, then for each rendered frame the time it covered and what the player did
// (pointer and keys, minimising, quitting). `--record FILE` writes one; `--replay FILE` plays it
// back headless to the same report lines. This is what a bug report attaches.
//
// The file is JSON lines: a header object, then one object per frame, where a run of frames
// with the same times and nothing done is one line with a count:
//   {"hazard_lane_replay":1,"seed":..,"ads_seed":..,"ads":"..","autoplay":false,"bot_errors":0.3,...}
//   {"t":0.016666666666666666,"n":240}
//   {"t":0.016666666666666666,"in":[["p",1,270.0,562.0]]}
//   {"t":0.0166,"r":0.0171,"in":[["p",0,270.0,562.0],["k",12,1]],"min":true,"quit":"Back key"}
// "t" is the game time of the frame, "r" its wall time when different; "in" lists pointer
// changes ["p", held, x, y] and key changes ["k", key code, down]; "min" / "bg" the window's
// minimised / the app's background state when it changed; "quit" a quit asked for then.
// Each frame's line is written whole and flushed as the frame ends (a run of quiet frames once
// something else happens, or every second of them), so a crash loses at most the quiet tail.
//
// The header holds everything that shapes a run besides the input: seeds, the bot's mistake
// rate, the ad network, the splash and scene, the frame rate and step limit, the levels asked
// for, the window's size and its safe-area insets, the device clock and the save. Every number
// in it is bounded; a value out of range, of the wrong type or missing is one line naming the
// file, line and field.
#include <array>
#include <cstdint>
#include <istream>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"

namespace hl {

struct ReplayHeader {
  uint64_t seed = 0;     // the game's random draws
  uint64_t adsSeed = 0;  // the simulated ad network's
  std::string ads;       // --ads settings
  bool autoCloseAds = false;
  bool autoplay = false;
  double botErrors = 0;  // --bot-errors
  uint64_t botSeed = 0;  // the bot's own draws (its mistakes)
  double fps = 60;       // --fps
  bool debugCalendar = false;  // --debug-calendar
  std::string splash = "native";  // --splash
  std::string scene = "game";     // --scene
  int levels = -1;       // the run stopped after this many levels (-1: it did not count)
  int maxSteps = 6;      // logic steps a frame could run
  int width = 540, height = 1124;
  std::array<float, 4> safeArea{};  // --safe-area: top, bottom, left, right insets in pixels
  int64_t deviceTicks = 0;                             // the device clock at the start
  nlohmann::json prefs = nlohmann::json::object();     // the save at the start
};

struct ReplayFrame {
  double seconds = 0;      // game time covered
  double realSeconds = 0;  // wall time since the last frame
  std::vector<InputChange> input;
  std::optional<bool> minimised, background;
  std::string quit;  // a quit asked for in this frame, and why
  bool Quiet() const { return input.empty() && !minimised && !background && quit.empty(); }
};

class ReplayWriter {
 public:
  ~ReplayWriter();
  // False with a reason when the file cannot be written.
  bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
  void Frame(const ReplayFrame& frame);
  void Close();

 private:
  void FlushRun();
  void WriteLine(const nlohmann::json& line);
  std::FILE* out_ = nullptr;
  ReplayFrame run_;  // the quiet frames waiting to be written as one line
  long runLength_ = 0;
};

class ReplayReader {
 public:
  // The whole file, checked; nothing and one line naming the file, line and field otherwise.
  static std::optional<ReplayReader> Load(const std::filesystem::path& file, std::string& error);
  // The same from a stream; `name` is what the error names as the file.
  static std::optional<ReplayReader> Read(std::istream& in, const std::string& name, std::string& error);
  const ReplayHeader& header() const { return header_; }
  // The next frame; false at the end.
  bool Next(ReplayFrame& frame);
  size_t frameCount() const { return total_; }

 private:
  ReplayHeader header_;
  std::vector<std::pair<ReplayFrame, long>> runs_;
  size_t run_ = 0;
  long used_ = 0;
  size_t total_ = 0;
};

}  // namespace hl
